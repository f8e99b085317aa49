# What the ARM toolchain files share: a Linux system whose compilers are Debian's
# cross compilers for ${KESTRIX_TRIPLET}, and whose libraries are the target's own
# multiarch -dev packages, installed beside this machine's (scripts/install-deps).
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${KESTRIX_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KESTRIX_TRIPLET}-g++)

# The target's libraries are in /usr/lib/<triplet>, not under /usr/<triplet>:
# with the library architecture set, find_library and find_package look there and
# not in this machine's own /usr/lib/<triplet>.
set(CMAKE_LIBRARY_ARCHITECTURE ${KESTRIX_TRIPLET})
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${KESTRIX_TRIPLET}/pkgconfig:/usr/share/pkgconfig)

# CTest (and the listing of each test program's tests) runs the target's programs
# under qemu, with the target's multiarch C library as on the board.
set(CMAKE_CROSSCOMPILING_EMULATOR ${KESTRIX_QEMU})
