# The installer as a Windows user runs it, silently (/S) into the Wine prefix:
# into the folder that /D names (the user's own programs folder without it: no
# administrator rights), with a Start-menu entry and one entry in "Apps"; run
# again it installs into the same folder, and with another /D it moves there;
# while the program runs it waits for it, and fails when it stays open; the
# installed program runs, and the uninstaller takes all of it away again, but
# for the kestrix.app that the user saved there and a folder the user had:
#   cmake -DINSTALLER=... -DWINE_PREFIX=... -DLINUX_APPGEN=... -DKEYS=... -DWORK=... \
#         [-DWINDOW_TESTS=<the window's test program> -DWINDOW_TEST_FILTER=...] \
#         -P check_installer.cmake
include(${CMAKE_CURRENT_LIST_DIR}/wine_run.cmake)

execute_process(COMMAND ${WINE_PREFIX} path OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND id -un OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
set(default_folder "${prefix}/drive_c/users/${user}/AppData/Local/Programs/Kestrix AppGen")
set(uninstall_key "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\kestrix-appgen")
set(own_key "HKCU\\Software\\kestrix-appgen")
# Folders of the user's choice, with a blank in their names.
set(first_folder "${WORK}/first folder")
set(second_folder "${WORK}/second folder")
set(shortcut "${prefix}/drive_c/users/${user}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kestrix AppGen.lnk")

# How many entries Windows' "Apps" list (Wine's uninstaller) has for the program.
function(apps_entries out)
  execute_process(COMMAND ${WINE_PREFIX} run uninstaller --list INPUT_FILE /dev/null
                  OUTPUT_VARIABLE list TIMEOUT 60)
  string(REGEX MATCHALL "Kestrix AppGen" entries "${list}")
  list(LENGTH entries n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# A value of the registry, or empty.
function(registry_value key name out)
  execute_process(COMMAND ${WINE_PREFIX} run reg query ${key} /v ${name} INPUT_FILE /dev/null
                  OUTPUT_VARIABLE text ERROR_QUIET TIMEOUT 60)
  string(REGEX MATCH "REG_SZ[ \t]+([^\r\n]*)" found "${text}")
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Runs the installer silently, typed into cmd with these arguments (as they are:
# /D takes its folder unquoted); fails unless it ends with 0.
function(install)
  windows_path(${INSTALLER} installer)
  list(JOIN ARGN " " arguments)
  run_in_cmd(${WORK} "\"${installer}\" /S ${arguments}" status output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installer (${arguments}) ended with ${status}:\n${output}")
  endif()
endfunction()

# Fails unless the program is installed in `folder` alone, once in "Apps", its
# folder remembered.
function(expect_installed_in folder what)
  # A 32-bit installer "succeeds" under 64-bit Wine and installs nothing: look at what is there.
  expect_entries("${folder}" "${what}"
                 kestrix-appgen.exe kestrix-appgen.com README.txt LICENSE.txt Uninstall.exe ${ARGN})
  foreach(other "${default_folder}" "${first_folder}" "${second_folder}")
    if(NOT other STREQUAL folder AND EXISTS "${other}/kestrix-appgen.exe")
      message(FATAL_ERROR "${what}: a copy in ${other} as well")
    endif()
  endforeach()
  if(NOT EXISTS "${shortcut}")
    message(FATAL_ERROR "${what}: no Start-menu entry: ${shortcut}")
  endif()
  apps_entries(n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${what}: ${n} entries in the Apps list, not 1")
  endif()
  windows_path("${folder}" windows_folder)
  foreach(key_name "${uninstall_key}:InstallLocation" "${own_key}:InstallDir")
    string(REPLACE ":" ";" key_name "${key_name}")
    list(GET key_name 0 key)
    list(GET key_name 1 name)
    registry_value(${key} ${name} value)
    if(NOT value STREQUAL windows_folder)
      message(FATAL_ERROR "${what}: ${key} ${name} is '${value}', not '${windows_folder}'")
    endif()
  endforeach()
endfunction()

# What an earlier, failed run left would prove nothing.
file(REMOVE_RECURSE "${default_folder}" ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(REMOVE "${shortcut}")
foreach(key ${uninstall_key} ${own_key})
  execute_process(COMMAND ${WINE_PREFIX} run reg delete ${key} /f
                  INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET)
endforeach()

# The first install goes where /D says (the last argument, unquoted, blanks and all)...
windows_path("${first_folder}" first_windows)
install("/D=${first_windows}")
expect_installed_in("${first_folder}" "installed with /D")
# ...and the next one, without /D, into the same folder, over the same files.
file(WRITE "${first_folder}/kestrix-appgen.com" "an older version")
install()
expect_installed_in("${first_folder}" "installed again")
file(READ "${first_folder}/kestrix-appgen.com" head LIMIT 2 HEX)
if(NOT head STREQUAL "4d5a")  # "MZ", an executable's first bytes
  message(FATAL_ERROR "installed again: the older kestrix-appgen.com was not replaced")
endif()
set(installed "${first_folder}")

# The installed program saves what Linux saves.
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

# The installed program in its window, as the window's own tests drive it.
if(WINDOW_TESTS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "KESTRIX_WINDOWS_APPGEN=${installed}/kestrix-appgen.exe"
                          ${WINDOW_TESTS} --gtest_filter=${WINDOW_TEST_FILTER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 240)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "PASSED")
    message(FATAL_ERROR "the installed program's window run failed (${rc}):\n${out}")
  endif()
endif()

# The installer run while the program is open: silently, it waits for it to be
# closed, and fails (status 3) when it stays open; otherwise it asks at once, in a
# message box (read from Wine's trace of it, found on the session's display, and
# answered Cancel with Escape), and Cancel ends it with 3 as well. The program
# takes its keys from a fifo: the page's fade and Escape close it `hold` seconds
# after the installer starts; with 0 it stays open, killed once the installer has
# ended. `retried` answers Retry while it is open, then closes it and answers
# Retry again. Sets status, seconds and asked (the boxes' texts).
function(install_while_open hold how)
  set(fifo ${WORK}/keys.fifo)
  file(REMOVE ${fifo})
  execute_process(
    COMMAND sh -c [[
      mkfifo "$6"
      "$1" run "$2" --headless --skip-intro <"$6" >/dev/null 2>&1 &
      program=$!
      exec 3>"$6"
      sleep 2  # started, and marked as running
      start=$(date +%s)
      if [ "$5" = silent ]; then
        "$1" run "$3" /S </dev/null &
        installer=$!
      else
        WINEDEBUG=-all,trace+msgbox "$1" run "$3" </dev/null 2>"$7" &
        installer=$!
        export DISPLAY="$(sed -n 's/^display=//p' "$("$1" path).session")"
        for i in $(seq 150); do
          box=$(xdotool search --onlyvisible --name 'Kestrix AppGen' | head -n 1)
          [ -n "$box" ] && break
          sleep 0.2
        done
        if [ "$5" = retried ]; then
          # Retry while it is still open asks again; once it is closed, Retry goes
          # on to the installer's first page, which Escape cancels.
          xdotool windowfocus --sync "$box" key Return
          for i in $(seq 150); do
            [ "$(grep -c MSGBOX_OnInit "$7")" -ge 2 ] && break
            sleep 0.2
          done
          printf ' \033' >&3
          wait $program
          box=$(xdotool search --onlyvisible --name 'Kestrix AppGen' | head -n 1)
          xdotool windowfocus --sync "$box" key Return
          sleep 2
          page=$(xdotool search --onlyvisible --name 'Kestrix AppGen' | head -n 1)
          [ -n "$page" ] && xdotool windowfocus --sync "$page" key Escape
        else
          xdotool windowfocus --sync "$box" key Escape
        fi
      fi
      if [ "$4" -gt 0 ]; then
        sleep "$4"
        printf ' \033' >&3
      fi
      wait $installer
      echo "$? $(( $(date +%s) - start ))"
      exec 3>&-
      kill $program 2>/dev/null
      wait
    ]] sh ${WINE_PREFIX} "${installed}/kestrix-appgen.com" ${INSTALLER} ${hold} ${how}
       ${fifo} ${WORK}/trace.txt
    OUTPUT_VARIABLE out TIMEOUT 120)
  string(REGEX MATCH "^([0-9]+) ([0-9]+)" found "${out}")
  set(status "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(seconds "${CMAKE_MATCH_2}" PARENT_SCOPE)
  set(asked "")
  if(NOT how STREQUAL "silent")
    file(STRINGS ${WORK}/trace.txt asked REGEX "MSGBOX_OnInit")
  endif()
  set(asked "${asked}" PARENT_SCOPE)
endfunction()
install_while_open(4 silent)
if(NOT status EQUAL 0 OR seconds LESS 3)
  message(FATAL_ERROR "with the program open for 4 s more, the installer ended with '${status}' "
                      "after ${seconds} s, not 0 after waiting for it")
endif()
install_while_open(0 silent)
if(NOT status EQUAL 3 OR seconds LESS 29)
  message(FATAL_ERROR "with the program left open, the installer ended with '${status}' "
                      "after ${seconds} s, not 3 after waiting 30 s")
endif()
install_while_open(0 asked)
if(NOT status EQUAL 3 OR NOT asked MATCHES "Kestrix AppGen is open. Close it, then choose Retry.")
  message(FATAL_ERROR "with the program open, the installer's question was '${asked}', "
                      "and Cancel ended it with '${status}', not 3")
endif()
install_while_open(0 retried)
list(LENGTH asked boxes)
if(NOT status EQUAL 1 OR NOT boxes EQUAL 2)
  message(FATAL_ERROR "Retry with the program open, then closed: ${boxes} questions (not 2), "
                      "and the pages cancelled ended it with '${status}', not 1:\n${asked}")
endif()
expect_installed_in("${installed}" "after the installs while the program was open")

# Another /D moves the program: the first folder keeps only what the user saved there.
file(WRITE "${first_folder}/kestrix.app" "the user's")
windows_path("${second_folder}" second_windows)
install("/D=${second_windows}")
expect_installed_in("${second_folder}" "installed with another /D")
expect_entries("${first_folder}" "the folder moved from" kestrix.app)
set(installed "${second_folder}")

# The uninstaller, as from "Apps": it leaves the kestrix.app that the user saved
# in its folder, and says so in a message box (read from Wine's trace of it). Its
# confirmation, the box and its last page are answered with Enter. It copies
# itself elsewhere and returns at once: wait for it.
file(WRITE "${installed}/kestrix.app" "the user's")
file(REMOVE ${WORK}/trace.txt)
execute_process(
  COMMAND sh -c [[
    WINEDEBUG=-all,trace+msgbox "$1" run "$2" </dev/null 2>"$3"
    export DISPLAY="$(sed -n 's/^display=//p' "$("$1" path).session")"
    shown() { xdotool search --onlyvisible --name 'Kestrix AppGen' | head -n 1; }
    for i in $(seq 150); do
      page=$(shown)
      [ -n "$page" ] && break
      sleep 0.2
    done
    xdotool windowfocus --sync "$page" key Return  # Uninstall
    for i in $(seq 150); do
      grep -q MSGBOX_OnInit "$3" && break
      sleep 0.2
    done
    sleep 0.5
    xdotool key Return  # the box's OK
    sleep 1
    page=$(shown)
    [ -n "$page" ] && xdotool windowfocus --sync "$page" key Return  # Close
    exit 0
  ]] sh ${WINE_PREFIX} "${installed}/Uninstall.exe" ${WORK}/trace.txt
  TIMEOUT 120)
file(STRINGS ${WORK}/trace.txt said REGEX "MSGBOX_OnInit")
windows_path("${installed}" windows_folder)
string(REPLACE "\\" "\\\\" windows_folder "${windows_folder}")  # as the trace writes it
if(NOT said MATCHES "Your kestrix.app stays where you saved it:")
  message(FATAL_ERROR "the uninstaller did not say that it kept kestrix.app: '${said}'")
endif()
string(FIND "${said}" "${windows_folder}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the uninstaller's words do not name ${windows_folder}: '${said}'")
endif()
set(gone FALSE)
foreach(i RANGE 100)
  file(GLOB left RELATIVE "${installed}" "${installed}/*")
  if(left STREQUAL "kestrix.app" AND NOT EXISTS "${shortcut}")
    apps_entries(n)
    registry_value(${own_key} InstallDir remembered)
    if(n EQUAL 0 AND remembered STREQUAL "")
      set(gone TRUE)
      break()
    endif()
  endif()
  execute_process(COMMAND sleep 0.2)
endforeach()
if(NOT gone)
  message(FATAL_ERROR "the uninstaller left '${left}' (not the user's kestrix.app alone), "
                      "the Start-menu entry, the Apps entry or its folder's key")
endif()
file(READ "${installed}/kestrix.app" kept)
if(NOT kept STREQUAL "the user's")
  message(FATAL_ERROR "the uninstaller changed the user's kestrix.app")
endif()

# A folder is removed only where an install made it: one the user had, empty
# but for the program (Documents, say), stays when the program goes, whether by
# its uninstaller or by an install elsewhere.
function(uninstall_silently folder)
  windows_path("${folder}/Uninstall.exe" uninstaller)
  run_in_cmd(${WORK} "\"${uninstaller}\" /S" status output)
  foreach(i RANGE 100)
    registry_value(${own_key} InstallDir remembered)
    if(NOT EXISTS "${folder}/kestrix-appgen.exe" AND remembered STREQUAL "")
      execute_process(COMMAND sleep 1)  # its last deletions
      return()
    endif()
    execute_process(COMMAND sleep 0.2)
  endforeach()
  message(FATAL_ERROR "the silent uninstaller left the program in ${folder}")
endfunction()
set(users_folder "${WORK}/own folder")
set(made_folder "${WORK}/made folder")
file(MAKE_DIRECTORY "${users_folder}")
windows_path("${users_folder}" users_windows)
windows_path("${made_folder}" made_windows)
install("/D=${users_windows}")
expect_installed_in("${users_folder}" "installed into the user's folder")
uninstall_silently("${users_folder}")
if(NOT IS_DIRECTORY "${users_folder}")
  message(FATAL_ERROR "the uninstaller removed the user's own folder")
endif()
install("/D=${users_windows}")
install("/D=${made_windows}")
expect_installed_in("${made_folder}" "moved from the user's folder")
if(NOT IS_DIRECTORY "${users_folder}")
  message(FATAL_ERROR "an install elsewhere removed the user's own folder")
endif()
expect_entries("${users_folder}" "the user's folder moved from")
file(COPY "${made_folder}/Uninstall.exe" DESTINATION ${WORK})
uninstall_silently("${made_folder}")
if(EXISTS "${made_folder}")
  message(FATAL_ERROR "the uninstaller left the folder the install made")
endif()

# A remembered folder that no longer holds the program is left alone: the
# uninstaller there may be another program's, of the same name.
set(other_folder "${WORK}/other program")
file(MAKE_DIRECTORY "${other_folder}")
file(RENAME ${WORK}/Uninstall.exe "${other_folder}/Uninstall.exe")
file(WRITE "${other_folder}/README.txt" "another program's")
windows_path("${other_folder}" other_windows)
execute_process(COMMAND ${WINE_PREFIX} run reg add ${own_key} /v InstallDir /d "${other_windows}" /f
                INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET)
install("/D=${made_windows}")
expect_installed_in("${made_folder}" "installed with a stale folder remembered")
expect_entries("${other_folder}" "the other program's folder" README.txt Uninstall.exe)
uninstall_silently("${made_folder}")
