# The Debian package: `cpack -G DEB` in the build directory makes
# kestrix-appgen_<version>_<arch>.deb of everything that `cmake --install`
# installs, under /usr, with the binaries stripped and the dependencies worked out
# from the libraries that the executables link (dpkg-shlibdeps).
set(KESTRIX_MAINTAINER "Kestrix appgen developers <appgen@kestrix.net>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The Kestrix mail network")
set(CPACK_PACKAGE_CONTACT ${KESTRIX_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KESTRIX_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build's toolchain file names the target's Debian architecture; the
# dependencies are then found among the target's multiarch libraries.
if(NOT KESTRIX_DEBIAN_ARCH)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE KESTRIX_DEBIAN_ARCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
elseif(KESTRIX_TRIPLET)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${KESTRIX_DEBIAN_ARCH})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS /lib/${KESTRIX_TRIPLET} /usr/lib/${KESTRIX_TRIPLET})
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The synopsis is the project's description; CPack indents this long description
# and marks its empty lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[The sysop of a dial-up bulletin board runs kestrix-appgen to apply for
membership of the Kestrix mail network. It plays an animated title picture,
then shows a four-page form on a 320x200, 256-colour VGA screen that it
models itself. F10 writes the answers to kestrix.app and tells what to do
with that file; Escape leaves without writing anything.

It runs in a desktop window with sharp pixels in the shape of a VGA monitor,
or headless, with its keys from standard input.]=])

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake)
endif()
include(CPack)
