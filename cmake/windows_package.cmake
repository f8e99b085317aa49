# The Windows packages, from the same build (`cpack -G ZIP`, `cpack -G NSIS`):
# kestrix-appgen-<version>-windows-x64.zip with both executables, README.txt and
# LICENSE.txt (text a Windows user opens with a double-click: CR LF line ends),
# and kestrix-appgen-<version>-windows-x64.exe, the installer
# (data/windows/NSIS.template.in). The executables are stripped.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGING_INSTALL_PREFIX "")  # the files at the top, not under /usr as in the Debian package
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kestrix AppGen")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
set(CPACK_NSIS_PACKAGE_NAME "Kestrix AppGen ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Kestrix AppGen")
set(CPACK_NSIS_COMPRESSOR lzma)
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/data/windows)  # our NSIS.template.in
# The icon that cmake/windows_resources.cmake draws for the executables.
set(KESTRIX_WINDOWS_ICON ${PROJECT_BINARY_DIR}/kestrix-appgen.ico)
set(CPACK_NSIS_MUI_ICON ${KESTRIX_WINDOWS_ICON})

set(text_dir ${PROJECT_BINARY_DIR}/windows-text)
foreach(name README LICENSE)
  set(source ${PROJECT_SOURCE_DIR}/${name})
  if(name STREQUAL "README")
    set(source ${PROJECT_SOURCE_DIR}/README.md)
  endif()
  file(READ ${source} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${text_dir}/${name}.txt "${text}")
  install(FILES ${text_dir}/${name}.txt DESTINATION .)
endforeach()
set(CPACK_RESOURCE_FILE_LICENSE ${text_dir}/LICENSE.txt)
