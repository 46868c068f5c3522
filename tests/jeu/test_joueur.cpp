/*
 * Checks one player step at a time: each case draws a small situation, calls DeplacerJoueur once
 * and compares position, target cell, fall flag and key in Etat. The step looks for a fall first
 * and reads the key only when the player is held or carried, so a falling player ignores it.
 * Longer sequences repeat the call without touching the state in between, to show how a held key
 * acts over several ticks.
 */
#include "jeu/joueur.h"

#include "jeu/etat.h"
#include "support/enregistreur.h"
#include "support/niveaux_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvik {
namespace {

using test::Dessiner;
using test::RemplirTout;
using test::TBancJeu;

// Every situation is drawn with its top left character at this cell of an otherwise empty grid;
// positions below are relative to it.
constexpr int X0 = 5;
constexpr int Y0 = 5;
// Lies far outside the grid, so a target that was written can't be mistaken for one left alone.
constexpr int PasDeCible = 99; // CibleX/CibleY before the call

struct CasPas {
    const char* Nom;
    std::vector<std::string> Lignes;
    int X, Y;
    std::uint8_t Touche;
    int AttenduX, AttenduY;
    // A refused step still records the cell it aimed at: walking right into a wall from (0, 0)
    // leaves the player there with target (1, 0). An unknown key targets the player's own cell.
    int CibleX, CibleY; // PasDeCible when the call must not touch the target
    bool Tombe;
    friend void PrintTo(const CasPas& c, std::ostream* os) { *os << c.Nom; }
};

class PasDuJoueur : public testing::TestWithParam<CasPas> {};

// Turns the relative case into grid cells and runs a single step. In LaDescenteLEmporte the player
// starts at (1, 1), which is cell (6, 6), on a stair that leads up to the left, with another stair
// below on the same side; he ends at (0, 2), cell (5, 7), so the way down wins.
TEST_P(PasDuJoueur, CaseAtteinte) {
    const auto& cas = GetParam();
    TBancJeu banc;
    RemplirTout(tcVide);
    Dessiner(cas.Lignes, X0, Y0);
    Etat.JoueurX = static_cast<std::int8_t>(X0 + cas.X);
    Etat.JoueurY = static_cast<std::int8_t>(Y0 + cas.Y);
    Etat.CibleX = Etat.CibleY = PasDeCible;
    // Starts from the opposite of the expected value, so the test fails if the step doesn't write
    // the flag, whether it should become true or false.
    Etat.JoueurTombe = !cas.Tombe;
    Etat.Touche = cas.Touche;

    DeplacerJoueur();

    EXPECT_EQ(Etat.JoueurX, X0 + cas.AttenduX);
    EXPECT_EQ(Etat.JoueurY, Y0 + cas.AttenduY);
    EXPECT_EQ(Etat.JoueurTombe, cas.Tombe);
    // Leaves the sentinel as it is and shifts real targets by the origin: a relative 2 becomes
    // column 7, while 99 must still read 99 and not 104.
    const auto cible = [](int relatif, int origine) {
        return relatif == PasDeCible ? PasDeCible : origine + relatif;
    };
    EXPECT_EQ(Etat.CibleX, cible(cas.CibleX, X0));
    EXPECT_EQ(Etat.CibleY, cible(cas.CibleY, Y0));
    EXPECT_EQ(Etat.Touche, cas.Touche) << "a step never clears the key";
    // The step changes only the state; drawing the player is not part of it.
    EXPECT_TRUE(banc.Ecran.Operations.empty());
}

// A row with N, N expects the target to be untouched, as in falls and when no key is held.
constexpr int N = PasDeCible;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Regles, PasDuJoueur, testing::Values(
    // The fall: no key is read, the cell below is not tested for blocking.
    CasPas{"ChuteSansAppui", {"...", "...", "###"}, 1, 0, DirGauche, 1, 1, N, N, true},
    CasPas{"ChuteDansUneTourelle", {".", "T", "#"}, 0, 0, DirHaut, 0, 1, N, N, true},
    CasPas{"ChuteDansUneEchelle", {".", "H", "."}, 0, 0, DirAucune, 0, 1, N, N, true},
    CasPas{"ChuteAuTraversDeLaPorte", {"D", ".", "#"}, 0, 0, DirDroite, 0, 1, N, N, true},
    CasPas{"LEchelleRetient", {"H", "."}, 0, 0, DirAucune, 0, 0, N, N, false},
    CasPas{"LaTourelleRetient", {".T.", "..."}, 1, 0, DirGauche, 0, 0, 0, 0, false},
    // No key: nothing at all, the target is left alone.
    CasPas{"SansTouche", {"...", "###"}, 1, 0, DirAucune, 1, 0, N, N, false},
    CasPas{"ToucheInconnue", {"...", "###"}, 1, 0, 7, 1, 0, 1, 0, false},
    // Walking and its refusals.
    CasPas{"MarcheAGauche", {"...", "###"}, 1, 0, DirGauche, 0, 0, 0, 0, false},
    CasPas{"MarcheADroite", {"...", "###"}, 1, 0, DirDroite, 2, 0, 2, 0, false},
    CasPas{"MurADroite", {".#", "##"}, 0, 0, DirDroite, 0, 0, 1, 0, false},
    CasPas{"FenetreAGauche", {"F.", "##"}, 1, 0, DirGauche, 1, 0, 0, 0, false},
    CasPas{"BasSurLeSol", {".", "#"}, 0, 0, DirBas, 0, 0, 0, 1, false},
    CasPas{"BasDansUnTrouPorteur", {"-", ".", "#"}, 0, 0, DirBas, 0, 1, 0, 1, false},
    CasPas{"DansLaPorte", {".D", "##"}, 0, 0, DirDroite, 1, 0, 1, 0, false},
    // Up: only from a climbable cell, and the jump from empty space.
    CasPas{"Saut", {".", ".", "#"}, 0, 1, DirHaut, 0, 0, 0, 0, false},
    CasPas{"SautSousUnMur", {"#", ".", "#"}, 0, 1, DirHaut, 0, 1, 0, 0, false},
    CasPas{"MonteeALEchelle", {"H", "H", "#"}, 0, 1, DirHaut, 0, 0, 0, 0, false},
    CasPas{"MonteeDeLaBarre", {".", "-"}, 0, 1, DirHaut, 0, 0, 0, 0, false},
    CasPas{"PasDeMonteeDeLaPorte", {".", "D", "#"}, 0, 1, DirHaut, 0, 1, 0, 1, false},
    CasPas{"PasDeMonteeDeLaTourelle", {".", "T"}, 0, 1, DirHaut, 0, 1, 0, 1, false},
    CasPas{"PasDeMonteeSurUnEscalier", {".", "/", "#"}, 0, 1, DirHaut, 0, 1, 0, 1, false},
    CasPas{"DescenteDUnEscalier", {"/", ".", "#"}, 0, 0, DirBas, 0, 1, 0, 1, false},
    // Staircases: up along them, down onto their top step.
    CasPas{"MonteeEscalierADroite", {"..", "/#", "##"}, 0, 1, DirDroite, 1, 0, 1, 0, false},
    CasPas{"MonteeEscalierAGauche", {"..", "#\\", "##"}, 1, 1, DirGauche, 0, 0, 0, 0, false},
    CasPas{"DescenteSurLaMarcheADroite", {"..", "#\\", "##"}, 0, 0, DirDroite, 1, 1, 1, 1, false},
    CasPas{"DescenteSurLaMarcheAGauche", {"..", "/#", "##"}, 1, 0, DirGauche, 0, 1, 0, 1, false},
    CasPas{"MarcheSousUnMurSansRepli", {".#", "/.", "##"}, 0, 1, DirDroite, 0, 1, 1, 0, false},
    CasPas{"LaDescenteLEmporte", {"..", ".\\", "/#", "##"}, 1, 1, DirGauche, 0, 2, 0, 2, false},
    CasPas{"PasDeDescenteDerriereUneCorde", {"|.", "/#", "##"}, 1, 0, DirGauche, 0, 0, 0, 0, false},
    // Water: swimming, and the way out onto a stair beside it.
    CasPas{"NageAGauche", {"~~", "##"}, 1, 0, DirGauche, 0, 0, 0, 0, false},
    CasPas{"NageVersLeBas", {"~", "~", "#"}, 0, 0, DirBas, 0, 1, 0, 1, false},
    CasPas{"SortieDeLEauAGauche", {"\\.", "#~", "##"}, 1, 1, DirGauche, 0, 0, 0, 0, false},
    CasPas{"SortieDeLEauADroite", {"./", "~#", "##"}, 0, 1, DirDroite, 1, 0, 1, 0, false},
    CasPas{"PasDeSortieSousUneCorde", {"\\|", "#~", "##"}, 1, 1, DirGauche, 1, 1, 0, 1, false},
    CasPas{"MonteeDeLEauALaCorde", {"\\|", "#~", "##"}, 1, 1, DirHaut, 1, 0, 1, 0, false},
    CasPas{"PasDeSortieSansEscalier", {"..", "#~", "##"}, 1, 1, DirGauche, 1, 1, 0, 1, false},
    CasPas{"NageHorsDeLEauSansBord", {"\\.", ".~", "##"}, 1, 1, DirGauche, 0, 1, 0, 1, false}
));
// clang-format on

// Sets up a level of empty cells on a floor in row 8 for the sequences below.
void SolEnLigne(int ligne) {
    RemplirTout(tcVide);
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        Plan.Ecrire(x, ligne, tcMur);
    }
}

// Starting in row 7 on the floor, up gives row 6, then row 7, then row 6 again. In the second step
// nothing carries the player, so the fall takes the whole step and the held key has to wait for
// the third.
TEST(DeplacerJoueur, LeSautRetombeQuelleQueSoitLaTouche) {
    TBancJeu banc;
    SolEnLigne(8);
    Etat.JoueurX = 4;
    Etat.JoueurY = 7;
    Etat.Touche = DirHaut;
    DeplacerJoueur();
    EXPECT_EQ(Etat.JoueurY, 6);
    EXPECT_FALSE(Etat.JoueurTombe);
    DeplacerJoueur();
    EXPECT_EQ(Etat.JoueurY, 7);
    EXPECT_TRUE(Etat.JoueurTombe);
    DeplacerJoueur();
    EXPECT_EQ(Etat.JoueurY, 6) << "up held: the next jump";
    EXPECT_FALSE(Etat.JoueurTombe);
}

TEST(DeplacerJoueur, GaucheTenueEnTombantAgitApresLArrivee) {
    TBancJeu banc;
    SolEnLigne(8);
    Etat.JoueurX = 10;
    Etat.JoueurY = 5;
    Etat.Touche = DirGauche;
    // The floor is in row 8, so the first two steps only fall, from row 5 to row 7, with the
    // column unchanged. The key takes effect in the step after the landing, never in the same one.
    const std::vector<std::pair<int, int>> attendu = {{10, 6}, {10, 7}, {9, 7}, {8, 7}};
    for (const auto& [x, y] : attendu) {
        DeplacerJoueur();
        EXPECT_EQ(Etat.JoueurX, x);
        EXPECT_EQ(Etat.JoueurY, y);
    }
}

// A turret blocks a walking player but doesn't carry one above it, so he drops into its cell. Once
// inside he is held there, which ends the fall.
TEST(DeplacerJoueur, TourelleAtteinteParLaChutePuisQuittee) {
    TBancJeu banc;
    RemplirTout(tcVide);
    Dessiner({"...", ".T.", "#.#", "###"}, X0, Y0);
    Etat.JoueurX = X0 + 1;
    Etat.JoueurY = Y0;
    Etat.Touche = DirHaut;
    DeplacerJoueur();
    EXPECT_EQ(Etat.JoueurY, Y0 + 1) << "falls into the turret";
    // Up is refused because a turret cell can't be climbed, even though the cell above is empty.
    DeplacerJoueur();
    EXPECT_EQ(Etat.JoueurY, Y0 + 1) << "held, and no way up";
    EXPECT_FALSE(Etat.JoueurTombe);
    // Down works because the cell below is empty; the walls beside it play no part in the step.
    Etat.Touche = DirBas;
    DeplacerJoueur();
    EXPECT_EQ(Etat.JoueurY, Y0 + 2);
}

} // namespace
} // namespace zelvik
