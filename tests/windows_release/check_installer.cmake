# The installer as a Windows user runs it, silently (/S) into the Wine prefix:
# the files go to the user's own programs folder (no administrator rights), a
# Start-menu entry and an entry in "Apps" appear, the installed program runs,
# and the uninstaller takes all of it away again:
#   cmake -DINSTALLER=... -DWINE_PREFIX=... -DLINUX_APPGEN=... -DKEYS=... -DWORK=... \
#         -P check_installer.cmake
include(${CMAKE_CURRENT_LIST_DIR}/wine_run.cmake)

execute_process(COMMAND ${WINE_PREFIX} path OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND id -un OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
set(installed "${prefix}/drive_c/users/${user}/AppData/Local/Programs/Kestrix AppGen")
set(shortcut "${prefix}/drive_c/users/${user}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kestrix AppGen.lnk")

# What Windows' "Apps" list (Wine's uninstaller) shows.
function(apps_list out)
  execute_process(COMMAND ${WINE_PREFIX} run uninstaller --list INPUT_FILE /dev/null
                  OUTPUT_VARIABLE list TIMEOUT 60)
  set(${out} "${list}" PARENT_SCOPE)
endfunction()

# What an earlier, failed run left would prove nothing.
file(REMOVE_RECURSE "${installed}")
file(REMOVE "${shortcut}")
execute_process(COMMAND ${WINE_PREFIX} run reg delete
                "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\kestrix-appgen" /f
                INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND ${WINE_PREFIX} run ${INSTALLER} /S INPUT_FILE /dev/null
                RESULT_VARIABLE rc TIMEOUT 120)
# A 32-bit installer "succeeds" under 64-bit Wine and installs nothing: look at what is there.
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installer ended with ${rc}")
endif()
expect_entries("${installed}" "the installed folder"
               kestrix-appgen.exe kestrix-appgen.com README.txt LICENSE.txt Uninstall.exe)
if(NOT EXISTS "${shortcut}")
  message(FATAL_ERROR "no Start-menu entry: ${shortcut}")
endif()
apps_list(apps)
if(NOT apps MATCHES "Kestrix AppGen")
  message(FATAL_ERROR "not in the Apps list:\n${apps}")
endif()

# The installed program saves what Linux saves.
file(REMOVE_RECURSE ${WORK})
linux_run(${KEYS} ${WORK}/linux)
set(dir ${WORK}/windows)
file(MAKE_DIRECTORY ${dir})
configure_file(${KEYS} ${dir}/keys.txt COPYONLY)
windows_path("${installed}/kestrix-appgen" program)
run_in_cmd(${dir} "type keys.txt | \"${program}\" --headless --skip-intro" status output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program ended with ${status}:\n${output}")
endif()
expect_same_file(${dir}/kestrix.app ${WORK}/linux/kestrix.app "the installed program's kestrix.app")

# The uninstaller copies itself elsewhere and returns at once: wait for it.
execute_process(COMMAND ${WINE_PREFIX} run "${installed}/Uninstall.exe" /S INPUT_FILE /dev/null
                RESULT_VARIABLE rc TIMEOUT 60)
set(gone FALSE)
foreach(i RANGE 100)
  if(NOT EXISTS "${installed}" AND NOT EXISTS "${shortcut}")
    apps_list(apps)
    if(NOT apps MATCHES "Kestrix AppGen")
      set(gone TRUE)
      break()
    endif()
  endif()
  execute_process(COMMAND sleep 0.2)
endforeach()
if(NOT gone)
  message(FATAL_ERROR "the uninstaller left the folder, the Start-menu entry or the Apps entry")
endif()
