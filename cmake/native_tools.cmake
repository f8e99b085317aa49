# The build tools (the font converter, the intro picture, the icon) for a build
# whose compiler makes programs for another machine (the web page, Windows):
# they must run on the build machine, so a native build of this same source tree
# is made as a sub-build and only its tools are used, under their own names.
find_program(KESTRIX_NATIVE_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(native_dir ${CMAKE_BINARY_DIR}/native-tools)
set(native_targets bdf_to_cpp intro_picture make_icon)
set(native_paths tools/bdf_to_cpp tools/intro_picture/intro_picture data/make_icon)
list(TRANSFORM native_paths PREPEND ${native_dir}/ OUTPUT_VARIABLE native_byproducts)

include(ExternalProject)
ExternalProject_Add(kestrix_native_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${native_dir}
  # A clean environment for the native compiler: emmake's CC and CXX point at emcc.
  CMAKE_COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=CFLAGS --unset=CXXFLAGS
                --unset=LDFLAGS ${CMAKE_COMMAND}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${KESTRIX_NATIVE_CXX} -DCMAKE_BUILD_TYPE=Release
             -DKESTRIX_WINDOW=OFF -DKESTRIX_TESTS=OFF -DKESTRIX_TEXT_FONT=${KESTRIX_TEXT_FONT}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${native_dir} --target ${native_targets}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${native_byproducts}
  USES_TERMINAL_BUILD ON)

# The tools under their own names, so that the custom commands run them as in the native build.
foreach(name path IN ZIP_LISTS native_targets native_byproducts)
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${path})
  add_dependencies(${name} kestrix_native_tools)
endforeach()

