# Makes the Windows build's zip and installer anew in OUT, as `cpack -G ZIP` and
# `cpack -G NSIS` in that build do:
#   cmake -DCPACK=... -DCONFIG=<windows build>/CPackConfig.cmake -DOUT=... -P make_packages.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
foreach(generator ZIP NSIS)
  execute_process(COMMAND ${CPACK} -G ${generator} --config ${CONFIG} -B ${OUT}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cpack -G ${generator} failed (${rc}):\n${out}")
  endif()
endforeach()
