// The choice between a native Wayland window and XWayland, for every combination of the
// variables it reads.
#include "app/display_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace pekano {
namespace {

// The values each variable takes in the combinations; "" is unset.
constexpr std::array<std::string_view, 4> kSessionTypes = {"", "x11", "wayland", "tty"};
constexpr std::array<std::string_view, 2> kWaylandDisplays = {"", "wayland-0"};
constexpr std::array<std::string_view, 2> kX11Displays = {"", ":0"};
constexpr std::array<std::string_view, 4> kQtPlatforms = {"", "wayland", "xcb", "offscreen"};

// Every combination that starts on XWayland; every other one leaves the platform to Qt. Each has
// an X11 display and no platform chosen, and the session is Wayland: by its type, or by the
// Wayland display a compositor started outside a graphical login (type unset or "tty") gives.
const std::vector<DisplayEnvironment> kStartsOnXWayland = {
    {"wayland", "", ":0", ""},
    {"wayland", "wayland-0", ":0", ""},
    {"", "wayland-0", ":0", ""},
    {"tty", "wayland-0", ":0", ""},
    // A Wayland display inside an X11 session: both are there, and the X11 one keeps the
    // window on top.
    {"x11", "wayland-0", ":0", ""},
};

std::string describe(const DisplayEnvironment& environment) {
  const auto show = [](std::string_view value) {
    return value.empty() ? std::string("(unset)") : std::string(value);
  };
  return "XDG_SESSION_TYPE=" + show(environment.sessionType) +
         " WAYLAND_DISPLAY=" + show(environment.waylandDisplay) +
         " DISPLAY=" + show(environment.x11Display) +
         " QT_QPA_PLATFORM=" + show(environment.qtPlatform);
}

bool listed(const DisplayEnvironment& environment) {
  return std::any_of(
      kStartsOnXWayland.begin(), kStartsOnXWayland.end(), [&](const DisplayEnvironment& row) {
        return std::tie(row.sessionType, row.waylandDisplay, row.x11Display, row.qtPlatform) ==
               std::tie(environment.sessionType, environment.waylandDisplay, environment.x11Display,
                        environment.qtPlatform);
      });
}

TEST(DisplayPlatform, EveryCombination) {
  int starts = 0;
  for (std::string_view sessionType : kSessionTypes) {
    for (std::string_view waylandDisplay : kWaylandDisplays) {
      for (std::string_view x11Display : kX11Displays) {
        for (std::string_view qtPlatform : kQtPlatforms) {
          const DisplayEnvironment environment{sessionType, waylandDisplay, x11Display, qtPlatform};
          const bool expected = listed(environment);
          EXPECT_EQ(shouldStartOnXWayland(environment), expected) << describe(environment);
          starts += expected ? 1 : 0;
        }
      }
    }
  }
  // Every row of the table is one of the combinations, not a misspelt one that never matches.
  EXPECT_EQ(starts, static_cast<int>(kStartsOnXWayland.size()));
}

// The variables are read from the process; one set to the empty string reads as unset, as Qt
// reads an empty QT_QPA_PLATFORM.
TEST(DisplayPlatform, ReadsTheProcessEnvironment) {
  ASSERT_EQ(setenv("XDG_SESSION_TYPE", "wayland", 1), 0);
  ASSERT_EQ(setenv("WAYLAND_DISPLAY", "wayland-1", 1), 0);
  ASSERT_EQ(setenv("DISPLAY", ":5", 1), 0);
  ASSERT_EQ(setenv("QT_QPA_PLATFORM", "", 1), 0);
  const DisplayEnvironment read = processDisplayEnvironment();
  EXPECT_EQ(read.sessionType, "wayland");
  EXPECT_EQ(read.waylandDisplay, "wayland-1");
  EXPECT_EQ(read.x11Display, ":5");
  EXPECT_EQ(read.qtPlatform, "");
  EXPECT_TRUE(shouldStartOnXWayland(read));

  ASSERT_EQ(unsetenv("DISPLAY"), 0);
  EXPECT_FALSE(shouldStartOnXWayland(processDisplayEnvironment()));
}

}  // namespace
}  // namespace pekano
