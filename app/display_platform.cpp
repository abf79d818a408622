#include "app/display_platform.h"

#include <cstdlib>

namespace pekano {
namespace {

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

DisplayEnvironment processDisplayEnvironment() {
  return {variable("XDG_SESSION_TYPE"), variable("WAYLAND_DISPLAY"), variable("DISPLAY"),
          variable("QT_QPA_PLATFORM")};
}

bool shouldStartOnXWayland(const DisplayEnvironment& environment) {
  // Qt reads an empty QT_QPA_PLATFORM as unset, and so do we.
  if (!environment.qtPlatform.empty()) return false;
  if (environment.x11Display.empty()) return false;
  // A compositor started from a console may leave the session type at "tty"; its Wayland display
  // is what Qt would connect to.
  return environment.sessionType == "wayland" || !environment.waylandDisplay.empty();
}

}  // namespace pekano
