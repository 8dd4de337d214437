# Writes the site's service worker from its template: the site's files with
# their SHA-256 sums, and a build name made from them, so that any change to
# any file is a new worker with a new cache.
#
# The page's progress line counts against the size of the files it
# downloads itself (LOADED), written into its index.html first.
#
#   cmake -DSITE=DIR -DTEMPLATE=service_worker.js -DFILES="a;b;c" [-DLOADED="a;b"] -P service_worker.cmake
foreach(var SITE TEMPLATE FILES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "service_worker.cmake: ${var} is not set")
  endif()
endforeach()

if(DEFINED LOADED)
  set(total 0)
  foreach(name IN LISTS LOADED)
    file(SIZE ${SITE}/${name} size)
    math(EXPR total "${total} + ${size}")
  endforeach()
  file(READ ${SITE}/index.html page)
  string(REPLACE "@MINAS_LOAD_BYTES@" "${total}" page "${page}")
  file(WRITE ${SITE}/index.html "${page}")
endif()

set(entries)
file(SHA256 ${TEMPLATE} sums)
string(APPEND sums "\n")
foreach(name IN LISTS FILES)
  file(SHA256 ${SITE}/${name} sum)
  list(APPEND entries "[\"${name}\", \"${sum}\"]")
  string(APPEND sums "${name} ${sum}\n")
endforeach()
list(JOIN entries ",\n  " joined)
set(MINAS_SITE_FILES "[\n  ${joined},\n]")
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 MINAS_BUILD)
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
