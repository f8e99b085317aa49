# The zip as a Windows user gets it: it unpacks to one folder with both
# executables and the texts (CR LF line ends), and the unpacked program runs:
#   cmake -DZIP=... -DWINE_PREFIX=... -DLINUX_APPGEN=... -DKEYS=... -DWORK=... -P check_zip.cmake
include(${CMAKE_CURRENT_LIST_DIR}/wine_run.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${ZIP}")
endif()
get_filename_component(folder ${ZIP} NAME_WLE)
expect_entries(${WORK} "the zip" ${folder})
set(unpacked ${WORK}/${folder})
expect_entries(${unpacked} "the zip's folder"
               kestrix-appgen.exe kestrix-appgen.com README.txt LICENSE.txt)
foreach(text README.txt LICENSE.txt)
  # Every line ends in CR LF: a bare line feed shows as one long line in older
  # Notepads. Read as bytes (a text read drops the CRs), one a word.
  file(READ ${unpacked}/${text} hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(REGEX MATCHALL "(^| )0a" line_feeds " ${bytes}")
  string(REGEX MATCHALL "0d 0a" line_ends "${bytes}")
  list(LENGTH line_feeds feeds)
  list(LENGTH line_ends ends)
  if(feeds EQUAL 0 OR NOT feeds EQUAL ends)
    message(FATAL_ERROR "${text}: ${feeds} line feeds, ${ends} of them after a CR")
  endif()
endforeach()

# Both executables, the double-click's and the console's, save what Linux saves.
linux_run(${KEYS} ${WORK}/linux)
foreach(exe kestrix-appgen.exe kestrix-appgen.com)
  set(dir ${WORK}/run-${exe})
  file(MAKE_DIRECTORY ${dir})
  configure_file(${KEYS} ${dir}/keys.txt COPYONLY)
  windows_path(${unpacked}/${exe} program)
  run_in_cmd(${dir} "\"${program}\" --headless --skip-intro < keys.txt" status output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${exe} from the zip ended with ${status}:\n${output}")
  endif()
  expect_same_file(${dir}/kestrix.app ${WORK}/linux/kestrix.app "${exe}'s kestrix.app")
endforeach()
