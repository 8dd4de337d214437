# Installation and the Debian package.
#
#   cmake --install build [--prefix DIR]   the binary, its desktop launcher,
#                                          menu entry, icons and man page
#   cd build && cpack                      minas_<version>_<arch>.deb
include(GNUInstallDirs)

# The game itself is installed by the top CMakeLists.txt (bin/minas). The
# desktop entry runs minas-desktop, which starts the game in a directory of
# its own, since the game keeps MINAS.DAT in the directory it starts in.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/data/minas-desktop DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/minas.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/minas.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Man pages are installed compressed, as Debian has them.
find_program(MINAS_GZIP gzip)
if(MINAS_GZIP)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/minas.6.gz
                     COMMAND ${MINAS_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/data/minas.6 > ${CMAKE_BINARY_DIR}/minas.6.gz
                     DEPENDS ${CMAKE_SOURCE_DIR}/data/minas.6
                     COMMENT "Compressing the man page")
  add_custom_target(minas_man ALL DEPENDS ${CMAKE_BINARY_DIR}/minas.6.gz)
  install(FILES ${CMAKE_BINARY_DIR}/minas.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  install(FILES ${CMAKE_SOURCE_DIR}/data/minas.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

set(MINAS_MAINTAINER "minas maintainers <maintainers@users.noreply.c-seed-eaeeff7c.example>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME minas)
set(CPACK_PACKAGE_VENDOR "minas")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classic DOS minesweeper in a window")
set(CPACK_PACKAGE_DESCRIPTION
    "A port of a DOS minesweeper game: its text-mode menu in code page 437 with
Spanish texts, its 640 x 480 board of 35 x 22 cells in 256 colours, its clock
and its scrambled table of the ten best results (MINAS.DAT), in one window
that scales the picture to the screen and costs no CPU while it waits.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MINAS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (dpkg-dev) names the libraries the binary links, with the
# versions it needs; without it, the SDL2 runtime and the C++ runtime are
# named by hand.
find_program(MINAS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MINAS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.22), libstdc++6, libc6")
endif()
include(CPack)
