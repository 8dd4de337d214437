# Keeps a compressed copy beside each file of the site, for servers that
# send one to a browser that asks: NAME.gz always, NAME.br where brotli is
# installed (BROTLI empty otherwise).
#
#   cmake -DSITE=DIR -DFILES="a;b;c" -DGZIP=gzip [-DBROTLI=brotli] -P compress_site.cmake
foreach(var SITE FILES GZIP)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "compress_site.cmake: ${var} is not set")
  endif()
endforeach()

# A copy no smaller than its file (a PNG's) is not kept: the file is sent.
function(keep_if_smaller name copy)
  file(SIZE ${SITE}/${name} size)
  file(SIZE ${SITE}/${copy} copy_size)
  if(copy_size GREATER_EQUAL size)
    file(REMOVE ${SITE}/${copy})
  endif()
endfunction()

foreach(name IN LISTS FILES)
  # -n: no name nor time inside, so that a build gives the same bytes.
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${SITE}/${name} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "compress_site.cmake: gzip failed on ${name}")
  endif()
  keep_if_smaller(${name} ${name}.gz)
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${SITE}/${name} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "compress_site.cmake: brotli failed on ${name}")
    endif()
    keep_if_smaller(${name} ${name}.br)
  endif()
endforeach()
