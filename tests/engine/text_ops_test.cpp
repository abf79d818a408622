#include <gtest/gtest.h>
#include "engine/text_ops.h"
TEST(Smoke, Copy) { EXPECT_EQ(pekano::Copy(u"12", 0, 1), u"1"); }
