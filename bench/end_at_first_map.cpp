// Preloaded into a program by `bench/startup --instructions`: ends the program the moment it has
// asked the X server to map its first window, so that callgrind counts the instructions a start-up
// takes to a visible window, a count the machine's other work does not move.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>

namespace {

// libxcb's own types, as its header declares them; the header itself is not needed.
struct Connection;
struct VoidCookie {
  unsigned int sequence;
};
using MapWindow = VoidCookie (*)(Connection*, std::uint32_t);
using Flush = int (*)(Connection*);

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" VoidCookie xcb_map_window(Connection* connection, std::uint32_t window) {
  const VoidCookie cookie = next<MapWindow>("xcb_map_window")(connection, window);
  next<Flush>("xcb_flush")(connection);
  _exit(0);
  return cookie;
}
