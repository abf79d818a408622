# The checks built into the program, given to pekano_options (cmake/PekanoOptions.cmake): either
# the sanitizers (PEKANO_SANITIZE) or the hardening of Debian's own packages (PEKANO_HARDENING).
# A sanitizer build checks what the hardening checks, its own way, and is never shipped.
if(PEKANO_SANITIZE)
  target_compile_options(pekano_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(pekano_options INTERFACE -fsanitize=address,undefined)
elseif(PEKANO_HARDENING)
  # What dpkg-buildflags gives with hardening=+all on Debian 12 and 13 alike (GCC makes position-
  # independent executables by default there), so that the program we test and measure is the one
  # a package ships.
  target_compile_options(pekano_options INTERFACE
    -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    target_compile_options(pekano_options INTERFACE -fcf-protection)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    target_compile_options(pekano_options INTERFACE -mbranch-protection=standard)
  endif()
  # The checked string and memory functions need the optimiser; without it glibc only warns.
  target_compile_options(pekano_options INTERFACE
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  # Relocations resolved at start and then made read-only.
  target_link_options(pekano_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
