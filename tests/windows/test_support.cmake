# The tests in a Windows build: cross-built, run by CTest through Wine
# (CMAKE_CROSSCOMPILING_EMULATOR). Only the test folders whose code Windows has
# are built; the hosts' tests need the hosts, which stay on Linux.
set(windows_test_areas draw form intro output platform screen win32 windows)

set(support_sources support/faulty_file_system.cpp support/temp_dir.cpp windows/png_image_wic.cpp)
add_library(kestrix_test_support STATIC ${support_sources})
target_link_libraries(kestrix_test_support PUBLIC kestrix_form kestrix_screen kestrix_png GTest::gtest
                                           PRIVATE windowscodecs ole32 uuid)
if(TARGET kestrix_run_fixture)
  target_link_libraries(kestrix_test_support PUBLIC kestrix_run_fixture)
endif()


# Leaves in var only the sources of an area that Windows builds; without the
# headless host, none that runs the PC model on it.
function(kestrix_windows_test_sources area var)
  if(NOT area IN_LIST windows_test_areas)
    set(${var} "" PARENT_SCOPE)
    return()
  endif()
  set(kept)
  foreach(source IN LISTS ${var})
    file(READ ${source} text)
    if(NOT TARGET kestrix_headless AND text MATCHES "(support/bare_machine|support/run_fixture|intro_run)\\.hpp")
      continue()
    endif()
    list(APPEND kept ${source})
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
