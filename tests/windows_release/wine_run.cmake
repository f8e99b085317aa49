# What the scripts here share: a run of the Windows build under Wine, and the
# Linux build's headless run to compare with.
cmake_minimum_required(VERSION 3.25)

# A Unix path as Wine's Windows programs see it (Wine's drive Z: is /).
function(windows_path unix out)
  string(REPLACE "/" "\\" path "Z:${unix}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Runs `line` in cmd in `dir` with no standard input, as a user in cmd would:
# sets status (the %ERRORLEVEL% that the line leaves, cmd's exit status) and
# output. The line goes in a batch file: cmd does not take quotes from an
# argument as a C runtime would.
function(run_in_cmd dir line status output)
  file(WRITE ${dir}/run.cmd "@${line}\r\n@exit /b %ERRORLEVEL%\r\n")
  execute_process(COMMAND ${WINE_PREFIX} run cmd /c run.cmd
                  WORKING_DIRECTORY ${dir} INPUT_FILE /dev/null
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
  set(${status} ${rc} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

# The Linux build's headless run of `keys` in a fresh `dir`: the file Windows
# must match. The intro is left out (it writes nothing, and takes 12 s).
function(linux_run keys dir)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${LINUX_APPGEN} --headless --skip-intro WORKING_DIRECTORY ${dir}
                  INPUT_FILE ${keys}
                  RESULT_VARIABLE rc OUTPUT_QUIET TIMEOUT 60)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${dir}/kestrix.app)
    message(FATAL_ERROR "the Linux headless run ended with ${rc} and no kestrix.app")
  endif()
endfunction()

# Fails unless the two files are the same, byte for byte.
function(expect_same_file a b what)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${what}: ${a} differs from ${b}")
  endif()
endfunction()

# Fails unless `dir` holds exactly the names given.
function(expect_entries dir what)
  file(GLOB names RELATIVE "${dir}" "${dir}/*")
  list(SORT names)
  set(want ${ARGN})
  list(SORT want)
  if(NOT "${names}" STREQUAL "${want}")
    message(FATAL_ERROR "${what}: ${dir} holds '${names}', not '${want}'")
  endif()
endfunction()
