# Each Windows executable needs nothing installed: the DLLs it imports are all
# Windows' own (a dynamic link would add libwinpthread-1.dll, libstdc++-6.dll
# or libgcc_s_seh-1.dll):
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DWINDOWS_BIN=... -P check_imports.cmake
cmake_minimum_required(VERSION 3.25)
set(windows_own advapi32 comctl32 comdlg32 dwmapi gdi32 imm32 kernel32 msvcrt ole32 oleaut32
    shcore shell32 user32 uxtheme version windowscodecs winmm)
foreach(exe kestrix-appgen.exe kestrix-appgen.com)
  execute_process(COMMAND ${OBJDUMP} -p ${WINDOWS_BIN}/${exe} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE dump ERROR_VARIABLE dump)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump cannot read ${exe}:\n${dump}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  if(NOT imports)
    message(FATAL_ERROR "${exe} imports no DLL at all: not read right")
  endif()
  foreach(line IN LISTS imports)
    string(REGEX REPLACE "DLL Name: (.+)\\.[dD][lL][lL]" "\\1" dll "${line}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST windows_own)
      message(FATAL_ERROR "${exe} needs ${dll}.dll, which Windows does not have")
    endif()
  endforeach()
endforeach()
