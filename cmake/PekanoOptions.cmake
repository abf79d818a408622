# The options every target of the project is built with, gathered in one INTERFACE target that
# each target links: the language, the include root (sources include "engine/...", "ui/..."), the
# warnings, and the sanitizer or hardening flags of cmake/PekanoRuntimeChecks.cmake. Libraries
# link it PUBLIC, so that what includes their headers builds the same way.
#
# Qt, GoogleTest and Google Benchmark come in as imported targets, whose include directories are
# system directories: the warnings below apply to our code, not to their headers.
add_library(pekano_options INTERFACE)
target_compile_features(pekano_options INTERFACE cxx_std_20)
target_include_directories(pekano_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(pekano_options INTERFACE
  -Wall -Wextra -Wpedantic
  # And the slips these catch: a name hiding another, a value narrowed or made unsigned without
  # a word, a C cast that hides which cast it is, a base class without a virtual destructor.
  -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor
  $<$<BOOL:${PEKANO_WARNINGS_AS_ERRORS}>:-Werror>)

include(${CMAKE_CURRENT_LIST_DIR}/PekanoRuntimeChecks.cmake)

# Fails the configuration when a target of the project was not given the options: it would build
# with the compiler's own defaults and none of the warnings, unnoticed.
function(pekano_require_options directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT pekano_options IN_LIST links)
      message(FATAL_ERROR "${target} (${directory}) does not link pekano_options")
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    pekano_require_options(${subdirectory})
  endforeach()
endfunction()
