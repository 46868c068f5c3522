# The shipped data: every file the game loads, valid and under its name; the level tools; every
# shipped level valid and completable; and the data regenerated from its sources byte for byte.
foreach(nom test_donnees test_outils_niveaux)
    add_executable(${nom} ${CMAKE_CURRENT_LIST_DIR}/${nom}.cpp)
    target_link_libraries(${nom} PRIVATE zelvik_niveaux zelvik_images zelvik_test_support
                                         GTest::gtest_main)
    gtest_discover_tests(${nom} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES ENVIRONMENT "ZELVIK_SOURCE=${PROJECT_SOURCE_DIR}"
                         DISCOVERY_TIMEOUT 60)
endforeach()

add_test(NAME donnees_niveaux_jouables
         COMMAND zelvik-niveaux-verifier "${PROJECT_SOURCE_DIR}/zelvdata/Niveaux.Dat")
set_tests_properties(donnees_niveaux_jouables PROPERTIES TIMEOUT 600)

add_test(NAME donnees_regenerees_identiques
         COMMAND "${CMAKE_CURRENT_LIST_DIR}/regenerer.sh" "${PROJECT_SOURCE_DIR}"
                 $<TARGET_FILE:zelvik-images> $<TARGET_FILE:zelvik-sons>
                 $<TARGET_FILE:zelvik-niveaux-compiler>)
set_tests_properties(donnees_regenerees_identiques PROPERTIES TIMEOUT 120)
