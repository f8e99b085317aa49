# Installs the build into a fresh prefix and checks that everything a desktop
# needs is where it belongs, and that the installed program starts.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
set(expected
    bin/kestrix-appgen
    libexec/kestrix-appgen-window
    share/applications/kestrix-appgen.desktop
    share/man/man1/kestrix-appgen.1
    share/icons/hicolor/48x48/apps/kestrix-appgen.png
    share/icons/hicolor/256x256/apps/kestrix-appgen.png)
foreach(f IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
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
