# The web build: the program as WebAssembly for a static page (emcmake cmake).
# Included by the top-level CMakeLists.txt in place of the native build. The
# build tools (the font converter, the intro picture, the icon) must run on the
# build machine, so a native build of this same source tree is made as a
# sub-build and only its tools are used; SDL, libpng and GoogleTest are not part
# of this build.

# Debian's emcc runs its JavaScript optimiser with /usr/bin/node, which finds
# Debian's acorn only through NODE_PATH when that node is not Debian's own.
set(kestrix_node_path /usr/share/nodejs)
if(DEFINED ENV{NODE_PATH})
  string(APPEND kestrix_node_path ":$ENV{NODE_PATH}")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${kestrix_node_path})

# Small code, and C++ exceptions on: the ways out unwind to the top of the run.
if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  set(CMAKE_BUILD_TYPE MinSizeRel CACHE STRING "Build type" FORCE)
endif()
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# --- The build tools, built for the build machine ---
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

# --- The program and its page, together in one folder that any web server can serve ---
set(KESTRIX_WEB_DIR ${CMAKE_BINARY_DIR}/web)
add_subdirectory(src)
add_subdirectory(web ${CMAKE_BINARY_DIR}/page)  # its build files outside the served folder
