# Cross build for a 32-bit ARM Debian system (armhf: ARMv7 and later, a Raspberry
# Pi 2 or newer with a 32-bit system) with Debian's cross compilers, whose default
# is ARMv7-A with hardware floating point:
#   cmake -S . -B build-armhf --toolchain cmake/arm-linux-gnueabihf.cmake
# scripts/install-deps armhf installs what it needs.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(KESTRIX_TRIPLET arm-linux-gnueabihf)
set(KESTRIX_DEBIAN_ARCH armhf)
set(KESTRIX_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian_multiarch.cmake)
