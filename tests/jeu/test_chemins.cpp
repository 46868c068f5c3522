/*
 * Checks how the game's backslashed names resolve under a base folder: existing files match
 * whatever the case, and names that are not plain give an empty path. Each test works in its own
 * temporary folder.
 */
#include "jeu/chemins.h"

#include "support/niveaux_test.h"

#include <gtest/gtest.h>

namespace zelvik {
namespace {

using test::TDossierTemp;

TEST(Chemins, LesDeuxCassesAtteignentLeMemeDossier) {
    TDossierTemp d;
    d.Ecrire("zelvdata/mur.bmp", "m");
    d.Ecrire("zelvdata/Niveaux.Dat", "n");
    EXPECT_EQ(ResoudreChemin("zelvdata\\mur.bmp", d.Chemin()), d.Chemin() / "zelvdata/mur.bmp");
    EXPECT_EQ(ResoudreChemin("ZelvData\\Niveaux.Dat", d.Chemin()),
              d.Chemin() / "zelvdata/Niveaux.Dat");
    EXPECT_EQ(ResoudreChemin("ZELVDATA\\MUR.BMP", d.Chemin()), d.Chemin() / "zelvdata/mur.bmp");
}

// The folder is absent too, so no part of the name has anything to match.
TEST(Chemins, NomAbsentGardeSonOrthographe) {
    TDossierTemp d;
    EXPECT_EQ(ResoudreChemin("zelvdata\\zelvIV7.bmp", d.Chemin()),
              d.Chemin() / "zelvdata" / "zelvIV7.bmp");
}

// Only the game's own plain names are followed: nothing can lead outside the base folder.
TEST(Chemins, SeulsLesNomsSimplesSontSuivis) {
    TDossierTemp d;
    // With this file present, the doubled separator is refused for its form, not for want of a
    // file.
    d.Ecrire("zelvdata/mur.bmp", "m");
    for (const char* nom : {"..\\etc\\passwd", "zelvdata\\..\\..\\x", "/etc/passwd",
                            "zelvdata\\\\mur.bmp", "zelvdata/../mur.bmp", ".\\zelvdata"}) {
        EXPECT_EQ(ResoudreChemin(nom, d.Chemin()), std::filesystem::path()) << nom;
    }
}

} // namespace
} // namespace zelvik
