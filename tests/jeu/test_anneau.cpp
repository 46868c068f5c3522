// Figures that a level lets stray into the ring around the visible area: they may reach a ring
// cell, never go past it, and never light a fire there.
#include "jeu/ennemis.h"
#include "jeu/etat.h"
#include "jeu/feux.h"
#include "jeu/hasard.h"
#include "jeu/joueur.h"
#include "support/enregistreur.h"
#include "support/niveaux_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelvik {
namespace {

using test::RemplirTout;
using test::TBancJeu;

struct CasSortie {
    const char* Nom;
    TTypeCase Fond; // every stored cell, ring included
    int X, Y;
    std::uint8_t Touche;
    std::vector<TPosition> Parcours; // the player's cell after each tick
};

// clang-format off
const CasSortie Sorties[] = {
    {"AGaucheParLaColonne0", tcBarreSus, 0, 5, DirGauche, {{-1, 5}, {-1, 5}, {-1, 5}}},
    {"ADroiteParLaColonne19", tcBarreSus, 19, 5, DirDroite, {{20, 5}, {20, 5}}},
    {"EnHautParLaLigne0", tcEchelle, 4, 0, DirHaut, {{4, -1}, {4, -1}}},
    {"EnBasParLaLigne11", tcEchelle, 4, 11, DirBas, {{4, 12}, {4, 12}}},
    {"ChuteParLaLigne11", tcVide, 4, 10, DirAucune, {{4, 11}, {4, 12}, {4, 12}}},
    {"SautDepuisLAnneauDuBas", tcVide, 4, 12, DirHaut, {{4, 11}, {4, 12}, {4, 11}}},
    {"DansLeCoin", tcCorde, 0, 0, DirGauche, {{-1, 0}, {-1, 0}}},
};
// clang-format on

TEST(Anneau, LeJoueurAtteintLAnneauSansLeDepasser) {
    for (const auto& cas : Sorties) {
        SCOPED_TRACE(cas.Nom);
        TBancJeu banc;
        RemplirTout(cas.Fond);
        const TGrilleCases grille = Plan;
        Etat.JoueurX = static_cast<std::int8_t>(cas.X);
        Etat.JoueurY = static_cast<std::int8_t>(cas.Y);
        Etat.Touche = cas.Touche;
        for (const auto attendu : cas.Parcours) {
            DeplacerJoueur();
            EXPECT_EQ(Etat.JoueurX, attendu.X);
            EXPECT_EQ(Etat.JoueurY, attendu.Y);
        }
        EXPECT_EQ(Plan, grille);
    }
}

// With everything empty, a ring cell's neighbour beyond the grid reads as a wall: it stops the
// enemy's steps and carries it.
TEST(Anneau, LEnnemiNeListeRienAuDela) {
    TBancJeu banc;
    RemplirTout(tcVide);
    Etat.NbEnnemis = 1;
    Etat.Strategie[1] = StrChasseur;
    Etat.FacteurDifficulte = 4;
    Etat.EnnemiX[1] = 20;
    Etat.EnnemiY[1] = 12;
    Etat.JoueurX = 0;
    Etat.JoueurY = 0;
    banc.Hasard.Ajouter(0);
    DeplacerEnnemi(1);
    EXPECT_FALSE(Etat.EnnemiTombe[1]);
    ASSERT_EQ(Etat.NbChoix, 3);
    EXPECT_EQ(Etat.Choix[0], (TChoix{DirAucune, 20, 12}));
    EXPECT_EQ(Etat.Choix[1], (TChoix{DirGauche, 19, 12}));
    EXPECT_EQ(Etat.Choix[2], (TChoix{DirHaut, 20, 11}));
}

// Random keys and random enemy moves on a grid of climbable, holding cells: nobody ever leaves
// the stored grid.
TEST(Anneau, PromenadeAuHasard) {
    TBancJeu banc;
    THasardGraine graine(2024);
    ChoisirHasard(&graine);
    for (const TTypeCase fond : {tcVide, tcEchelle, tcPlanDEau}) {
        RemplirTout(fond);
        Etat.NbEnnemis = 4;
        Etat.FacteurDifficulte = 7;
        for (int k = 1; k <= 4; ++k) {
            Etat.Strategie[k] = static_cast<std::uint8_t>(k - 1);
            Etat.EnnemiX[k] = static_cast<std::int8_t>(4 * k);
            Etat.EnnemiY[k] = 6;
        }
        Etat.JoueurX = 10;
        Etat.JoueurY = 6;
        const TGrilleCases grille = Plan;
        for (int tic = 0; tic < 5000; ++tic) {
            Etat.Cycle = static_cast<std::uint8_t>(tic % 100);
            Etat.Touche = static_cast<std::uint8_t>(graine.Tirer(5));
            DeplacerJoueur();
            ASSERT_TRUE(EstStockee(Etat.JoueurX, Etat.JoueurY))
                << Etat.JoueurX << "," << Etat.JoueurY;
            for (std::uint8_t k = 1; k <= 4; ++k) {
                DeplacerEnnemi(k);
                ASSERT_TRUE(EstStockee(Etat.EnnemiX[k], Etat.EnnemiY[k]));
            }
        }
        EXPECT_EQ(Plan, grille);
    }
}

TEST(Anneau, PasDeFeuDansLAnneau) {
    TBancJeu banc;
    RemplirTout(tcMur);
    Plan.Ecrire(-1, 5, tcVide);
    Etat.JoueurX = -1;
    Etat.JoueurY = 5;
    BrulerSousJoueur();
    EXPECT_EQ(Etat.NbFeux, 0);

    Etat.JoueurX = 3;
    Etat.JoueurY = -1;
    BrulerSousJoueur();
    EXPECT_EQ(Etat.NbFeux, 1) << "from the top ring row the cell below is visible";
    EXPECT_EQ(Etat.Feux[1], (TFeu{true, 3, 0, tcMur, 0}));

    Etat.NbEnnemis = 1;
    Etat.FacteurDifficulte = 1;
    Etat.EnnemiX[1] = 20;
    Etat.EnnemiY[1] = 3;
    Etat.JoueurX = 19;
    Etat.JoueurY = 5;
    banc.Hasard.Ajouter(0);
    BrulerSousEnnemi(1);
    EXPECT_EQ(banc.Hasard.Bornes, std::vector<std::uint32_t>{4}) << "the chance is still drawn";
    EXPECT_EQ(Etat.NbFeux, 1);

    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            if (!EstVisible(x, y)) {
                EXPECT_FALSE(Etat.EnFeu(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(banc.Ecran.Operations, std::vector<std::string>{"feu 120 0"});
}

} // namespace
} // namespace zelvik
