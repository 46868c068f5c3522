# Run at install time: writes the launcher, the menu entry and the AppStream file with the
# folders of this installation.
set(racine "${CMAKE_INSTALL_PREFIX}")
set(ZELVIK_DOSSIER_DONNEES "${racine}/${ZELVIK_DESTINATION_DONNEES}")
set(ZELVIK_EXECUTABLE "${racine}/${ZELVIK_DESTINATION_PROGRAMME}/zelvik")
set(ZELVIK_LANCEUR "${racine}/${ZELVIK_DESTINATION_LANCEUR}/zelvik")

file(MAKE_DIRECTORY "${ZELVIK_TRAVAIL}")
configure_file("${ZELVIK_SOURCES}/zelvik.sh.in" "${ZELVIK_TRAVAIL}/zelvik" @ONLY)
configure_file("${ZELVIK_SOURCES}/zelvik.desktop.in" "${ZELVIK_TRAVAIL}/${ZELVIK_ID}.desktop" @ONLY)
configure_file("${ZELVIK_SOURCES}/zelvik.metainfo.xml.in"
               "${ZELVIK_TRAVAIL}/${ZELVIK_ID}.metainfo.xml" @ONLY)

file(INSTALL "${ZELVIK_TRAVAIL}/zelvik" DESTINATION "${racine}/${ZELVIK_DESTINATION_LANCEUR}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                      WORLD_EXECUTE)
file(INSTALL "${ZELVIK_TRAVAIL}/${ZELVIK_ID}.desktop"
     DESTINATION "${racine}/${ZELVIK_DESTINATION_PARTAGE}/applications")
file(INSTALL "${ZELVIK_TRAVAIL}/${ZELVIK_ID}.metainfo.xml"
     DESTINATION "${racine}/${ZELVIK_DESTINATION_PARTAGE}/metainfo")
