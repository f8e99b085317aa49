# The Windows build's --headless under Wine, typed into cmd as the README says
# (`type keys.txt | kestrix-appgen --headless`: cmd picks kestrix-appgen.com),
# with its status through %ERRORLEVEL%; and the same keys piped to its window
# ("window"), whose closing lines reach the console too; and --terminal, which
# the Windows build has not ("no_terminal"):
#   cmake -DCASE=saves|directory|escape|window|no_terminal -DWINE_PREFIX=... -DWINDOWS_BIN=... \
#         -DLINUX_APPGEN=... -DKEYS=... -DWORK=... -P headless_run.cmake
include(${CMAKE_CURRENT_LIST_DIR}/wine_run.cmake)

file(REMOVE_RECURSE ${WORK})
set(dir ${WORK}/windows)
file(MAKE_DIRECTORY ${dir})
windows_path(${WINDOWS_BIN}/kestrix-appgen program)
if(CASE STREQUAL "escape")
  string(ASCII 27 escape)
  file(WRITE ${dir}/keys.txt " ${escape}")  # the blank for the page's fade, then Escape
elseif(CASE STREQUAL "window")
  # One answer and F10: the window shows each page's fade in real time.
  string(ASCII 127 f10)
  file(WRITE ${dir}/keys.txt " Night Owl${f10}")
  set(KEYS ${dir}/keys.txt)
else()
  configure_file(${KEYS} ${dir}/keys.txt COPYONLY)
endif()
if(CASE STREQUAL "directory")
  file(MAKE_DIRECTORY ${dir}/kestrix.app)
endif()
# The README's command as it is for the save; the other cases leave the intro
# out (12 s that prove nothing more).
set(options --headless)
if(CASE STREQUAL "window")
  set(options)
elseif(CASE STREQUAL "no_terminal")
  set(options --terminal)
endif()
if(NOT CASE STREQUAL "saves")
  list(APPEND options --skip-intro)
endif()
list(JOIN options " " options)
run_in_cmd(${dir} "type keys.txt | \"${program}\" ${options}" status output)

if(CASE STREQUAL "saves" OR CASE STREQUAL "window")
  # The same file as Linux writes for the same keys, and the closing lines in the console.
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "status ${status}, not 0:\n${output}")
  endif()
  linux_run(${KEYS} ${WORK}/linux)
  expect_same_file(${dir}/kestrix.app ${WORK}/linux/kestrix.app "kestrix.app")
  expect_entries(${dir} "the folder" keys.txt run.cmd kestrix.app)
  if(NOT output MATCHES "Thank You For Applying For Kestrix!")
    message(FATAL_ERROR "no closing lines in the console:\n${output}")
  endif()
elseif(CASE STREQUAL "directory")
  # A folder named kestrix.app: "Path/File access error", status 75, nothing left behind.
  if(NOT status EQUAL 75 OR NOT output MATCHES "Path/File access error")
    message(FATAL_ERROR "status ${status}, not 75:\n${output}")
  endif()
  expect_entries(${dir} "the folder" keys.txt run.cmd kestrix.app)
  expect_entries(${dir}/kestrix.app "the folder named kestrix.app")
elseif(CASE STREQUAL "escape")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "status ${status}, not 0:\n${output}")
  endif()
  expect_entries(${dir} "the folder" keys.txt run.cmd)
elseif(CASE STREQUAL "no_terminal")
  # Said on the console, with the wrong command line's status, and nothing saved.
  set(said "the Windows build has no terminal host: it runs --window or --headless")
  if(NOT status EQUAL 2 OR NOT output MATCHES "${said}")
    message(FATAL_ERROR "status ${status}, not 2, or not '${said}':\n${output}")
  endif()
  expect_entries(${dir} "the folder" keys.txt run.cmd)
else()
  message(FATAL_ERROR "no case ${CASE}")
endif()
