# The resources of a Windows executable (data/windows): the program's icon,
# drawn by the native make_icon from the intro picture, its manifest (per-monitor
# DPI awareness, common controls 6, run as the user who starts it) and its
# version, from the project's.
enable_language(RC)

set(kestrix_windows_data ${PROJECT_SOURCE_DIR}/data/windows)
set(ICON ${KESTRIX_WINDOWS_ICON})  # the installer shows it too (cmake/windows_package.cmake)
set(MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/kestrix-appgen.manifest)
add_custom_command(
  OUTPUT ${ICON}
  COMMAND make_icon --ico ${ICON} 16 20 24 32 40 48 64 256
  DEPENDS make_icon
  COMMENT "Drawing the Windows icon from the intro picture"
  VERBATIM)
add_custom_target(kestrix_windows_icon DEPENDS ${ICON})

# Windows' versions have four numbers.
set(KESTRIX_VERSION_4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(REPLACE "." "," KESTRIX_VERSION_COMMAS ${KESTRIX_VERSION_4})
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE KESTRIX_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)
configure_file(${kestrix_windows_data}/kestrix-appgen.manifest.in ${MANIFEST} @ONLY)

# Gives `target` the resources, its file name (kestrix-appgen.exe) in its version.
function(kestrix_windows_resources target FILE_NAME)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${FILE_NAME}.rc)
  configure_file(${kestrix_windows_data}/kestrix-appgen.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ICON};${MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} kestrix_windows_icon)
endfunction()
