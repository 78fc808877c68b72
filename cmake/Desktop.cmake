# The game installed like a desktop game: the program, its menu entry, its icon in the
# hicolor theme and its AppStream description, where the freedesktop conventions put them
# under CMAKE_INSTALL_PREFIX (and DESTDIR); and the Debian package of all that (make
# package), made with CPack.
include(GNUInstallDirs)

# The name the desktop, the icon theme and the software centres know the game by. It names
# the menu entry, the icon and the description, so it must not change once shipped.
set(VELMORA_APP_ID "org.velmora.Velmora" CACHE STRING "reverse-DNS identifier of the desktop application")
set(VELMORA_HOMEPAGE "" CACHE STRING "the game's web address, named in its description and package")
set(VELMORA_SCREENSHOTS_URL "https://velmora.invalid/docs" CACHE STRING
    "web address of the published docs/ folder, whose pictures are the software centres' screenshots")
# The day PROJECT_VERSION was released: the two move together. The second form is the
# package changelog's.
set(VELMORA_RELEASE_DATE "2026-12-30")
set(VELMORA_RELEASE_DAY "Wed, 30 Dec 2026 12:00:00 +0000")
set(VELMORA_PROGRAM velmora)
# Every size the hicolor theme has a folder for, up to the 512 of a software centre.
set(VELMORA_ICON_SIZES 16 22 24 32 48 64 128 256 512)

set(velmora_out ${CMAKE_BINARY_DIR}/desktop)
if(VELMORA_HOMEPAGE)
  set(VELMORA_METAINFO_URL "  <url type=\"homepage\">${VELMORA_HOMEPAGE}</url>")
else()
  set(VELMORA_METAINFO_URL "")
endif()
configure_file(packaging/velmora.desktop.in ${velmora_out}/${VELMORA_APP_ID}.desktop @ONLY)
configure_file(packaging/velmora.metainfo.xml.in ${velmora_out}/${VELMORA_APP_ID}.metainfo.xml @ONLY)

set(velmora_icons)
foreach(size ${VELMORA_ICON_SIZES})
  set(icon ${velmora_out}/icons/${size}/${VELMORA_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${velmora_out}/icons/${size}
                     COMMAND velmora_export_icon ${size} ${icon}
                     DEPENDS velmora_export_icon
                     COMMENT "Painting the ${size} x ${size} icon")
  list(APPEND velmora_icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(velmora_icons ALL DEPENDS ${velmora_icons})

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${velmora_out}/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${velmora_out}/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package. Its dependencies are what dpkg-shlibdeps finds the program linked
# against, and what it loads by other means: SDL_mixer, opened at the first sound, and the
# DejaVu fonts it reads from VELMORA_FONT_DIR.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(velmora_contact "Velmora developers <developers@velmora.invalid>")
set(CPACK_PACKAGE_CONTACT "${velmora_contact}" CACHE STRING
    "the package's maintainer, name and e-mail address")
# Builds configured before the default had an address keep the old default in their cache;
# a maintainer without an address is a package Debian's tools refuse.
if(CPACK_PACKAGE_CONTACT STREQUAL "Velmora developers")
  set(CPACK_PACKAGE_CONTACT "${velmora_contact}" CACHE STRING
      "the package's maintainer, name and e-mail address" FORCE)
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wheel-and-word game in Brazilian Portuguese")
# CPack makes the summary the package's synopsis and folds this into its long description.
set(CPACK_PACKAGE_DESCRIPTION "One or two players spin a prize wheel and pick letters on an
on-screen keyboard to uncover up to three hidden words of a category; the
wheel's value pays every letter found. Play round after round alone, or five
rounds against a friend, and save the best score to the local scoreboard.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, fonts-dejavu-core")
if(VELMORA_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELMORA_HOMEPAGE})
endif()
# What Debian asks of every package, and of a source install as well: the copyright, the
# changelog and the manual page, compressed as Debian compresses them (no time stamp, so
# that two builds give the same bytes). Lintian's overrides say why a tag does not apply.
set(velmora_docs)
configure_file(packaging/copyright.in ${velmora_out}/doc/copyright @ONLY)
configure_file(packaging/changelog.in ${velmora_out}/doc/changelog @ONLY)
configure_file(packaging/velmora.6.in ${velmora_out}/doc/velmora.6 @ONLY)
foreach(doc changelog velmora.6)
  add_custom_command(OUTPUT ${velmora_out}/doc/${doc}.gz
                     COMMAND gzip -9nf -k ${velmora_out}/doc/${doc}
                     DEPENDS ${velmora_out}/doc/${doc}
                     COMMENT "Compressing ${doc}")
  list(APPEND velmora_docs ${velmora_out}/doc/${doc}.gz)
endforeach()
add_custom_target(velmora_docs ALL DEPENDS ${velmora_docs})
install(FILES ${velmora_out}/doc/copyright ${velmora_out}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VELMORA_PROGRAM})
install(FILES ${velmora_out}/doc/velmora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${VELMORA_PROGRAM})

include(CPack)
