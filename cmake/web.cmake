# The game as a web page, built with Emscripten: the module (minas.wasm),
# its script (minas.js) and the page around them (index.html, the icon),
# gathered in site/ for any static file server.
set(MINAS_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)

add_library(minas_web ${MINAS_WEB_DIR}/web_display.cpp ${MINAS_WEB_DIR}/web_storage.cpp
                      ${MINAS_WEB_DIR}/dom_keys.cpp)
target_link_libraries(minas_web PUBLIC minas_platform)

set(MINAS_SITE_DIR ${CMAKE_BINARY_DIR}/site)
add_executable(minas ${CMAKE_SOURCE_DIR}/src/shell/web_main.cpp)
target_link_libraries(minas PRIVATE minas_shell minas_web)
set_target_properties(minas PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${MINAS_SITE_DIR})
target_link_options(minas PRIVATE
  # The waits of the game give the page back to the browser. A wait keeps
  # what the calls below it hold: 16 KiB is four times Emscripten's default,
  # which the deepest wait (a recording's lock) already fits.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=16384
  -sENVIRONMENT=web
  --pre-js ${MINAS_WEB_DIR}/web_page.js)
set_property(TARGET minas APPEND PROPERTY LINK_DEPENDS ${MINAS_WEB_DIR}/web_page.js)

add_custom_command(TARGET minas POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${MINAS_WEB_DIR}/page/index.html ${MINAS_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/icons/hicolor/32x32/apps/minas.png ${MINAS_SITE_DIR}/minas.png
  COMMENT "Gathering the page in ${MINAS_SITE_DIR}")
