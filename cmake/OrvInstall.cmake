# Installing as a desktop program: the three programs and orvsets, the
# pristine program folder they copy into each user's own folder, menu
# entries, icons, the game's AppStream metadata and the manual pages.
# Installing and packaging take the finished build as it is (build first):
# a package test must never start a build of the whole tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS Orvgame Orvskin Orvfeed orvsets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ORV_SHIPPED_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvanta)
install(DIRECTORY ${ORV_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES
  ${PROJECT_SOURCE_DIR}/resources/desktop/org.orvanta.Orvgame.desktop
  ${PROJECT_SOURCE_DIR}/resources/desktop/org.orvanta.Orvskin.desktop
  ${PROJECT_SOURCE_DIR}/resources/desktop/org.orvanta.Orvfeed.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/org.orvanta.Orvgame.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/man/Orvgame.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES
  ${PROJECT_SOURCE_DIR}/resources/man/Orvskin.1
  ${PROJECT_SOURCE_DIR}/resources/man/Orvfeed.1
  ${PROJECT_SOURCE_DIR}/resources/man/orvsets.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# cpack -G DEB: the library packages (libcsv3 and libzip4 among them) come from dpkg-shlibdeps; what the
# programs load by name is listed here (Tahoma from fonts-wine, DejaVu Sans
# for the fonts it stands in for).
set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VENDOR "Orvanta")
set(CPACK_PACKAGE_CONTACT "Orvanta <orvanta@orvanta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quiz game with a question set editor, a skin editor and a feedback wizard")
set(CPACK_PACKAGE_DESCRIPTION "Orvanta asks fifteen multiple-choice questions of rising value with a timer,
three lifelines and a score record, and holds an editor for question sets.
Orvskin edits the look of the game screen; Orvfeed sends a bug report or feedback.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL is loaded at run time (dlopen), so the shared-library scan cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, fonts-wine, fonts-dejavu-core")
# Qt's own translations name the standard buttons in the programs' language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orvanta.example/product")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
