# Cross build for a 64-bit ARM Debian system (arm64: a Raspberry Pi 3 or newer
# with a 64-bit system) with Debian's cross compilers:
#   cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake
# scripts/install-deps arm64 installs what it needs.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KESTRIX_TRIPLET aarch64-linux-gnu)
set(KESTRIX_DEBIAN_ARCH arm64)
set(KESTRIX_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian_multiarch.cmake)
