// The icon the program's windows carry.
#pragma once

#include <QIcon>

namespace pekano {

// The program's icon at every size it was built with (16 to 128 pixels), the same picture its
// package installs for the desktop's launchers. Made from pixels built into the program, without
// an image file or image plugin.
QIcon programIcon();

}  // namespace pekano
