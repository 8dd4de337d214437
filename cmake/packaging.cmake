# Installation and the Debian package.
#
#   cmake --install build [--prefix DIR]   the programs in bin/, the desktop
#                                          entry, AppStream metadata, icons,
#                                          manual pages and copyright
#   cmake --preset debian                  the layout of a Debian package
#   (cd build-deb && cpack)                (programs in /usr/games, the Debian
#                                          changelog): build-deb/minas_*.deb
#   bash tools/package_check.sh            builds the .deb and checks it with
#                                          lintian, appstreamcli and
#                                          desktop-file-validate
include(GNUInstallDirs)

option(MINAS_DEBIAN "Install as a Debian package has it: the programs in games/, the Debian changelog" OFF)
if(MINAS_DEBIAN)
  set(MINAS_PROGRAM_DIR games)
else()
  set(MINAS_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()
set(MINAS_APP_ID io.github.minasgame.minas)
set(MINAS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/minas)

set(MINAS_MAINTAINER "minas maintainers <maintainers@users.noreply.c-seed-eaeeff7c.example>"
    CACHE STRING "Maintainer named in the Debian package")
set(MINAS_DEBIAN_REVISION 1 CACHE STRING "Debian revision of the package version")
set(MINAS_DEBIAN_VERSION ${PROJECT_VERSION}-${MINAS_DEBIAN_REVISION})

# The game itself. The desktop entry runs minas-desktop, which starts the
# game in a directory of its own, since the game keeps MINAS.DAT in the
# directory it starts in.
install(TARGETS minas RUNTIME DESTINATION ${MINAS_PROGRAM_DIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/data/minas-desktop DESTINATION ${MINAS_PROGRAM_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/${MINAS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${MINAS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/minas.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/copyright DESTINATION ${MINAS_DOC_DIR})

# Manual pages and the Debian changelog are installed compressed, as Debian
# has them; -n leaves the time stamp out, so that the package is the same
# from build to build.
find_program(MINAS_GZIP gzip)
set(minas_gzipped)
function(minas_install_gzipped source name destination)
  if(MINAS_GZIP)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}.gz
                       COMMAND ${MINAS_GZIP} -9 -n -c ${source} > ${CMAKE_BINARY_DIR}/${name}.gz
                       DEPENDS ${source}
                       COMMENT "Compressing ${name}")
    install(FILES ${CMAKE_BINARY_DIR}/${name}.gz DESTINATION ${destination})
    set(minas_gzipped ${minas_gzipped} ${CMAKE_BINARY_DIR}/${name}.gz PARENT_SCOPE)
  else()
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
  endif()
endfunction()
minas_install_gzipped(${CMAKE_SOURCE_DIR}/data/minas.6 minas.6 ${CMAKE_INSTALL_MANDIR}/man6)
minas_install_gzipped(${CMAKE_SOURCE_DIR}/data/minas-desktop.6 minas-desktop.6 ${CMAKE_INSTALL_MANDIR}/man6)
if(MINAS_DEBIAN)
  # As dh_strip does: the compiler's notes in .comment are of no use to a
  # player. (CPack's own stripping keeps them.)
  find_program(MINAS_OBJCOPY objcopy)
  if(MINAS_OBJCOPY)
    install(CODE "execute_process(COMMAND ${MINAS_OBJCOPY} --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MINAS_PROGRAM_DIR}/minas\" COMMAND_ERROR_IS_FATAL ANY)")
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME minas)
  configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog.in ${CMAKE_BINARY_DIR}/changelog.Debian @ONLY)
  minas_install_gzipped(${CMAKE_BINARY_DIR}/changelog.Debian changelog.Debian ${MINAS_DOC_DIR})
endif()
if(minas_gzipped)
  add_custom_target(minas_gzipped_files ALL DEPENDS ${minas_gzipped})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME minas)
set(CPACK_PACKAGE_VENDOR "The minas developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard minesweeper in the manner of DOS")
set(CPACK_PACKAGE_DESCRIPTION
    "minas is a minesweeper played from the keyboard, or with the mouse, in the
manner of the DOS games: a text-mode menu of 80 x 25 characters in code
page 437 with Spanish texts, and a board of 35 x 22 cells in 256 colours,
on which the cursor keys move, Space marks a cell and Enter uncovers it
(or the mouse's right and left buttons). A won game scores points from its
mines and its time, and the ten best results are kept. It runs in one
window that scales the 4:3 picture to any size or to full screen, and uses
no CPU while it waits for a key.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${MINAS_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MINAS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/minasgame/minas)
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
