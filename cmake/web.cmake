# The web build: the program as WebAssembly for a static page (emcmake cmake).
# Included by the top-level CMakeLists.txt in place of the native build. The
# build tools (the font converter, the intro picture, the icon) must run on the
# build machine, so a native build of this same source tree is made as a
# sub-build and only its tools are used (cmake/native_tools.cmake); SDL, libpng
# and GoogleTest are not part of this build.

# Debian's emcc runs its JavaScript optimiser with /usr/bin/node, which finds
# Debian's acorn only through NODE_PATH when that node is not Debian's own.
set(kestrix_node_path /usr/share/nodejs)
if(DEFINED ENV{NODE_PATH})
  string(APPEND kestrix_node_path ":$ENV{NODE_PATH}")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${kestrix_node_path})

# Small code, and no C++ exceptions: they would be a quarter of the module
# (every call that may throw goes through JavaScript). The program's end then
# does not unwind: the host ends the run where it stands (Host::end_here).
if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  set(CMAKE_BUILD_TYPE MinSizeRel CACHE STRING "Build type" FORCE)
endif()
add_compile_definitions(KX_END_WITHOUT_UNWINDING)

include(${PROJECT_SOURCE_DIR}/cmake/native_tools.cmake)

# --- The program and its page, together in one folder that any web server can serve ---
set(KESTRIX_WEB_DIR ${CMAKE_BINARY_DIR}/web)
add_subdirectory(src)
add_subdirectory(web ${CMAKE_BINARY_DIR}/page)  # its build files outside the served folder
