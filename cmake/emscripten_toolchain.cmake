# The web build's toolchain: Emscripten's own CMake toolchain, wherever the
# installed Emscripten keeps it (Debian: /usr/share/emscripten).
find_program(MINAS_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${MINAS_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE MINAS_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(${MINAS_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
