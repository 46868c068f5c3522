# Run at install time: writes the launchers, the menu entries and the AppStream file with the
# folders of this installation.
set(racine "${CMAKE_INSTALL_PREFIX}")
set(ZELVIK_DOSSIER_DONNEES "${racine}/${ZELVIK_DESTINATION_DONNEES}")
set(ZELVIK_EXECUTABLE "${racine}/${ZELVIK_DESTINATION_PROGRAMME}/zelvik")
set(ZELVIK_LANCEUR "${racine}/${ZELVIK_DESTINATION_LANCEUR}/zelvik")
set(ZELVIK_EXECUTABLE_EDITEUR "${racine}/${ZELVIK_DESTINATION_PROGRAMME}/zelvik-editeur")
set(ZELVIK_LANCEUR_EDITEUR "${racine}/${ZELVIK_DESTINATION_LANCEUR}/zelvik-editeur")
set(ZELVIK_ID_EDITEUR "${ZELVIK_ID}.Editeur")
set(permissions_programme OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                          WORLD_EXECUTE)

# The game's description names the editor when it is installed with it.
set(ZELVIK_DESCRIPTION_EDITEUR "")
set(ZELVIK_LANCABLE_EDITEUR "")
set(ZELVIK_BINAIRE_EDITEUR "")
if(ZELVIK_AVEC_EDITEUR)
    set(ZELVIK_DESCRIPTION_EDITEUR "
    <p>
      L'Éditeur de niveaux Zelvik, installé avec le jeu, dessine vos propres niveaux avec les
      images du jeu, les vérifie, cherche un chemin jusqu'à la porte et les fait essayer au jeu
      lui-même.
    </p>")
    set(ZELVIK_LANCABLE_EDITEUR "
  <launchable type=\"desktop-id\">${ZELVIK_ID_EDITEUR}.desktop</launchable>")
    set(ZELVIK_BINAIRE_EDITEUR "
    <binary>zelvik-editeur</binary>")
endif()

file(MAKE_DIRECTORY "${ZELVIK_TRAVAIL}")
configure_file("${ZELVIK_SOURCES}/zelvik.sh.in" "${ZELVIK_TRAVAIL}/zelvik" @ONLY)
configure_file("${ZELVIK_SOURCES}/zelvik.desktop.in" "${ZELVIK_TRAVAIL}/${ZELVIK_ID}.desktop" @ONLY)
configure_file("${ZELVIK_SOURCES}/zelvik.metainfo.xml.in"
               "${ZELVIK_TRAVAIL}/${ZELVIK_ID}.metainfo.xml" @ONLY)

file(INSTALL "${ZELVIK_TRAVAIL}/zelvik" DESTINATION "${racine}/${ZELVIK_DESTINATION_LANCEUR}"
     FILE_PERMISSIONS ${permissions_programme})
file(INSTALL "${ZELVIK_TRAVAIL}/${ZELVIK_ID}.desktop"
     DESTINATION "${racine}/${ZELVIK_DESTINATION_PARTAGE}/applications")
file(INSTALL "${ZELVIK_TRAVAIL}/${ZELVIK_ID}.metainfo.xml"
     DESTINATION "${racine}/${ZELVIK_DESTINATION_PARTAGE}/metainfo")

if(ZELVIK_AVEC_EDITEUR)
    configure_file("${ZELVIK_SOURCES}/zelvik-editeur.sh.in" "${ZELVIK_TRAVAIL}/zelvik-editeur" @ONLY)
    configure_file("${ZELVIK_SOURCES}/zelvik-editeur.desktop.in"
                   "${ZELVIK_TRAVAIL}/${ZELVIK_ID_EDITEUR}.desktop" @ONLY)
    file(INSTALL "${ZELVIK_TRAVAIL}/zelvik-editeur"
         DESTINATION "${racine}/${ZELVIK_DESTINATION_LANCEUR}" FILE_PERMISSIONS ${permissions_programme})
    file(INSTALL "${ZELVIK_TRAVAIL}/${ZELVIK_ID_EDITEUR}.desktop"
         DESTINATION "${racine}/${ZELVIK_DESTINATION_PARTAGE}/applications")
endif()
