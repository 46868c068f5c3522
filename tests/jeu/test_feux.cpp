/*
 * Checks the fire rules on the shared Etat and Plan, comparing slots, counter, burning flags, cell
 * kinds and recorded drawing operations. A fire starts at age 0, opens its cell at age 3 and puts
 * the stored kind back at age 100, unless somebody in play stands in the hole, which keeps it at
 * age 99. Some tests call ignition and ageing directly; others go through a helper that ages,
 * ignites, then moves the player. Each test creates its TBancJeu before it draws a grid, and takes
 * the scripted draws and the screen record from it.
 */
#include "jeu/feux.h"

#include "jeu/etat.h"
#include "jeu/joueur.h"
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
using Operations = std::vector<std::string>;

// Empty cells over a wall floor in row 8, walls under it down to the ring.
void Sol() {
    // The fill comes first because it would erase walls written before it. A figure placed in row
    // 7 then has a burnable wall under him, and row 9 still carries him once row 8 has opened.
    RemplirTout(tcVide);
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = 8; y <= LigneMax; ++y) {
            Plan.Ecrire(x, y, tcMur);
        }
    }
}

void PlacerJoueur(int x, int y) {
    // Coordinates are kept in signed bytes, so ring positions such as -1 can be stored.
    Etat.JoueurX = static_cast<std::int8_t>(x);
    Etat.JoueurY = static_cast<std::int8_t>(y);
}

void PlacerEnnemi(int k, int x, int y) {
    Etat.EnnemiX[k] = static_cast<std::int8_t>(x);
    Etat.EnnemiY[k] = static_cast<std::int8_t>(y);
}

// The fire and player steps of a tick update, in their order.
void Tic() {
    // Ageing runs before ignition, so a fire lit in this tick still has age 0 when the tick ends.
    // It also runs before the move, so a cell that opens or closes now already counts for the
    // player's fall or footing.
    VieillirFeux();
    if (Etat.DemandeFeu) {
        BrulerSousJoueur();
    }
    // A request lasts one tick, whether or not it lit anything; a test that wants another attempt
    // must set it again.
    Etat.DemandeFeu = false;
    DeplacerJoueur();
}

// Counts the active flags themselves, so a test can notice NbFeux drifting away from the slots.
// Slots are numbered from 1.
int SlotsActifs() {
    int n = 0;
    for (int s = 1; s <= NbFeuxMax; ++s) {
        n += Etat.Feux[s].Actif;
    }
    return n;
}

// The player burns the wall under him, stays until it opens, falls in, holds the hole open past
// its 100th tick, jumps out, and the cell is rebuilt under his feet.
TEST(Feux, DeLAllumageALaReconstruction) {
    TBancJeu banc;
    Sol();
    PlacerJoueur(4, 7);
    // Concrete in row 9 is what stops the player in row 8 after he falls through the opened cell.
    Plan.Ecrire(4, 9, tcBeton);

    Etat.DemandeFeu = true;
    Tic();
    // Cells are 40 pixels wide and high, so cell (4, 8) is drawn at 4 * 40 = 160 and 8 * 40 = 320.
    EXPECT_EQ(banc.Ecran.Operations, Operations{"feu 160 320"});
    // The slot remembers the kind that was burnt, because the grid loses it when the hole opens
    // and the rebuilding needs it.
    EXPECT_EQ(Etat.Feux[1], (TFeu{true, 4, 8, tcMur, 0}));
    EXPECT_EQ(Etat.NbFeux, 1);
    EXPECT_TRUE(Etat.EnFeu(4, 8));

    for (int age = 1; age <= 2; ++age) {
        banc.Ecran.Effacer();
        Tic();
        EXPECT_EQ(Etat.Feux[1].Age, age);
        EXPECT_EQ(Plan(4, 8), tcMur) << "the burning cell still carries";
        EXPECT_TRUE(Etat.EnFeu(4, 8));
        EXPECT_EQ(Etat.JoueurY, 7);
        EXPECT_TRUE(banc.Ecran.Operations.empty());
    }

    banc.Ecran.Effacer();
    // The age goes from 2 to 3 and the wall becomes tcVide, whose value 3 ends the recorded
    // operation. The burning flag drops at the same moment, while the slot stays active until the
    // rebuilding.
    Tic();
    EXPECT_EQ(Etat.Feux[1].Age, 3);
    EXPECT_EQ(Plan(4, 8), tcVide);
    EXPECT_FALSE(Etat.EnFeu(4, 8));
    EXPECT_EQ(banc.Ecran.Operations, Operations{"case 160 320 3"});
    EXPECT_EQ(Etat.JoueurY, 8) << "the hole opens before the player's move";
    EXPECT_TRUE(Etat.JoueurTombe);

    banc.Ecran.Effacer();
    // Ages 4 to 99 take 96 ticks in which nothing may be drawn; the assertion stops at the first
    // age that is out of step.
    for (int age = 4; age <= 99; ++age) {
        Tic();
        ASSERT_EQ(Etat.Feux[1].Age, age);
    }
    EXPECT_TRUE(banc.Ecran.Operations.empty());
    EXPECT_EQ(Etat.JoueurY, 8) << "stands in the hole on the concrete below";

    for (int tic = 0; tic < 3; ++tic) {
        Tic();
        EXPECT_EQ(Etat.Feux[1].Age, 99) << "held open while the player is in it";
        EXPECT_EQ(Plan(4, 8), tcVide);
        EXPECT_TRUE(Etat.Feux[1].Actif);
    }
    EXPECT_TRUE(banc.Ecran.Operations.empty());

    // Ageing still finds the player in the hole at the start of this tick, so the age stays at 99;
    // only afterwards does he move up to row 7.
    Etat.Touche = DirHaut;
    Tic();
    EXPECT_EQ(Etat.JoueurY, 7) << "jumped out";
    Etat.Touche = DirAucune;
    // The hole is now free, so the age reaches 100 and the wall returns before the move. With the
    // opposite order the player would fall back into row 8.
    Tic();
    EXPECT_EQ(banc.Ecran.Operations, Operations{"case 160 320 0"});
    EXPECT_EQ(Plan(4, 8), tcMur);
    EXPECT_FALSE(Etat.Feux[1].Actif);
    EXPECT_EQ(Etat.NbFeux, 0);
    EXPECT_EQ(Etat.JoueurY, 7) << "stands on the rebuilt wall";
    EXPECT_FALSE(Etat.JoueurTombe);
}

TEST(Feux, UneEchelleBruleeRevientEchelle) {
    TBancJeu banc;
    Sol();
    Plan.Ecrire(6, 7, tcEchelle);
    Plan.Ecrire(6, 6, tcEchelle);
    PlacerJoueur(6, 6);
    BrulerSousJoueur();
    EXPECT_EQ(Plan(6, 7), tcEchelle) << "ignition keeps the kind";
    // The player is moved away from (6, 7), since standing there at the end would hold the hole
    // open.
    PlacerJoueur(0, 7);
    for (int tic = 1; tic <= 100; ++tic) {
        VieillirFeux();
        if (tic == 3) {
            EXPECT_EQ(Plan(6, 7), tcVide);
        }
    }
    EXPECT_EQ(Plan(6, 7), tcEchelle);
    // The three operations are the ignition, the opening with kind 3 (tcVide) and the rebuilding
    // with kind 4 (tcEchelle); a rebuilding that wrote a fixed wall would end in 0.
    EXPECT_EQ(banc.Ecran.Operations,
              (Operations{"feu 240 280", "case 240 280 3", "case 240 280 4"}));
}

struct CasFeuJoueur {
    const char* Nom;
    TTypeCase Dessous;
    int Ligne;      // the player's row; the cell below is burnt
    bool DejaEnFeu; // the cell below is already burning
    int Occupes;    // slots already in use
    // Added as 0 or 1 to Occupes to get the expected number of fires.
    bool Allume;
    friend void PrintTo(const CasFeuJoueur& c, std::ostream* os) { *os << c.Nom; }
};

class FeuDuJoueur : public testing::TestWithParam<CasFeuJoueur> {};

// Lights a fire from one prepared situation and checks that a refusal leaves slots, counter, cell
// and screen as they were. Row 11 is refused although a wall lies below, because row 12 belongs to
// the ring; from row 10 the fire goes into row 11, the last visible one.
TEST_P(FeuDuJoueur, Allumage) {
    const auto& cas = GetParam();
    TBancJeu banc;
    RemplirTout(tcVide);
    Plan.Ecrire(3, cas.Ligne + 1, cas.Dessous);
    Etat.EnFeu.Ecrire(3, cas.Ligne + 1, cas.DejaEnFeu);
    for (int s = 1; s <= cas.Occupes; ++s) {
        // The filler fires lie along row 0 in columns 0 to 19 at most, clear of the tested cell in
        // column 3.
        Etat.Feux[s] = {true, static_cast<std::int8_t>(s - 1), 0, tcMur, 0};
    }
    Etat.NbFeux = static_cast<std::uint8_t>(cas.Occupes);
    PlacerJoueur(3, cas.Ligne);

    BrulerSousJoueur();

    EXPECT_EQ(Etat.NbFeux, cas.Occupes + cas.Allume);
    EXPECT_EQ(SlotsActifs(), cas.Occupes + cas.Allume);
    // Holds for both outcomes: ignition alone never changes the kind, so the cell keeps carrying
    // until it opens.
    EXPECT_EQ(Plan(3, cas.Ligne + 1), cas.Dessous);
    if (cas.Allume) {
        // The fillers take slots 1 to Occupes, so the next free one follows them: with 19 in use
        // the new fire must be in slot 20.
        const int s = cas.Occupes + 1;
        EXPECT_EQ(Etat.Feux[s],
                  (TFeu{true, 3, static_cast<std::int8_t>(cas.Ligne + 1), cas.Dessous, 0}));
        EXPECT_TRUE(Etat.EnFeu(3, cas.Ligne + 1));
        EXPECT_EQ(banc.Ecran.Operations,
                  Operations{"feu 120 " + std::to_string(40 * (cas.Ligne + 1))});
    } else {
        EXPECT_TRUE(banc.Ecran.Operations.empty());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Regles, FeuDuJoueur, testing::Values(
    CasFeuJoueur{"Mur", tcMur, 5, false, 0, true},
    CasFeuJoueur{"Tourelle", tcTourelle, 5, false, 0, true},
    CasFeuJoueur{"Echelle", tcEchelle, 5, false, 0, true},
    CasFeuJoueur{"Corde", tcCorde, 5, false, 0, true},
    CasFeuJoueur{"Escalier", tcEscaDG, 5, false, 0, true},
    CasFeuJoueur{"Barre", tcBarreSus, 5, false, 0, true},
    CasFeuJoueur{"Vide", tcVide, 5, false, 0, false},
    CasFeuJoueur{"Eau", tcPlanDEau, 5, false, 0, false},
    CasFeuJoueur{"Porte", tcPorteFer, 5, false, 0, false},
    CasFeuJoueur{"DejaEnFeu", tcMur, 5, true, 0, false},
    CasFeuJoueur{"LigneDix", tcMur, 10, false, 0, true},
    CasFeuJoueur{"LigneOnzeVersLAnneau", tcMur, 11, false, 0, false},
    CasFeuJoueur{"DernierSlot", tcMur, 5, false, 19, true},
    CasFeuJoueur{"VingtSlotsPris", tcMur, 5, false, 20, false}
));
// clang-format on

TEST(Feux, PasDeSecondFeuNiDeFeuDansLeTrou) {
    TBancJeu banc;
    Sol();
    PlacerJoueur(2, 7);
    Etat.Touche = DirAucune;
    Etat.DemandeFeu = true;
    Tic();
    for (int tic = 1; tic <= 2; ++tic) {
        // Tic clears the request, so it is set again for each attempt. The cell is still a wall at
        // ages 1 and 2, and the burning flag is what refuses the second fire.
        Etat.DemandeFeu = true;
        Tic();
        EXPECT_EQ(Etat.NbFeux, 1);
    }
    Tic(); // the hole opens and the player falls in
    // Puts the player back above the open hole. The cell is empty by now and no longer flagged as
    // burning, so this refusal comes from its kind.
    PlacerJoueur(2, 7);
    Etat.JoueurTombe = false;
    BrulerSousJoueur();
    EXPECT_EQ(Etat.NbFeux, 1);
    EXPECT_EQ(banc.Ecran.Filtrer("feu").size(), 1u);
}

// Only the hole cell counts, and only the enemies that take part in the level.
struct CasOccupant {
    const char* Nom;
    int JoueurX, JoueurY;
    int NbEnnemis;
    int EnnemiX, EnnemiY; // enemy NbEnnemis, or enemy 3 when NbEnnemis is 2
    bool Retient;
    friend void PrintTo(const CasOccupant& c, std::ostream* os) { *os << c.Nom; }
};

class TrouOccupe : public testing::TestWithParam<CasOccupant> {};

// Starts one tick before the rebuilding, with the hole already open, so a single ageing call
// decides: a free hole goes from 99 to 100 and closes, an occupied one stays at 99.
TEST_P(TrouOccupe, AuCentiemeTic) {
    const auto& cas = GetParam();
    TBancJeu banc;
    Sol();
    Plan.Ecrire(5, 8, tcVide);
    // A window is stored rather than a wall, so the rebuilt cell must come from the slot; its kind
    // is the 1 that ends the expected operation.
    Etat.Feux[1] = {true, 5, 8, tcFenetre, 99};
    Etat.NbFeux = 1;
    Etat.NbEnnemis = static_cast<std::uint8_t>(cas.NbEnnemis);
    // Enemies that are not under test are parked at (0, 0), so none of them can hold the hole by
    // accident.
    for (int k = 1; k <= MaxEnnemis; ++k) {
        PlacerEnnemi(k, 0, 0);
    }
    // With two enemies in play it is the third that is put in the hole, which must not hold it.
    // With four, the last one is tested, so a loop that ends one too early fails.
    PlacerEnnemi(cas.NbEnnemis == 2 ? 3 : cas.NbEnnemis, cas.EnnemiX, cas.EnnemiY);
    PlacerJoueur(cas.JoueurX, cas.JoueurY);

    VieillirFeux();

    EXPECT_EQ(Etat.Feux[1].Actif, cas.Retient);
    EXPECT_EQ(Etat.Feux[1].Age, cas.Retient ? 99 : 100);
    EXPECT_EQ(Plan(5, 8), cas.Retient ? tcVide : tcFenetre);
    EXPECT_EQ(Etat.NbFeux, cas.Retient ? 1 : 0);
    EXPECT_EQ(banc.Ecran.Operations, cas.Retient ? Operations{} : Operations{"case 200 320 1"});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Regles, TrouOccupe, testing::Values(
    CasOccupant{"Libre", 1, 7, 1, 9, 7, false},
    CasOccupant{"Joueur", 5, 8, 1, 9, 7, true},
    CasOccupant{"JoueurAuDessus", 5, 7, 1, 9, 7, false},
    CasOccupant{"PremierEnnemi", 1, 7, 1, 5, 8, true},
    CasOccupant{"QuatriemeEnnemi", 1, 7, 4, 5, 8, true},
    CasOccupant{"EnnemiHorsDuJeu", 1, 7, 2, 5, 8, false},
    CasOccupant{"EnnemiACote", 1, 7, 1, 6, 8, false}
));
// clang-format on

TEST(Feux, VingtSlotsPuisUnLibereParLaReconstruction) {
    TBancJeu banc;
    Sol();
    Etat.NbEnnemis = 1;
    // The bound of an enemy's draw is this factor plus 3, hence the 4 expected below.
    Etat.FacteurDifficulte = 1;
    PlacerEnnemi(1, 0, 5);
    Plan.Ecrire(0, 6, tcMur);
    const auto bruler = [](int x) {
        PlacerJoueur(x, 7);
        BrulerSousJoueur();
    };
    bruler(0);
    // One extra ageing puts the first fire a tick ahead of the 19 that follow, so later it is
    // rebuilt alone.
    VieillirFeux();
    for (int x = 1; x < NbFeuxMax; ++x) {
        bruler(x);
    }
    EXPECT_EQ(Etat.NbFeux, 20);
    PlacerJoueur(1, 0);
    Plan.Ecrire(1, 1, tcMur);
    BrulerSousJoueur();
    EXPECT_EQ(Etat.NbFeux, 20) << "no free slot for the player";

    // The enemy at (0, 5) has a wall under him and the player two rows below in the same column,
    // so he passes the tests that come before the draw. The scripted 0 would light a fire if a
    // slot were free.
    PlacerJoueur(0, 7);
    banc.Hasard.Ajouter(0);
    BrulerSousEnnemi(1);
    EXPECT_EQ(banc.Hasard.Bornes, std::vector<std::uint32_t>{4}) << "the chance is still drawn";
    EXPECT_EQ(Etat.NbFeux, 20) << "no free slot for the enemy";

    // Moves the player out of column 0, where the first hole is about to close, and above the wall
    // at (1, 1) that he burns next.
    PlacerJoueur(1, 0);
    // 99 more calls bring the first fire from age 1 to 100, while the other 19 stop at 99 and keep
    // their slots.
    for (int tic = 2; tic <= 100; ++tic) {
        VieillirFeux();
    }
    EXPECT_EQ(Etat.NbFeux, 19) << "the oldest fire is rebuilt";
    EXPECT_FALSE(Etat.Feux[1].Actif);
    BrulerSousJoueur();
    EXPECT_EQ(Etat.NbFeux, 20);
    EXPECT_EQ(Etat.Feux[1], (TFeu{true, 1, 1, tcMur, 0})) << "the freed slot is taken";
}

TEST(Feux, LeSlotLePlusBasEstPrisEnPremier) {
    TBancJeu banc;
    Sol();
    PlacerJoueur(1, 7);
    BrulerSousJoueur();
    // Gives slot 1 a lead of one tick, so that it becomes free while slots 2 and 3 are still at
    // age 99.
    VieillirFeux();
    PlacerJoueur(2, 7);
    BrulerSousJoueur();
    PlacerJoueur(3, 7);
    BrulerSousJoueur();
    PlacerJoueur(10, 5);
    for (int tic = 2; tic <= 100; ++tic) {
        VieillirFeux();
    }
    ASSERT_FALSE(Etat.Feux[1].Actif);
    ASSERT_TRUE(Etat.Feux[2].Actif);
    ASSERT_TRUE(Etat.Feux[3].Actif);
    PlacerJoueur(7, 7);
    BrulerSousJoueur();
    EXPECT_EQ(Etat.Feux[1], (TFeu{true, 7, 8, tcMur, 0}));
    // A search that went on after the last slot used would have taken slot 4.
    EXPECT_FALSE(Etat.Feux[4].Actif);
    EXPECT_EQ(Etat.NbFeux, 3);
}

struct CasFeuEnnemi {
    const char* Nom;
    std::vector<std::string> Lignes; // drawn with its top left at column 4, the enemy's row
    int EnnemiY;
    int JoueurDx, JoueurDy; // the player relative to the enemy
    std::uint8_t Facteur;
    // An empty list means the enemy must be refused before chance is consulted.
    std::vector<std::uint32_t> Tirages; // scripted draws; their count is the count expected
    bool Allume;
    friend void PrintTo(const CasFeuEnnemi& c, std::ostream* os) { *os << c.Nom; }
};

class FeuDUnEnnemi : public testing::TestWithParam<CasFeuEnnemi> {};

// Checks the outcome and also whether a number was drawn, since a draw made or skipped at the
// wrong time would shift the later ones. A fire needs the player at most two columns away and two
// or three rows below, and blocks in the rows between them: with the player three rows down, both
// cells under the enemy must be filled.
TEST_P(FeuDUnEnnemi, TestsDansLOrdre) {
    const auto& cas = GetParam();
    TBancJeu banc;
    RemplirTout(tcVide);
    constexpr int Ex = 5;
    // The drawing starts one column left of the enemy, so the middle character of a row lies in
    // his column 5.
    Dessiner(cas.Lignes, Ex - 1, cas.EnnemiY);
    Etat.NbEnnemis = 2;
    Etat.FacteurDifficulte = cas.Facteur;
    // Enemy 1 is kept far away, so a function that ignored its argument would find nothing to
    // burn.
    PlacerEnnemi(1, 15, 0);
    PlacerEnnemi(2, Ex, cas.EnnemiY);
    PlacerJoueur(Ex + cas.JoueurDx, cas.EnnemiY + cas.JoueurDy);
    for (auto tirage : cas.Tirages) {
        banc.Hasard.Ajouter(tirage);
    }
    const auto avant = Plan(Ex, cas.EnnemiY + 1);

    BrulerSousEnnemi(2);

    // One bound for each scripted draw: factor 4 gives 7, factor 7 gives 10 and factor 1 gives 4.
    // A larger factor therefore makes the winning 0 rarer.
    const std::vector<std::uint32_t> bornes(cas.Tirages.size(), cas.Facteur + 3u);
    EXPECT_EQ(banc.Hasard.Bornes, bornes);
    EXPECT_EQ(Etat.NbFeux, cas.Allume ? 1 : 0);
    EXPECT_EQ(Etat.EnFeu(Ex, cas.EnnemiY + 1), cas.Allume);
    EXPECT_EQ(Plan(Ex, cas.EnnemiY + 1), avant);
    if (cas.Allume) {
        EXPECT_EQ(Etat.Feux[1],
                  (TFeu{true, Ex, static_cast<std::int8_t>(cas.EnnemiY + 1), avant, 0}));
        EXPECT_EQ(banc.Ecran.Operations,
                  Operations{"feu 200 " + std::to_string(40 * (cas.EnnemiY + 1))});
    } else {
        EXPECT_TRUE(banc.Ecran.Operations.empty());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Regles, FeuDUnEnnemi, testing::Values(
    CasFeuEnnemi{"UnMurDeuxLignesPlusBas", {"...", "###"}, 3, 0, 2, 4, {0}, true},
    CasFeuEnnemi{"TirageNonNul", {"...", "###"}, 3, 0, 2, 4, {6}, false},
    CasFeuEnnemi{"Facile", {"...", "###"}, 3, 0, 2, 7, {0}, true},
    CasFeuEnnemi{"Ardu", {"...", "###"}, 3, 0, 2, 1, {3}, false},
    CasFeuEnnemi{"Tourelle", {"...", ".T."}, 3, 0, 2, 4, {0}, true},
    CasFeuEnnemi{"DeuxColonnesAGauche", {"...", "###"}, 3, -2, 2, 4, {0}, true},
    CasFeuEnnemi{"DeuxColonnesADroite", {"...", "###"}, 3, 2, 2, 4, {0}, true},
    CasFeuEnnemi{"TroisColonnes", {"...", "###"}, 3, 3, 2, 4, {}, false},
    CasFeuEnnemi{"TroisColonnesAGauche", {"...", "###"}, 3, -3, 2, 4, {}, false},
    CasFeuEnnemi{"JoueurUneLigneDessous", {"...", "###"}, 3, 0, 1, 4, {}, false},
    CasFeuEnnemi{"JoueurQuatreLignesDessous", {"...", "###", "###", "###"}, 3, 0, 4, 4, {}, false},
    CasFeuEnnemi{"JoueurAuDessus", {"...", "###"}, 3, 0, -2, 4, {}, false},
    CasFeuEnnemi{"EchelleSousLEnnemi", {"...", ".H."}, 3, 0, 2, 4, {}, false},
    CasFeuEnnemi{"DeuxBlocs", {"...", ".B.", ".#."}, 3, 0, 3, 4, {0}, true},
    CasFeuEnnemi{"UnSeulBlocSurDeux", {"...", ".B.", "..."}, 3, 0, 3, 4, {}, false},
    CasFeuEnnemi{"BlocSousUnVide", {"...", "...", ".#."}, 3, 0, 3, 4, {}, false},
    CasFeuEnnemi{"LigneNeuf", {"...", "###"}, 9, 0, 2, 4, {0}, true},
    CasFeuEnnemi{"LigneDix", {"...", "###"}, 10, 0, 2, 4, {}, false}
));
// clang-format on

TEST(Feux, LaChanceEstTireeMemeSiLaCaseBruleDeja) {
    TBancJeu banc;
    RemplirTout(tcVide);
    Dessiner({"#"}, 5, 4);
    Etat.NbEnnemis = 1;
    Etat.FacteurDifficulte = 4;
    PlacerEnnemi(1, 5, 3);
    PlacerJoueur(5, 5);
    // Two zeros are scripted, both winning, so only the burning flag can prevent a second fire.
    banc.Hasard.Ajouter(0);
    banc.Hasard.Ajouter(0);
    BrulerSousEnnemi(1);
    BrulerSousEnnemi(1);
    EXPECT_EQ(banc.Hasard.Bornes, (std::vector<std::uint32_t>{7, 7}));
    EXPECT_EQ(Etat.NbFeux, 1);
    EXPECT_EQ(banc.Ecran.Filtrer("feu").size(), 1u);
}

} // namespace
} // namespace zelvik
