# The browser build: Debian's emscripten, with the libraries that cmake/web/build-deps made from
# Debian's source packages under GLACIS_WEB_PREFIX (default: <build>/deps/prefix).
#
# CMake reads a toolchain file again for every check it compiles; what is asked of the compiler
# once is handed on to those checks, which would otherwise spend most of their time asking again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GLACIS_WEB_PREFIX GLACIS_EMSCRIPTEN_ROOT
     CMAKE_C_COMPILER_VERSION EMSCRIPTEN_VERSION)
if(NOT GLACIS_EMSCRIPTEN_ROOT)
  find_program(GLACIS_EM_CONFIG em-config REQUIRED)
  execute_process(COMMAND ${GLACIS_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE GLACIS_EMSCRIPTEN_ROOT
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
# Checks that run a test program run it in node. Newer nodes refuse the flag emscripten would add,
# and their own fetch cannot load the module from a file.
find_program(GLACIS_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GLACIS_NODE} --no-experimental-fetch CACHE STRING "Runs browser-build programs")
# emcc's JavaScript tools find their parser module among Debian's node modules, when checks link
# and when the build links.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
include(${GLACIS_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

if(NOT GLACIS_WEB_PREFIX)
  set(GLACIS_WEB_PREFIX ${CMAKE_BINARY_DIR}/deps/prefix)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${GLACIS_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${GLACIS_WEB_PREFIX})
# pkg-config sees the browser libraries only, never the desktop ones.
set(ENV{PKG_CONFIG_LIBDIR} ${GLACIS_WEB_PREFIX}/lib/pkgconfig:${GLACIS_WEB_PREFIX}/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# Every browser library is static: the libraries each of them needs are linked too.
set(PKG_CONFIG_ARGN --static CACHE STRING "Extra pkg-config arguments")
