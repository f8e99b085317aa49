# Installs the build into a fresh prefix and checks that it holds exactly what a
# desktop needs, each where it belongs, and that the installed program starts.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DWINDOW=1|0 -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../package/installed_files.cmake)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
kestrix_expect_installed_files("cmake --install" installed)
file(STRINGS ${PREFIX}/share/applications/kestrix-appgen.desktop entry)
foreach(line "Exec=kestrix-appgen" "Icon=kestrix-appgen" "Terminal=false")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/kestrix-appgen --version RESULT_VARIABLE rc
                OUTPUT_VARIABLE version)
if(NOT rc EQUAL 0 OR NOT version MATCHES "^kestrix-appgen ")
  message(FATAL_ERROR "the installed program does not start: ${rc} ${version}")
endif()
file(REMOVE_RECURSE ${PREFIX})
