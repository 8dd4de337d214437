# The game as a web page, built with Emscripten: the module (minas.wasm),
# its script (minas.js) and the page around them (index.html, the icon),
# gathered in site/ for any static file server.
set(MINAS_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)

add_library(minas_web ${MINAS_WEB_DIR}/web_display.cpp ${MINAS_WEB_DIR}/web_storage.cpp
                      ${MINAS_WEB_DIR}/dom_keys.cpp ${MINAS_WEB_DIR}/page_hints.cpp
                      ${MINAS_WEB_DIR}/pad_buttons.cpp ${MINAS_WEB_DIR}/page_pads.cpp)
target_compile_options(minas_web PRIVATE ${MINAS_SOURCE_WARNINGS})
minas_headers(minas_web platform/web)
target_link_libraries(minas_web PUBLIC minas_present minas_input minas_screen minas_system minas_text)

set(MINAS_SITE_DIR ${CMAKE_BINARY_DIR}/site)
add_executable(minas ${CMAKE_SOURCE_DIR}/src/shell/web_main.cpp)
target_compile_options(minas PRIVATE ${MINAS_SOURCE_WARNINGS})
target_link_libraries(minas PRIVATE minas_shell minas_web)
set_target_properties(minas PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${MINAS_SITE_DIR})
target_link_options(minas PRIVATE
  # The waits of the game give the page back to the browser. A wait keeps
  # what the calls below it hold: 16 KiB is four times Emscripten's default,
  # which the deepest wait (a recording's lock) already fits.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=16384
  -sENVIRONMENT=web
  "SHELL:--pre-js ${MINAS_WEB_DIR}/page/typing_field.js"
  "SHELL:--pre-js ${MINAS_WEB_DIR}/page/page_view.js"
  "SHELL:--pre-js ${MINAS_WEB_DIR}/page/offline.js"
  "SHELL:--pre-js ${MINAS_WEB_DIR}/page/zoom.js"
  "SHELL:--pre-js ${MINAS_WEB_DIR}/page/option_bands.js"
  "SHELL:--pre-js ${MINAS_WEB_DIR}/page/option_targets.js"
  "SHELL:--pre-js ${MINAS_WEB_DIR}/page/screen_words.js"
  "SHELL:--pre-js ${MINAS_WEB_DIR}/page/pads.js"
  "SHELL:--pre-js ${MINAS_WEB_DIR}/web_page.js")
set_property(TARGET minas APPEND PROPERTY LINK_DEPENDS ${MINAS_WEB_DIR}/web_page.js
             ${MINAS_WEB_DIR}/page/typing_field.js ${MINAS_WEB_DIR}/page/page_view.js
             ${MINAS_WEB_DIR}/page/offline.js ${MINAS_WEB_DIR}/page/zoom.js ${MINAS_WEB_DIR}/page/option_bands.js
             ${MINAS_WEB_DIR}/page/option_targets.js
             ${MINAS_WEB_DIR}/page/screen_words.js ${MINAS_WEB_DIR}/page/pads.js)

# The site's files, which the service worker keeps for playing offline.
set(MINAS_WEB_ICONS ${CMAKE_SOURCE_DIR}/data/icons/web)
set(MINAS_SITE_FILES index.html minas.js minas.wasm minas.png manifest.webmanifest minas-192.png minas-512.png
                     minas-maskable-512.png)
set(MINAS_PAGE_INPUTS ${MINAS_WEB_DIR}/page/index.html ${MINAS_WEB_DIR}/page/manifest.webmanifest
                      ${CMAKE_SOURCE_DIR}/data/icons/hicolor/32x32/apps/minas.png ${MINAS_WEB_ICONS}/minas-192.png
                      ${MINAS_WEB_ICONS}/minas-512.png ${MINAS_WEB_ICONS}/minas-maskable-512.png)
find_program(MINAS_GZIP gzip REQUIRED)
# Brotli's copies are made where Debian's brotli is installed.
find_program(MINAS_BROTLI brotli)
if(NOT MINAS_BROTLI)
  set(MINAS_BROTLI "")
endif()
# Remade whenever the module or any file of the page changes: a new build
# is a new worker. Each file gets its compressed copies.
add_custom_command(OUTPUT ${MINAS_SITE_DIR}/service_worker.js
  COMMAND ${CMAKE_COMMAND} -E copy ${MINAS_WEB_DIR}/page/index.html ${MINAS_WEB_DIR}/page/manifest.webmanifest
          ${MINAS_WEB_ICONS}/minas-192.png ${MINAS_WEB_ICONS}/minas-512.png ${MINAS_WEB_ICONS}/minas-maskable-512.png
          ${MINAS_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/icons/hicolor/32x32/apps/minas.png ${MINAS_SITE_DIR}/minas.png
  COMMAND ${CMAKE_COMMAND} -DSITE=${MINAS_SITE_DIR} -DTEMPLATE=${MINAS_WEB_DIR}/page/service_worker.js
          "-DFILES=${MINAS_SITE_FILES}" "-DLOADED=minas.js;minas.wasm" -P ${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake
  COMMAND ${CMAKE_COMMAND} -DSITE=${MINAS_SITE_DIR} "-DFILES=${MINAS_SITE_FILES};service_worker.js"
          -DGZIP=${MINAS_GZIP} -DBROTLI=${MINAS_BROTLI} -P ${CMAKE_SOURCE_DIR}/cmake/compress_site.cmake
  DEPENDS minas ${MINAS_PAGE_INPUTS} ${MINAS_WEB_DIR}/page/service_worker.js ${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake
          ${CMAKE_SOURCE_DIR}/cmake/compress_site.cmake
  COMMENT "Gathering the page in ${MINAS_SITE_DIR}"
  VERBATIM)
add_custom_target(minas_site ALL DEPENDS ${MINAS_SITE_DIR}/service_worker.js)
