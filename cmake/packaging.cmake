# Installation:
#
#   cmake --install build [--prefix DIR]   the programs in bin/, the desktop
#                                          entry, AppStream metadata, icons,
#                                          manual pages and licence
#
# The Debian package is built from debian/ with dpkg-buildpackage, which
# installs through this file (tools/package_check.sh builds and checks it).
include(GNUInstallDirs)

set(MINAS_APP_ID io.github.minasgame.minas)
option(MINAS_LICENSE_FILES "Install COPYING and LICENSE (a Debian package has debian/copyright instead)" ON)

# The game itself. The desktop entry runs minas-desktop, which starts the
# game in a directory of its own, since the game keeps MINAS.DAT in the
# directory it starts in.
install(TARGETS minas RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/data/minas-desktop DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/${MINAS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${MINAS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/minas.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
foreach(icon scalable/apps/minas.svg symbolic/apps/minas-symbolic.svg)
  get_filename_component(folder ${icon} DIRECTORY)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${folder})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/minas.6 ${CMAKE_SOURCE_DIR}/data/minas-desktop.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(MINAS_LICENSE_FILES)
  install(FILES ${CMAKE_SOURCE_DIR}/COPYING ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
