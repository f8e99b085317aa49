# The two Windows executables as a user gets them: the double-click's is a window
# program (no console window beside it) and the console's a console program;
# each needs nothing installed, the DLLs it imports being all Windows' own (a
# dynamic link would add libwinpthread-1.dll, libstdc++-6.dll or
# libgcc_s_seh-1.dll); and each carries the program's icon, its version under
# its own file name and the manifest that keeps Windows from blurring it:
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DWINDRES=x86_64-w64-mingw32-windres \
#         -DWINDOWS_BIN=... -P check_executables.cmake
cmake_minimum_required(VERSION 3.25)
set(windows_own advapi32 comctl32 comdlg32 dwmapi gdi32 imm32 kernel32 msvcrt ole32 oleaut32
    shcore shell32 user32 uxtheme version windowscodecs winmm)
set(executables kestrix-appgen.exe kestrix-appgen.com)
set(subsystems "Windows GUI" "Windows CUI")
# What the resources must hold, as windres writes them out.
set(resources
    "RT_GROUP_ICON"
    "VERSIONINFO"
    "RT_MANIFEST"
    "true/pm</dpiAware>"
    "PerMonitorV2"
    "longPathAware xmlns=\"\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\"\">true<"
    "Microsoft.Windows.Common-Controls\"\" version=\"\"6.0.0.0"
    "level=\"\"asInvoker\"\"")

foreach(exe subsystem IN ZIP_LISTS executables subsystems)
  execute_process(COMMAND ${OBJDUMP} -p ${WINDOWS_BIN}/${exe} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE dump ERROR_VARIABLE dump)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump cannot read ${exe}:\n${dump}")
  endif()
  if(NOT dump MATCHES "Subsystem[ \t]+[0-9]+[ \t]+\\(${subsystem}\\)")
    string(REGEX MATCH "Subsystem[ \t]+[0-9][^\n]*" found "${dump}")
    message(FATAL_ERROR "${exe} is not a ${subsystem} program: ${found}")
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

  execute_process(COMMAND ${WINDRES} -i ${WINDOWS_BIN}/${exe} -O rc RESULT_VARIABLE rc
                  OUTPUT_VARIABLE rc_text ERROR_VARIABLE rc_text)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "windres cannot read the resources of ${exe}:\n${rc_text}")
  endif()
  foreach(needed IN LISTS resources "VALUE \"OriginalFilename\", \"${exe}\"")
    string(FIND "${rc_text}" "${needed}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the resources of ${exe} have no ${needed}")
    endif()
  endforeach()
endforeach()
