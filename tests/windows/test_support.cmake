# The tests in a Windows build: cross-built, run by CTest through Wine
# (CMAKE_CROSSCOMPILING_EMULATOR). Only the test folders whose code Windows has
# are built here; the other hosts are proven through what Linux has (a terminal,
# an X server, SSH, a browser).
set(windows_test_areas draw form hosts intro output platform screen win32 windows)

set(support_sources support/faulty_file_system.cpp support/temp_dir.cpp windows/png_image_wic.cpp)
add_library(kestrix_test_support STATIC ${support_sources})
target_link_libraries(kestrix_test_support PUBLIC kestrix_run_fixture kestrix_screen kestrix_png
                                                  GTest::gtest shell32
                                           PRIVATE windowscodecs ole32 uuid)

# Leaves in var only the sources of an area that Windows builds.
function(kestrix_windows_test_sources area var)
  if(NOT (area IN_LIST windows_test_areas))
    set(${var} "" PARENT_SCOPE)
  endif()
endfunction()
