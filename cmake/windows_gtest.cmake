# Debian has no GoogleTest built for mingw-w64, but its sources
# (/usr/src/googletest, package googletest) build for Windows as they are.
set(KESTRIX_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for a Windows build")
if(EXISTS ${KESTRIX_GTEST_SOURCE}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${KESTRIX_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set(GTest_FOUND TRUE)
else()
  message(STATUS "Tests left out: GoogleTest's sources are not installed (scripts/install-deps windows installs them)")
endif()
