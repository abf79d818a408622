// Which display server the window opens on. Staying above other windows is the calculator's
// point, and a native Wayland window cannot ask for that: Wayland leaves the stacking of windows
// to the compositor alone. Through XWayland the window is an X11 window again, whose request to
// stay on top the compositor honours. Kept free of Qt, so that the choice is tested on its own.
#pragma once

#include <string_view>

namespace pekano {

// The environment variables the choice reads; an unset variable reads as empty.
struct DisplayEnvironment {
  std::string_view sessionType;     // XDG_SESSION_TYPE: "wayland", "x11", "tty", ...
  std::string_view waylandDisplay;  // WAYLAND_DISPLAY
  std::string_view x11Display;      // DISPLAY
  std::string_view qtPlatform;      // QT_QPA_PLATFORM, the user's own choice of Qt's platform
};

// The variables of this process.
DisplayEnvironment processDisplayEnvironment();

// True when the session is Wayland (by its type, or a Wayland display is there to connect to),
// an X11 display is there as well, and the user has not chosen a platform: the program should
// then ask Qt for its X11 platform, "xcb", before the application object exists.
bool shouldStartOnXWayland(const DisplayEnvironment& environment);

}  // namespace pekano
