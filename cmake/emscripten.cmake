# Builds for the web with emscripten (Debian's package emscripten): its own toolchain, which runs
# programs built so under node (CMAKE_CROSSCOMPILING_EMULATOR).
find_program(ZROUT_EMCC emcc PATHS /usr/bin /usr/lib/emscripten NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZROUT_EMCC)
    message(FATAL_ERROR "emscripten is not installed (script/bootstrap web)")
endif()
get_filename_component(emcc_dir "${ZROUT_EMCC}" REALPATH)
get_filename_component(emcc_dir "${emcc_dir}" DIRECTORY)
include(${emcc_dir}/cmake/Modules/Platform/Emscripten.cmake)
