# Makes the Debian package anew in OUT, as `cpack -G DEB` in the build directory does.
#   cmake -DCPACK=... -DCONFIG=.../CPackConfig.cmake -DOUT=... -P make_package.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed: ${rc}")
endif()
