# The tests in a Windows build: cross-built, run by CTest through Wine
# (CMAKE_CROSSCOMPILING_EMULATOR). Only the test folders whose code Windows has
# are built here; the other hosts are proven through what Linux has (a terminal,
# an X server, SSH, a browser).
set(windows_test_areas draw form intro output platform screen win32 windows)

set(support_sources support/faulty_file_system.cpp support/temp_dir.cpp windows/png_image_wic.cpp)
add_library(kestrix_test_support STATIC ${support_sources})
target_link_libraries(kestrix_test_support PUBLIC kestrix_form kestrix_screen kestrix_png
                                                  GTest::gtest shell32
                                           PRIVATE windowscodecs ole32 uuid)
if(TARGET kestrix_run_fixture)
  target_link_libraries(kestrix_test_support PUBLIC kestrix_run_fixture)
endif()

# Leaves in var only the sources of an area that Windows builds; without the
# headless host, none that runs the PC model on it; without src/os, none of
# Windows' own services.
function(kestrix_windows_test_sources area var)
  if(NOT (area IN_LIST windows_test_areas) OR (area STREQUAL "windows" AND NOT TARGET kestrix_os))
    set(${var} "" PARENT_SCOPE)
    return()
  endif()
  set(kept)
  foreach(source IN LISTS ${var})
    file(READ ${source} text)
    set(runs_the_pc "(support/bare_machine|support/run_fixture|intro_run)\\.hpp")
    if(NOT TARGET kestrix_headless AND text MATCHES "${runs_the_pc}")
      continue()
    endif()
    list(APPEND kept ${source})
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
