// The small pictures of the level list: the game's own cell pictures, the gifts and the player.
#include "editeur/miniature.h"

#include "ecrans/images_jeu.h"
#include "support/donnees.h"

#include <gtest/gtest.h>

namespace zelvik::editeur {
namespace {

using ecrans::test::CouleurCadeau;
using ecrans::test::CouleurCase;

constexpr QRgb CouleurJoueur = qRgb(10, 250, 10);
constexpr int Cote = 6;

// The middle pixel of a visible cell.
QRgb Milieu(const QImage& image, int x, int y) {
    return image.pixel(x * Cote + Cote / 2, y * Cote + Cote / 2) | 0xFF000000u;
}

TEST(Miniature, MontreLesCasesLesCadeauxEtLeDepart) {
    const ecrans::test::TDonneesJeu donnees;
    ecrans::TImagesCases cases;
    ASSERT_EQ(ecrans::ChargerImagesCases(cases, donnees.Base()), std::nullopt);
    ecrans::TBitmap cadeau;
    ASSERT_EQ(cadeau.Charger(ecrans::FichierCadeau, donnees.Base()), std::nullopt);
    std::array<QImage, NbTypesCase> opaques;
    for (std::size_t kind = 0; kind < cases.size(); ++kind) {
        opaques[kind] = cases[kind].Opaque();
    }
    const QImage joueur =
        ecrans::SansLeNoir(ecrans::test::Carre(CouleurJoueur, 0, 40, qRgb(0, 0, 0)));
    const TImagesMiniature images = ReduireImages(opaques, cadeau.Transparente(), joueur, Cote);

    TNiveau niveau =
        test::NiveauSimple(); // floor on row 2, door (10, 1), gift (6, 1), player (1, 1)
    niveau.Plan.Ecrire(4, 5, tcEchelle);
    niveau.Plan.Ecrire(7, 7, TTypeCase{15});
    niveau.Cadeaux[2] = {8, 1}; // not one of the level's gifts
    const QImage miniature = Miniature(niveau, images);
    ASSERT_EQ(miniature.size(), QSize(NbColonnesVisibles * Cote, NbLignesVisibles * Cote));

    struct TCas {
        const char* Quoi;
        int X, Y;
        QRgb Couleur;
    };
    const TCas cas[] = {
        {"vide", 0, 0, CouleurCase(tcVide)},
        {"sol", 0, 2, CouleurCase(tcMur)},
        {"porte", 10, 1, CouleurCase(tcPorteFer)},
        {"échelle", 4, 5, CouleurCase(tcEchelle)},
        {"dernière case", 19, 11, CouleurCase(tcVide)},
        {"case inconnue", 7, 7, qRgb(255, 0, 0)},
        {"cadeau", 6, 1, CouleurCadeau},
        {"cadeau en trop", 8, 1, CouleurCase(tcVide)},
        {"départ du joueur", 1, 1, CouleurJoueur},
    };
    for (const auto& [quoi, x, y, couleur] : cas) {
        SCOPED_TRACE(quoi);
        EXPECT_EQ(Milieu(miniature, x, y), couleur | 0xFF000000u);
    }
}

TEST(Miniature, SansImagesLesCasesRestentNoires) {
    const QImage miniature = Miniature(test::NiveauSimple(), ReduireImages({}, {}, {}, Cote));
    EXPECT_EQ(Milieu(miniature, 3, 3), qRgb(0, 0, 0));
}

} // namespace
} // namespace zelvik::editeur
