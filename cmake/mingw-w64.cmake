# Cross build for 64-bit Windows on Debian with mingw-w64:
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake
# scripts/install-deps windows installs what it needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The -posix compilers: the default (win32) thread model of GCC 12 has no
# std::thread, std::mutex or std::condition_variable.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)  # build tools (pcf2bdf, gzip) are the machine's own
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One executable that needs nothing installed: without -static it needs
# libwinpthread-1.dll, and -static-libgcc -static-libstdc++ alone do not change that.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# CTest (and the listing of each test program's tests) runs the cross-built
# tests under Wine, in the prefix and session that scripts/wine-prefix keeps.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-prefix run)
