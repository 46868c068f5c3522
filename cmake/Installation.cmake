# Installs the game like a desktop game: the program, its data folder, a launcher that starts it
# in that folder, the menu entry, the icons, the level packs' file type and the AppStream
# description; and a Debian package.
include(GNUInstallDirs)

set(ZELVIK_ID "fr.zelvik.Zelvik")
# The type of a level pack file: a double-click on one plays it, the editor is offered beside.
set(ZELVIK_TYPE_RECUEIL "application/x-zelvik-recueil")
set(ZELVIK_DESTINATION_DONNEES "${CMAKE_INSTALL_DATADIR}/games/zelvik")
set(ZELVIK_DESTINATION_PROGRAMME "lib/games/zelvik")

install(TARGETS zelvik RUNTIME DESTINATION "${ZELVIK_DESTINATION_PROGRAMME}")
# The level editor goes beside the game, where « Essayer » looks for it, with a launcher and a
# menu entry of its own.
set(ZELVIK_AVEC_EDITEUR OFF)
if(TARGET zelvik-editeur)
    install(TARGETS zelvik-editeur RUNTIME DESTINATION "${ZELVIK_DESTINATION_PROGRAMME}")
    set(ZELVIK_AVEC_EDITEUR ON)
endif()
install(DIRECTORY "${PROJECT_SOURCE_DIR}/zelvdata/" DESTINATION "${ZELVIK_DESTINATION_DONNEES}/zelvdata")
configure_file("${PROJECT_SOURCE_DIR}/packaging/zelvik.mime.xml.in"
               "${PROJECT_BINARY_DIR}/installation/${ZELVIK_ID}.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/installation/${ZELVIK_ID}.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
install(FILES "${PROJECT_SOURCE_DIR}/docs/captures/jeu.png"
        DESTINATION "${ZELVIK_DESTINATION_DONNEES}/captures" OPTIONAL)

if(TARGET zelvik_icones)
    foreach(taille 32 128)
        install(FILES "${ZELVIK_ICONES_DOSSIER}/zelvik-${taille}.png"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps"
                RENAME "${ZELVIK_ID}.png")
    endforeach()
endif()

# The launcher, the menu entry and the description name the installed folders, which are only
# known for sure at install time (cmake --install --prefix, or a package's staging).
install(CODE "
    set(ZELVIK_ID \"${ZELVIK_ID}\")
    set(ZELVIK_TYPE_RECUEIL \"${ZELVIK_TYPE_RECUEIL}\")
    set(ZELVIK_SOURCES \"${PROJECT_SOURCE_DIR}/packaging\")
    set(ZELVIK_TRAVAIL \"${PROJECT_BINARY_DIR}/installation\")
    set(ZELVIK_DESTINATION_DONNEES \"${ZELVIK_DESTINATION_DONNEES}\")
    set(ZELVIK_DESTINATION_PROGRAMME \"${ZELVIK_DESTINATION_PROGRAMME}\")
    set(ZELVIK_DESTINATION_LANCEUR \"games\")
    set(ZELVIK_DESTINATION_PARTAGE \"${CMAKE_INSTALL_DATADIR}\")
    set(ZELVIK_AVEC_EDITEUR ${ZELVIK_AVEC_EDITEUR})
")
install(SCRIPT "${PROJECT_SOURCE_DIR}/cmake/InstallerLanceur.cmake")

set(CPACK_PACKAGE_NAME "zelvik")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Zelvik")
set(CPACK_PACKAGE_CONTACT "Zelvik <zelvik@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Jeu de plates-formes en 18 niveaux")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "zelvik")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are read at run time, and SDL and its mixer loaded by the program as it starts,
# so no library link names them.
# shared-mime-info registers the level packs' type from /usr/share/mime/packages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libsdl2-2.0-0, libsdl2-mixer-2.0-0, shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Jeu de plates-formes en 18 niveaux\n Ramassez les cadeaux et échappez à vos poursuivants : échelles,\n cordes, barres, escaliers, eau et feu.")
include(CPack)
