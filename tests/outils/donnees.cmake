# The shipped data: every file the game loads, valid and under its name; the level tools; every
# shipped level valid and completable; and the data regenerated from its sources byte for byte.
foreach(nom test_donnees test_outils_niveaux)
    zelvik_test_outil(${nom} zelvik_niveaux zelvik_images)
endforeach()

add_test(NAME donnees_niveaux_jouables
         COMMAND zelvik-niveaux-verifier "${PROJECT_SOURCE_DIR}/zelvdata/Niveaux.Dat")
set_tests_properties(donnees_niveaux_jouables PROPERTIES TIMEOUT 600 COST 40)

# The gentle pack's levels are small: the solver proves all 18 in seconds.
add_test(NAME donnees_decouverte_jouable
         COMMAND zelvik-niveaux-verifier "${PROJECT_SOURCE_DIR}/zelvdata/Decouverte.zelvik")
set_tests_properties(donnees_decouverte_jouable PROPERTIES TIMEOUT 120 COST 2)

add_test(NAME donnees_regenerees_identiques
         COMMAND "${CMAKE_CURRENT_LIST_DIR}/regenerer.sh" "${PROJECT_SOURCE_DIR}"
                 $<TARGET_FILE:zelvik-images> $<TARGET_FILE:zelvik-sons>
                 $<TARGET_FILE:zelvik-niveaux-compiler>)
set_tests_properties(donnees_regenerees_identiques PROPERTIES TIMEOUT 120)
