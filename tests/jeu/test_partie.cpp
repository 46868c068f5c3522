/*
 * Drives the game logic through NouveauJeu, HorlogeTimer and DemarrerNiveau, and checks the screen
 * operations they emit as well as the global Etat they leave behind. The test bench records each
 * screen operation as a line of text and feeds the game scripted random draws, so a tick can be
 * compared exactly. A test builds a level from a text picture, installs it in Etat, starts the
 * game and then runs ticks one by one. Draws must be queued before the call that consumes them and
 * in the order it asks for them. Leftover draws fail the test, so a change in how many draws the
 * game makes shows up here as well.
 */
#include "jeu/partie.h"

#include "jeu/etat.h"
#include "support/enregistreur.h"
#include "support/niveaux_test.h"
#include "tools/plan_texte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zelvik {
namespace {

using test::TBancJeu;
using Operations = std::vector<std::string>;

// As recorded by the bench: the box kind, then its text. It is expected when a level restarts or
// follows another, and not when a new game starts.
constexpr const char* Pret = "message Avertissement Etes-vous prêt ?";
// Movement draws are asked with bound 500, which LesAdversairesBougentTousAvantDeBruler checks, so
// 0 and 499 are the two ends of the range.
constexpr std::uint32_t Rester = 0;    // a weighted draw that keeps an enemy on its cell
constexpr std::uint32_t Dernier = 499; // a weighted draw that takes the last candidate

// Walled niches in which enemies have nowhere to go and so draw nothing.
constexpr TPosition Niches[MaxEnnemis] = {{1, 5}, {4, 5}, {7, 5}, {10, 5}};

// The visible area: the player's corridor in row 1, a second corridor in row 3, the niches in
// row 5, walls everywhere else.
std::vector<std::string> Decor(const std::string& ligne1,
                               const std::string& ligne3 = "####################") {
    // Rows that are not replaced below stay solid wall, 20 columns wide.
    std::vector<std::string> lignes(NbLignesVisibles, "####################");
    lignes[1] = ligne1;
    lignes[3] = ligne3;
    // The openings at columns 1, 4, 7 and 10 must match Niches. An enemy whose niche is not open
    // here, or has a second open cell beside it, could start asking for draws that no test has
    // queued.
    lignes[5] = "#.##.##.##.#########";
    return lignes;
}

// Columns 1 to 18 are open, with a wall at each end.
const std::string Couloir = "#..................#";

// Tests fill this by position as player, enemies, gifts, so the order of the fields matters.
struct TFigures {
    TPosition Joueur{1, 1};
    std::vector<TPosition> Ennemis; // the others wait in the niches
    // The default gift sits inside the walls, out of the player's reach. At least one gift then
    // stays untaken, and the door does not open by accident in tests about something else.
    std::vector<TPosition> Cadeaux{{10, 8}};
};

// Turns a text picture and a set of figures into a level record. The lists are counted from 0 and
// the record's arrays from 1, hence the shifts by one below.
TNiveau FaireNiveau(const std::vector<std::string>& lignes, const TFigures& figures) {
    TNiveau niveau{};
    // Cells that the picture does not cover, outside the visible area, must be wall too. Otherwise
    // they would keep the value left by the zero initialisation.
    niveau.Plan.Octets.fill(tcMur);
    const auto erreur = RemplirPlan(niveau.Plan, lignes, 0, 0);
    // A malformed picture fails the test with the parser's reason, but the function still returns
    // a level because EXPECT does not stop it.
    EXPECT_FALSE(erreur) << *erreur;
    niveau.DepartJoueur = figures.Joueur;
    for (int i = 1; i <= MaxEnnemis; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        // An enemy without a given start goes to the niche of its own rank. With one start given,
        // enemy 2 has k = 1 and lands on (4, 5).
        niveau.DepartEnnemis[i] = k < figures.Ennemis.size() ? figures.Ennemis[k] : Niches[k];
    }
    niveau.NbCadeaux = static_cast<std::uint8_t>(figures.Cadeaux.size());
    for (std::size_t j = 0; j < figures.Cadeaux.size(); ++j) {
        niveau.Cadeaux[static_cast<int>(j) + 1] = figures.Cadeaux[j];
    }
    return niveau;
}

// Builds the expected text of an operation with two coordinates. These are pixels, at 40 per cell,
// so cell (1, 2) gives "case 40 80" once the prefix is "case".
std::string Ligne(const char* debut, int a, int b) {
    return std::string(debut) + " " + std::to_string(a) + " " + std::to_string(b);
}

// The operations that a player hears or reads, with the counters of lives and levels.
Operations Annonces(const Operations& operations) {
    Operations resultat;
    for (const auto& op : operations) {
        // The gift counter "nombre cadeaux" is left out on purpose of the listed prefixes, so
        // taking a gift shows up here only by its sound.
        if (op.starts_with("son ") || op.starts_with("message ") || op == "fermer" ||
            op.starts_with("nombre vies") || op.starts_with("nombre niveau")) {
            resultat.push_back(op);
        }
    }
    return resultat;
}

// Gives the index of the first match, or the size of the list when there is none. Comparing with
// std::ssize therefore tests for presence, and an EXPECT_LT against a later operation that was
// found fails both when the operation is missing and when it comes too late.
std::ptrdiff_t Position(const Operations& operations, const std::string& op) {
    return std::find(operations.begin(), operations.end(), op) - operations.begin();
}

class Partie : public testing::Test {
  protected:
    // Ecran holds the recorded operations. Hasard replays the queued draws in order and keeps the
    // bound asked for by each one in Bornes.
    TBancJeu banc;

    // Every level of the table is this one, each marked by one concrete cell of its own.
    void Installer(const TNiveau& niveau, int nbEnnemis = 1) {
        for (int i = 1; i <= NbNiveaux; ++i) {
            Etat.Niveaux[i] = niveau;
            // The levels are otherwise identical, so without this mark comparing NiveauActuel with
            // a record could not tell which level was loaded. Level 3, for example, has its mark
            // at (3, 10).
            Etat.Niveaux[i].Plan.Ecrire(i, 10, tcBeton);
        }
        // NouveauJeu refuses to start without this flag or with a number of enemies out of range,
        // which PartieRefusee covers.
        Etat.NiveauxJouables = true;
        Etat.NbEnnemis = static_cast<std::uint8_t>(nbEnnemis);
        // The draw ranges quoted in the tests hold for one difficulty, so it is fixed here for all
        // the tests that use Installer.
        Etat.FacteurDifficulte = 7;
    }

    // Scripts the strategy dealing of one level start: enemy j gets strategy j - 1.
    void DonnerStrategies() {
        // Distinct values are accepted at the first attempt, so the dealing consumes exactly one
        // draw per enemy. The count comes from Etat.NbEnnemis, which must be set before this is
        // called.
        for (std::uint32_t s = 0; s < Etat.NbEnnemis; ++s) {
            banc.Hasard.Ajouter(s);
        }
    }

    // Starts a game on the given level. NouveauJeu already runs a first update, so an enemy that
    // is free to move draws once during the start, and that draw goes in tiragesPremierTour.
    // Enemies in the niches need none.
    void Commencer(int niveau = 1, std::vector<std::uint32_t> tiragesPremierTour = {}) {
        // NouveauJeu moves on to the level after NiveauCourant, so asking for level 1 means
        // storing 0.
        Etat.NiveauCourant = static_cast<std::uint8_t>(niveau - 1);
        // The strategies are dealt before the first moves, so their draws have to be first in the
        // queue.
        DonnerStrategies();
        for (const auto t : tiragesPremierTour) {
            banc.Hasard.Ajouter(t);
        }
        NouveauJeu();
    }

    // One clock tick with `touche` held; returns what it did on the screen.
    Operations Tour(std::uint8_t touche, std::vector<std::uint32_t> tirages = {}) {
        for (const auto t : tirages) {
            banc.Hasard.Ajouter(t);
        }
        // Operations from the start or from earlier ticks are dropped, so that the returned list
        // covers this tick alone.
        banc.Ecran.Effacer();
        Etat.Touche = touche;
        HorlogeTimer();
        return banc.Ecran.Operations;
    }

    void TearDown() override {
        // Catches a game that asks for fewer draws than the test expects, even when the final
        // state happens to be right.
        EXPECT_EQ(banc.Hasard.Restants(), 0u) << "scripted draws left unused";
    }
};

// No message may be shown while the clock runs: a tick would then start under the box.
void VerifierHorlogeArreteePendantMessages(const Operations& operations) {
    // The clock counts as stopped until the list says otherwise. This fits the lists checked here,
    // which come from a tick that begins with "horloge 0".
    bool horloge = false;
    for (const auto& op : operations) {
        if (op == "horloge 1" || op == "horloge 0") {
            horloge = op == "horloge 1";
        } else if (op.starts_with("message ")) {
            EXPECT_FALSE(horloge) << op;
        }
    }
}

struct CasDepart {
    const char* Nom;
    int NbEnnemis;
    int NbCadeaux;
    // GoogleTest finds this function through its argument and uses it to show the case name in a
    // failure. Without it the parameter would be printed as raw bytes.
    friend void PrintTo(const CasDepart& c, std::ostream* os) { *os << c.Nom; }
};

class DepartPartie : public Partie, public testing::WithParamInterface<CasDepart> {};

// Compares the full list of operations of a first start, so an extra operation, such as a ready
// prompt, fails as surely as a missing or misplaced one.
TEST_P(DepartPartie, OperationsDansLOrdre) {
    const auto& cas = GetParam();
    TFigures figures;
    figures.Cadeaux.clear();
    for (int j = 1; j <= cas.NbCadeaux; ++j) {
        // Gifts fill row 8 from column 0. Twenty of them just reach column 19, which is drawn at x
        // = 760.
        figures.Cadeaux.push_back({static_cast<std::int8_t>(j - 1), 8});
    }
    Installer(FaireNiveau(Decor("#.........D........#"), figures), cas.NbEnnemis);
    Commencer();

    Operations attendu = {"nombre vies 5", "nombre niveau 1"};
    // Figures that the level does not use are parked off the screen before the level is drawn, so
    // none remains from an earlier level.
    for (int k = cas.NbEnnemis + 1; k <= MaxEnnemis; ++k) {
        attendu.push_back("place ennemi" + std::to_string(k) + " -100 -100");
    }
    for (int k = cas.NbCadeaux + 1; k <= MaxCadeaux; ++k) {
        attendu.push_back("place cadeau" + std::to_string(k) + " -100 -100");
    }
    // The plan is drawn column by column, top to bottom, so x has to be the outer loop for the
    // order to match.
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y < NbLignesVisibles; ++y) {
            attendu.push_back(Ligne("case", 40 * x, 40 * y) + " " +
                              std::to_string(static_cast<int>(Etat.Niveaux[1].Plan(x, y))));
        }
    }
    for (int j = 1; j <= cas.NbCadeaux; ++j) {
        attendu.push_back(Ligne(("place cadeau" + std::to_string(j)).c_str(), 40 * (j - 1), 320));
    }
    attendu.push_back("nombre cadeaux " + std::to_string(cas.NbCadeaux));
    // The door has been located, as PorteX and PorteY show below, but it stays off the screen
    // until the last gift is taken.
    attendu.push_back("place porte -100 -100");
    attendu.push_back("place joueur 40 40");
    attendu.push_back("sprite joueur 15");
    for (int i = 1; i <= cas.NbEnnemis; ++i) {
        const TPosition niche = Niches[i - 1];
        const std::string image = "ennemi" + std::to_string(i);
        attendu.push_back(Ligne(("place " + image).c_str(), 40 * niche.X, 40 * niche.Y));
        attendu.push_back("sprite " + image + " 35");
    }
    // The clock starts last, once everything is in place, so that no tick can run on a
    // half-prepared level.
    attendu.push_back("horloge 1");
    EXPECT_EQ(banc.Ecran.Operations, attendu);

    EXPECT_EQ(Etat.Vies, 5);
    EXPECT_EQ(Etat.NiveauCourant, 1);
    EXPECT_EQ(Etat.NiveauActuel, Etat.Niveaux[1]);
    EXPECT_EQ(Etat.CadeauxRestants, cas.NbCadeaux);
    for (int j = 1; j <= MaxCadeaux; ++j) {
        // Slots beyond the level's gifts are marked as taken. With 5 gifts, slots 1 to 5 are false
        // and slots 6 to 20 are true.
        EXPECT_EQ(Etat.CadeauPris[j], j > cas.NbCadeaux) << "gift " << j;
    }
    EXPECT_EQ(Etat.PorteX, 10);
    EXPECT_EQ(Etat.PorteY, 1);
    EXPECT_TRUE(Etat.PartieLancee);
    EXPECT_FALSE(Etat.DebutNiveau);
    // Phase and cycle are already at 1 because the start includes one update.
    EXPECT_EQ(Etat.PhaseAnim, 1);
    EXPECT_EQ(Etat.Cycle, 1);
}

// The lambda turns the case name into the test name, so each Nom must be unique within its suite
// and contain only characters allowed in an identifier.
INSTANTIATE_TEST_SUITE_P(Partie, DepartPartie,
                         testing::Values(CasDepart{"UnAdversaireUnCadeau", 1, 1},
                                         CasDepart{"DeuxAdversairesCinqCadeaux", 2, 5},
                                         CasDepart{"QuatreAdversairesVingtCadeaux", 4, 20}),
                         [](const auto& info) { return std::string(info.param.Nom); });

struct CasPorte {
    const char* Nom;
    std::vector<TPosition> Portes;
    TPosition Avant; // the door of the previous level
    TPosition Attendue;
    friend void PrintTo(const CasPorte& c, std::ostream* os) { *os << c.Nom; }
};

class PorteDuNiveau : public Partie, public testing::WithParamInterface<CasPorte> {};

TEST_P(PorteDuNiveau, DerniereRencontreeColonneParColonne) {
    const auto& cas = GetParam();
    TNiveau niveau = FaireNiveau(Decor(Couloir), {});
    for (const auto porte : cas.Portes) {
        // The corridor picture has no door of its own, so the doors are exactly those of the case,
        // and none at all in the last one.
        niveau.Plan.Ecrire(porte.X, porte.Y, tcPorteFer);
    }
    Installer(niveau);
    // Set before the start because a level without a door leaves these two fields as they were.
    Etat.PorteX = cas.Avant.X;
    Etat.PorteY = cas.Avant.Y;
    Commencer();
    EXPECT_EQ((TPosition{Etat.PorteX, Etat.PorteY}), cas.Attendue);
}

// The scan goes by columns and keeps the last door it meets. Between (15, 2) and (3, 10) it keeps
// the first, although that one is higher up. Installer's mark at (3, 10) falls in level 3, while
// this test plays level 1, so the door there is not overwritten.
INSTANTIATE_TEST_SUITE_P(
    Partie, PorteDuNiveau,
    testing::Values(CasPorte{"Une", {{10, 1}}, {0, 0}, {10, 1}},
                    CasPorte{"LaColonneLaPlusADroiteGagne", {{15, 2}, {3, 10}}, {0, 0}, {15, 2}},
                    CasPorte{"DansUneColonneLaPlusBasseGagne", {{5, 9}, {5, 3}}, {0, 0}, {5, 9}},
                    CasPorte{"AucuneGardeLaPrecedente", {}, {7, 4}, {7, 4}}),
    [](const auto& info) { return std::string(info.param.Nom); });

struct CasStrategies {
    const char* Nom;
    int NbEnnemis;
    // Includes the draws that are refused because the strategy has already been given out.
    std::vector<std::uint32_t> Tirages;
    std::vector<std::uint8_t> Attendues;
    friend void PrintTo(const CasStrategies& c, std::ostream* os) { *os << c.Nom; }
};

class DonneDesStrategies : public Partie, public testing::WithParamInterface<CasStrategies> {};

TEST_P(DonneDesStrategies, PermutationParTiragesRepetes) {
    const auto& cas = GetParam();
    Installer(FaireNiveau(Decor(Couloir), {}), cas.NbEnnemis);
    for (int i = 1; i <= MaxEnnemis; ++i) {
        // A value outside the strategies dealt, which run from 0 to 3, so that entries of enemies
        // not in play can be seen to stay untouched.
        Etat.Strategie[i] = 9;
    }
    for (const auto t : cas.Tirages) {
        banc.Hasard.Ajouter(t);
    }
    NouveauJeu();

    // A refused draw is repeated with the same bound, the number of enemies. The enemies sit in
    // niches and add no movement draws, so the list holds the dealing alone.
    EXPECT_EQ(
        banc.Hasard.Bornes,
        std::vector<std::uint32_t>(cas.Tirages.size(), static_cast<std::uint32_t>(cas.NbEnnemis)));
    for (int i = 1; i <= MaxEnnemis; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        EXPECT_EQ(Etat.Strategie[i], k < cas.Attendues.size() ? cas.Attendues[k] : 9)
            << "enemy " << i;
    }
}

// For four enemies, 3 goes to enemy 1. Enemy 2 draws 3 again, is refused and takes 0. Enemy 3 is
// refused 0 and takes 2, and enemy 4 is refused 2 and takes 1, which gives 3, 0, 2, 1.
INSTANTIATE_TEST_SUITE_P(
    Partie, DonneDesStrategies,
    testing::Values(CasStrategies{"UnAdversaireEstChasseur", 1, {0}, {0}},
                    CasStrategies{"DeuxAdversaires", 2, {1, 1, 0}, {1, 0}},
                    CasStrategies{"QuatreAdversaires", 4, {3, 3, 0, 0, 2, 2, 1}, {3, 0, 2, 1}}),
    [](const auto& info) { return std::string(info.param.Nom); });

struct CasEscalier {
    const char* Nom;
    TTypeCase Case;
    int Decalage; // pixels above the cell's top
    friend void PrintTo(const CasEscalier& c, std::ostream* os) { *os << c.Nom; }
};

class FigureSurUneCase : public Partie, public testing::WithParamInterface<CasEscalier> {};

TEST_P(FigureSurUneCase, DessineeUnDemiCaseAuDessusDesEscaliers) {
    const auto& cas = GetParam();
    TNiveau niveau = FaireNiveau(Decor(Couloir), {});
    // The same cell type is put under the player and under enemy 1, to check that both are shifted
    // in the same way.
    niveau.Plan.Ecrire(1, 1, cas.Case);
    niveau.Plan.Ecrire(Niches[0].X, Niches[0].Y, cas.Case);
    Installer(niveau);
    Commencer();
    const auto& ops = banc.Ecran.Operations;
    EXPECT_NE(Position(ops, Ligne("place joueur", 40, 40 - cas.Decalage)), std::ssize(ops));
    // Enemy 1 stands in row 5, so its normal height is 200 pixels; on stairs it is drawn at 180.
    EXPECT_NE(Position(ops, Ligne("place ennemi1", 40, 200 - cas.Decalage)), std::ssize(ops));
}

INSTANTIATE_TEST_SUITE_P(Partie, FigureSurUneCase,
                         testing::Values(CasEscalier{"EscalierGD", tcEscaGD, 20},
                                         CasEscalier{"EscalierDG", tcEscaDG, 20},
                                         CasEscalier{"Vide", tcVide, 0},
                                         CasEscalier{"Echelle", tcEchelle, 0}),
                         [](const auto& info) { return std::string(info.param.Nom); });

TEST_F(Partie, UnTourMontreLEtatPrecedentPuisMetAJour) {
    Installer(FaireNiveau(Decor(Couloir), {}));
    Commencer();
    // The display shows the key already held; the burn request is served before the move, so
    // the fire is under the cell he leaves.
    Etat.DemandeFeu = true;
    // This is the full order of a tick: clock stopped, figures drawn from the state of the
    // previous update, burn request served, moves made, clock restarted. The player is thus drawn
    // at (1, 1) although he ends the tick at (2, 1).
    EXPECT_EQ(Tour(DirDroite),
              (Operations{"horloge 0", "place joueur 40 40", "sprite joueur 19",
                          "place ennemi1 40 200", "sprite ennemi1 35", "feu 40 80", "horloge 1"}));
    EXPECT_EQ((TPosition{Etat.JoueurX, Etat.JoueurY}), (TPosition{2, 1}));
    EXPECT_FALSE(Etat.DemandeFeu);
    EXPECT_EQ(Tour(DirAucune),
              (Operations{"horloge 0", "place joueur 80 40", "sprite joueur 15",
                          "place ennemi1 40 200", "sprite ennemi1 35", "horloge 1"}));
}

TEST_F(Partie, UnTrouOuvertAuDebutDuTourCompteDejaPourLeJoueur) {
    Installer(FaireNiveau(Decor(Couloir), {}));
    Commencer();
    Etat.DemandeFeu = true;
    Tour(DirAucune);
    Tour(DirAucune);
    Tour(DirAucune);
    // The fire was lit in the first of the three ticks and the wall must still hold after the
    // third. Otherwise the fall checked below would prove nothing about the tick in which the hole
    // opens.
    ASSERT_EQ(Etat.JoueurY, 1);
    ASSERT_FALSE(Etat.JoueurTombe);

    const auto ops = Tour(DirAucune);
    EXPECT_NE(Position(ops, "case 40 80 3"), std::ssize(ops));
    // He falls within the same tick that draws the hole, so the fires are advanced before the
    // player is moved.
    EXPECT_EQ(Etat.JoueurY, 2);
    EXPECT_TRUE(Etat.JoueurTombe);
}

TEST_F(Partie, LesAdversairesBougentTousAvantDeBruler) {
    // Both enemies above the player, one wall between, so both may burn it.
    Installer(FaireNiveau(Decor(Couloir, Couloir), {{4, 3}, {{3, 1}, {5, 1}}, {{10, 8}}}), 2);
    // The two movement draws come first, then one burn draw per enemy. The value 1 declines to
    // burn, so no fire is left over from the start.
    Commencer(1, {Rester, Rester, 1, 1});
    // Forgets the bounds asked during the start, so that only those of the next tick are compared.
    banc.Hasard.Bornes.clear();

    const auto ops = Tour(DirAucune, {Rester, Rester, 0, 1});
    // Both bounds of 500 come before both bounds of 10, which shows that neither enemy burns until
    // both have moved. The 0 lets enemy 1 burn the wall under (3, 1), and the 1 keeps enemy 2 from
    // burning.
    EXPECT_EQ(banc.Hasard.Bornes, (std::vector<std::uint32_t>{500, 500, 10, 10}));
    EXPECT_NE(Position(ops, "feu 120 80"), std::ssize(ops));
    EXPECT_EQ(Etat.NbFeux, 1);
}

TEST_F(Partie, CroisementSansCapture) {
    // Each takes the other's cell in the same tick: the capture test comes after both moves.
    Installer(FaireNiveau(Decor("#..#...............#"), {{1, 1}, {{2, 1}}, {{10, 8}}}));
    Commencer(1, {Rester});
    // At (2, 1) the enemy can stay or go left, so the last candidate is the move to the left, into
    // the cell that the player is leaving.
    Tour(DirDroite, {Dernier});
    EXPECT_EQ((TPosition{Etat.JoueurX, Etat.JoueurY}), (TPosition{2, 1}));
    EXPECT_EQ((TPosition{Etat.EnnemiX[1], Etat.EnnemiY[1]}), (TPosition{1, 1}));
    EXPECT_FALSE(Etat.Capture);
    EXPECT_FALSE(Etat.FinDePhase);
}

TEST_F(Partie, LesAdversairesVoientLeJoueurDejaDeplace) {
    // The player steps into the enemy's cell; the enemy, moved after him, prefers to stay there.
    Installer(FaireNiveau(Decor(Couloir), {{3, 1}, {{4, 1}}, {{10, 8}}}));
    Commencer(1, {Rester});
    // Stay, left, right on Facile: stay preferred covers 0-219, left would cover 140-359.
    Tour(DirDroite, {200});
    // Had the enemy still seen the player at (3, 1), left would be the preferred move and a draw
    // of 200 would have taken it there.
    EXPECT_EQ((TPosition{Etat.EnnemiX[1], Etat.EnnemiY[1]}), (TPosition{4, 1}));
    EXPECT_TRUE(Etat.Capture);
}

struct CasCapturant {
    const char* Nom;
    int NbEnnemis;
    int Capturant; // the enemy that starts in the player's walled cell
    friend void PrintTo(const CasCapturant& c, std::ostream* os) { *os << c.Nom; }
};

class CaptureParUnAdversaire : public Partie, public testing::WithParamInterface<CasCapturant> {};

TEST_P(CaptureParUnAdversaire, NImporteLequelAttrapeLeJoueur) {
    const auto& cas = GetParam();
    std::vector<TPosition> ennemis(Niches, Niches + cas.NbEnnemis);
    // The chosen enemy leaves its niche for the player's cell, while the others keep theirs.
    ennemis[static_cast<std::size_t>(cas.Capturant - 1)] = {1, 1};
    // The player's cell is closed on all sides, so nobody can move and no movement draw is needed.
    Installer(FaireNiveau(Decor("#.##################"), {{1, 1}, ennemis, {{10, 8}}}),
              cas.NbEnnemis);
    Commencer();
    // The capture is already found by the update that NouveauJeu runs, without a single clock
    // tick.
    EXPECT_TRUE(Etat.Capture);
    EXPECT_TRUE(Etat.FinDePhase);
    EXPECT_EQ(Etat.Vies, 4);
    EXPECT_EQ(Annonces(banc.Ecran.Operations),
              (Operations{"nombre vies 5", "nombre niveau 1", "nombre vies 4", "son MPperduvie"}));
}

INSTANTIATE_TEST_SUITE_P(Partie, CaptureParUnAdversaire,
                         testing::Values(CasCapturant{"LeSeul", 1, 1},
                                         CasCapturant{"LeSecondDeDeux", 2, 2},
                                         CasCapturant{"LeTroisiemeDeQuatre", 4, 3},
                                         CasCapturant{"LeDernierDeQuatre", 4, 4}),
                         [](const auto& info) { return std::string(info.param.Nom); });

struct CasCapture {
    const char* Nom;
    const char* Couloir;
    std::vector<TPosition> Cadeaux;
    friend void PrintTo(const CasCapture& c, std::ostream* os) { *os << c.Nom; }
};

class CaptureGagne : public Partie, public testing::WithParamInterface<CasCapture> {};

// The player walks from (1, 1) to (3, 1), where the enemy waits on a gift or in the open door.
// Capture has priority: the gift is not counted and the level is not won.
TEST_P(CaptureGagne, SurLeCadeauEtLaPorte) {
    const auto& cas = GetParam();
    Installer(FaireNiveau(Decor(cas.Couloir), {{1, 1}, {{3, 1}}, cas.Cadeaux}));
    Commencer(1, {Rester});
    Tour(DirDroite, {Rester});
    // Taken after the first step because in the door case that step already picks up the only
    // gift, at (2, 1), and opens the door.
    const std::uint8_t restants = Etat.CadeauxRestants;
    const bool porteOuverte = Etat.PorteOuverte;

    const auto ops = Tour(DirDroite, {Rester});
    EXPECT_TRUE(Etat.Capture);
    EXPECT_TRUE(Etat.FinDePhase);
    EXPECT_FALSE(Etat.NiveauReussi);
    EXPECT_EQ(Etat.CadeauxRestants, restants);
    EXPECT_EQ(Etat.PorteOuverte, porteOuverte);
    EXPECT_EQ(Annonces(ops), (Operations{"nombre vies 4", "son MPperduvie"}));
}

INSTANTIATE_TEST_SUITE_P(
    Partie, CaptureGagne,
    testing::Values(CasCapture{"SurUnCadeau", "#...#..............#", {{3, 1}, {10, 8}}},
                    CasCapture{"DansLaPorteOuverte", "#..D#..............#", {{2, 1}}}),
    [](const auto& info) { return std::string(info.param.Nom); });

struct CasVies {
    const char* Nom;
    std::uint8_t Vies;
    // A capture is spread over two ticks. The first takes the life, and the next shows the figures
    // and then either restarts the level or ends the game.
    Operations TourDeLaCapture;
    Operations TourSuivant;
    friend void PrintTo(const CasVies& c, std::ostream* os) { *os << c.Nom; }
};

class CaptureAvecVies : public Partie, public testing::WithParamInterface<CasVies> {};

TEST_P(CaptureAvecVies, PerteDeVieOuFinDuJeu) {
    const auto& cas = GetParam();
    Installer(FaireNiveau(Decor("#..#...............#"), {{1, 1}, {{2, 1}}, {{10, 8}}}));
    Commencer(1, {Rester});
    // Set after the start, since NouveauJeu gives the player five lives.
    Etat.Vies = cas.Vies;
    EXPECT_EQ(Annonces(Tour(DirDroite, {Rester})), cas.TourDeLaCapture);

    const bool fin = cas.Vies == 1;
    if (!fin) {
        // A restart deals the strategies again and runs a first update, in which the enemy beside
        // the player draws once. The end of the game draws nothing, so queuing these in that case
        // would leave draws unused.
        DonnerStrategies();
        banc.Hasard.Ajouter(Rester);
    }
    const auto ops = Tour(DirAucune);
    EXPECT_EQ(Annonces(ops), cas.TourSuivant);
    // The figures are shown where the capture left them before anything else happens.
    EXPECT_EQ(Position(ops, "place joueur 80 40"), 1);
    // When the game is over, closing is the last operation and the clock is not started again.
    EXPECT_EQ(ops.back(), fin ? "fermer" : "horloge 1");
    VerifierHorlogeArreteePendantMessages(ops);
}

INSTANTIATE_TEST_SUITE_P(
    Partie, CaptureAvecVies,
    testing::Values(CasVies{"DerniereVie",
                            1,
                            {"nombre vies 0"},
                            {"son MPgameover", "message Information Hélas ! Jeu terminé !",
                             "fermer"}},
                    CasVies{"DeuxVies", 2, {"nombre vies 1", "son MPperduvie"}, {Pret}},
                    CasVies{"CinqVies", 5, {"nombre vies 4", "son MPperduvie"}, {Pret}}),
    [](const auto& info) { return std::string(info.param.Nom); });

struct CasAbandon {
    const char* Nom;
    std::uint8_t Vies;
    Operations TourDeLAbandon;
    Operations TourSuivant;
    friend void PrintTo(const CasAbandon& c, std::ostream* os) { *os << c.Nom; }
};

class AbandonDUneVie : public Partie, public testing::WithParamInterface<CasAbandon> {};

// A life given up is a capture: one life, the level again from its record, or the game over.
TEST_P(AbandonDUneVie, CommeUneCapture) {
    const auto& cas = GetParam();
    // The enemies stay in their niches, so neither the ticks nor the restart need movement draws.
    Installer(FaireNiveau(Decor(Couloir), {{5, 1}, {}, {{3, 1}, {10, 8}}}));
    Commencer();
    Etat.Vies = cas.Vies;
    Tour(DirGauche);
    Tour(DirGauche); // the first gift taken at (3, 1)
    ASSERT_EQ(Etat.CadeauxRestants, 1);

    // Neither the arrow nor the space bar of that tick counts.
    Etat.Abandon = true;
    Etat.DemandeFeu = true;
    EXPECT_EQ(Annonces(Tour(DirGauche)), cas.TourDeLAbandon);
    // Left was held during that tick, yet he is still where the previous tick had put him.
    EXPECT_EQ((TPosition{Etat.JoueurX, Etat.JoueurY}), (TPosition{3, 1}));
    EXPECT_EQ(Etat.NbFeux, 0);
    EXPECT_FALSE(Etat.Abandon) << "read once";
    EXPECT_EQ(Etat.Vies, cas.Vies - 1);

    const bool fin = cas.Vies == 1;
    if (!fin) {
        DonnerStrategies();
    }
    const auto ops = Tour(DirAucune);
    EXPECT_EQ(Annonces(ops), cas.TourSuivant);
    VerifierHorlogeArreteePendantMessages(ops);
    if (!fin) {
        EXPECT_EQ(Etat.NiveauCourant, 1);
        EXPECT_EQ(Etat.CadeauxRestants, 2) << "the level starts again from its record";
        EXPECT_EQ((TPosition{Etat.JoueurX, Etat.JoueurY}), (TPosition{5, 1}));
        // The life was taken in the tick of the request, and the restart must not take a second
        // one.
        EXPECT_EQ(Etat.Vies, cas.Vies - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Partie, AbandonDUneVie,
    testing::Values(CasAbandon{"DerniereVie",
                               1,
                               {"nombre vies 0"},
                               {"son MPgameover", "message Information Hélas ! Jeu terminé !",
                                "fermer"}},
                    CasAbandon{"TroisVies", 3, {"nombre vies 2", "son MPperduvie"}, {Pret}}),
    [](const auto& info) { return std::string(info.param.Nom); });

TEST_F(Partie, RedemarrageApresUneCapture) {
    // The enemy waits at (4, 1) by drawing to stay each time. The player thus has time to take a
    // gift and open a hole before he walks into it, which leaves plenty for the restart to undo.
    Installer(FaireNiveau(Decor("#....#.............#"), {{1, 1}, {{4, 1}}, {{2, 1}, {10, 8}}}));
    Commencer(1, {Rester});
    Etat.DemandeFeu = true;
    Tour(DirDroite, {Rester}); // a fire under (1, 1), the first gift taken at (2, 1)
    Tour(DirDroite, {Rester});
    Tour(DirAucune, {Rester});
    Tour(DirAucune, {Rester}); // the hole opens
    // These checks make sure there is something to restore: a hole in the plan and a gift already
    // taken.
    ASSERT_EQ(Plan(1, 2), tcVide);
    ASSERT_EQ(Etat.CadeauxRestants, 1);
    Tour(DirDroite, {Rester});
    ASSERT_TRUE(Etat.Capture);

    DonnerStrategies();
    // The arrow is held during the restart on purpose, to check further down that it has no effect
    // on the first update.
    const auto ops = Tour(DirDroite, {Rester});

    // The whole plan is back to the record, including the wall that had been burnt at (1, 2).
    EXPECT_EQ(Etat.NiveauActuel, Etat.Niveaux[1]);
    EXPECT_EQ(Etat.NbFeux, 0);
    for (int k = 1; k <= NbFeuxMax; ++k) {
        EXPECT_FALSE(Etat.Feux[k].Actif) << "slot " << k;
    }
    EXPECT_EQ(Etat.CadeauxRestants, 2);
    EXPECT_FALSE(Etat.CadeauPris[1]);
    EXPECT_FALSE(Etat.PorteOuverte);
    EXPECT_FALSE(Etat.Capture);
    EXPECT_FALSE(Etat.FinDePhase);
    EXPECT_EQ(Etat.Vies, 4);
    EXPECT_EQ(Etat.NiveauCourant, 1);
    EXPECT_EQ(Etat.Cycle, 1);
    EXPECT_EQ(Etat.PhaseAnim, 1);
    // The key held before the restart is forgotten: the first update leaves him on his start.
    EXPECT_EQ((TPosition{Etat.JoueurX, Etat.JoueurY}), (TPosition{1, 1}));
    EXPECT_EQ((TPosition{Etat.EnnemiX[1], Etat.EnnemiY[1]}), (TPosition{4, 1}));

    const auto pret = Position(ops, Pret);
    ASSERT_LT(pret, std::ssize(ops));
    EXPECT_LT(Position(ops, "case 40 80 0"), pret);
    EXPECT_LT(Position(ops, "place cadeau1 80 40"), pret);
    EXPECT_LT(Position(ops, "nombre cadeaux 2"), pret);
    EXPECT_LT(Position(ops, "place porte -100 -100"), pret);
    // Everything is drawn before the prompt, and only the clock start follows it.
    const Operations apres(ops.begin() + pret, ops.end());
    EXPECT_EQ(apres, (Operations{Pret, "horloge 1"}));
    // Two operations for the player and two for the single enemy make the four lines just before
    // the prompt.
    const Operations affichage(ops.begin() + pret - 4, ops.begin() + pret);
    EXPECT_EQ(affichage, (Operations{"place joueur 40 40", "sprite joueur 15",
                                     "place ennemi1 160 40", "sprite ennemi1 35"}));
    // Neither the lives nor the level number is written again, since the life was already counted
    // in the tick of the capture.
    EXPECT_EQ(Annonces(ops), (Operations{Pret}));
    VerifierHorlogeArreteePendantMessages(ops);
}

TEST_F(Partie, DeuxCadeauxDansUneCase) {
    Installer(FaireNiveau(Decor(Couloir), {{1, 1}, {}, {{2, 1}, {2, 1}, {10, 8}}}));
    Commencer();
    // Only one gift is taken per tick, the lower number first. The second follows on the next tick
    // although the player does not move.
    const auto premier = Tour(DirDroite);
    EXPECT_TRUE(Etat.CadeauPris[1]);
    EXPECT_FALSE(Etat.CadeauPris[2]);
    EXPECT_NE(Position(premier, "place cadeau1 -100 -100"), std::ssize(premier));
    EXPECT_EQ(Annonces(premier), (Operations{"son MPcadeau"}));

    const auto second = Tour(DirAucune);
    EXPECT_TRUE(Etat.CadeauPris[2]);
    EXPECT_EQ(Etat.CadeauxRestants, 1);
    EXPECT_NE(Position(second, "place cadeau2 -100 -100"), std::ssize(second));
    EXPECT_EQ(Annonces(second), (Operations{"son MPcadeau"}));

    EXPECT_EQ(Annonces(Tour(DirAucune)), Operations{});
}

TEST_F(Partie, LeDernierCadeauOuvreLaPorte) {
    Installer(FaireNiveau(Decor("#.........D........#"), {{1, 1}, {}, {{2, 1}}}));
    Commencer();
    const auto ops = Tour(DirDroite);
    // The last five operations show the order after the final gift: gift removed, counter at 0,
    // door shown, its sound, clock restarted.
    const Operations miseAJour(ops.end() - 5, ops.end());
    EXPECT_EQ(miseAJour, (Operations{"place cadeau1 -100 -100", "nombre cadeaux 0",
                                     "place porte 400 40", "son MPporteouv", "horloge 1"}));
    EXPECT_TRUE(Etat.PorteOuverte);
    EXPECT_EQ(Etat.CadeauxRestants, 0);
    EXPECT_FALSE(Etat.NiveauReussi);
}

TEST_F(Partie, DernierCadeauDansLaPorteReussiAuTourSuivant) {
    Installer(FaireNiveau(Decor("#.D................#"), {{1, 1}, {}, {{2, 1}}}));
    Commencer();
    // The last gift lies in the door cell itself. The door opens in this tick, but being in it
    // counts only from the next update.
    Tour(DirDroite);
    EXPECT_TRUE(Etat.PorteOuverte);
    EXPECT_FALSE(Etat.NiveauReussi);
    EXPECT_FALSE(Etat.FinDePhase);

    Tour(DirAucune);
    EXPECT_TRUE(Etat.NiveauReussi);
    EXPECT_TRUE(Etat.FinDePhase);

    // Success is recorded in one tick and announced in the following one, which also starts level
    // 2 and so deals the strategies again.
    DonnerStrategies();
    EXPECT_EQ(Annonces(Tour(DirAucune)),
              (Operations{"son MPnivfini", "message Information Niveau réussi !", "nombre niveau 2",
                          Pret}));
}

TEST_F(Partie, LaPorteOuverteSurUneAutreCasePorteFinitAussiLeNiveau) {
    // The door found is the one in the rightmost column; the other door cell also lets him out.
    Installer(FaireNiveau(Decor("#.D.............D..#"), {{1, 1}, {}, {{3, 1}}}));
    Commencer();
    // He crosses the door cell (2, 1) while it is still closed, which has no effect. The gift at
    // (3, 1) then opens the door and he steps back.
    Tour(DirDroite);
    const auto ops = Tour(DirDroite);
    // The picture of the door appears at column 16, far from the cell through which he leaves.
    EXPECT_NE(Position(ops, "place porte 640 40"), std::ssize(ops));
    Tour(DirGauche);
    EXPECT_EQ((TPosition{Etat.JoueurX, Etat.JoueurY}), (TPosition{2, 1}));
    EXPECT_TRUE(Etat.NiveauReussi);
    EXPECT_TRUE(Etat.FinDePhase);
}

struct CasNiveauReussi {
    const char* Nom;
    int Niveau;
    std::uint8_t Vies;
    Operations Annonces;
    // Lives once the level change is done, which can be higher than Vies when a bonus gives them
    // back.
    std::uint8_t ViesApres;
    friend void PrintTo(const CasNiveauReussi& c, std::ostream* os) { *os << c.Nom; }
};

class NiveauReussi : public Partie, public testing::WithParamInterface<CasNiveauReussi> {};

TEST_P(NiveauReussi, Issue) {
    const auto& cas = GetParam();
    Installer(FaireNiveau(Decor("#..D...............#"), {{1, 1}, {}, {{2, 1}}}));
    Commencer(cas.Niveau);
    EXPECT_EQ(Etat.NiveauActuel, Etat.Niveaux[cas.Niveau]);
    Etat.Vies = cas.Vies;
    // The first step takes the only gift at (2, 1) and opens the door, and the second enters it at
    // (3, 1).
    Tour(DirDroite);
    Tour(DirDroite);
    ASSERT_TRUE(Etat.NiveauReussi);

    const bool dernier = cas.Niveau == NbNiveaux;
    // After the last level nothing is started, so there is no dealing and no draw may be queued.
    if (!dernier) {
        DonnerStrategies();
    }
    const auto ops = Tour(DirAucune);
    EXPECT_EQ(Annonces(ops), cas.Annonces);
    EXPECT_EQ(Etat.Vies, cas.ViesApres);
    // The level number stays on the last level instead of moving past the end of the table.
    EXPECT_EQ(Etat.NiveauCourant, dernier ? cas.Niveau : cas.Niveau + 1);
    VerifierHorlogeArreteePendantMessages(ops);
    if (dernier) {
        EXPECT_EQ(ops.back(), "fermer");
        return;
    }
    EXPECT_EQ(Etat.NiveauActuel, Etat.Niveaux[cas.Niveau + 1]);
    EXPECT_FALSE(Etat.NiveauReussi);
    // The next level is drawn and its figures placed before the ready prompt.
    const auto pret = Position(ops, Pret);
    // This is cell (19, 11), the last one in the column by column drawing, so finding it before
    // the prompt means that the drawing had reached its end.
    EXPECT_LT(Position(ops, "case 760 440 0"), pret);
    EXPECT_LT(Position(ops, "place joueur 40 40"), pret);
}

const std::string Bonus =
    "message Information Niveau BONUS réussi !\rVous retrouvez vos vies initiales !";
const std::string Reussi = "message Information Niveau réussi !";
const std::string Dernier18 = "message Information Bravo ! Vous avez réussi le DERNIER niveau !";

// Levels 3 and 15 give back five lives when some were lost, and the lives counter is rewritten
// before the level number. Level 6 with all five lives intact gives the ordinary message and
// leaves that counter alone. The last level has its own sound and text, and lives are left as they
// are.
INSTANTIATE_TEST_SUITE_P(
    Partie, NiveauReussi,
    testing::Values(
        CasNiveauReussi{"Niveau1", 1, 5, {"son MPnivfini", Reussi, "nombre niveau 2", Pret}, 5},
        CasNiveauReussi{"Niveau4", 4, 2, {"son MPnivfini", Reussi, "nombre niveau 5", Pret}, 2},
        CasNiveauReussi{"Bonus3AvecQuatreVies",
                        3,
                        4,
                        {"son MPnivfini", Bonus, "nombre vies 5", "nombre niveau 4", Pret},
                        5},
        CasNiveauReussi{"Bonus15AvecUneVie",
                        15,
                        1,
                        {"son MPnivfini", Bonus, "nombre vies 5", "nombre niveau 16", Pret},
                        5},
        CasNiveauReussi{
            "Bonus6AvecCinqVies", 6, 5, {"son MPnivfini", Reussi, "nombre niveau 7", Pret}, 5},
        CasNiveauReussi{"Dernier", 18, 3, {"son MPtoutfini", Dernier18, "fermer"}, 3},
        CasNiveauReussi{"DernierAvecCinqVies", 18, 5, {"son MPtoutfini", Dernier18, "fermer"}, 5}),
    [](const auto& info) { return std::string(info.param.Nom); });

TEST_F(Partie, LAffichageMontreLesChutesEtLaDirectionPrise) {
    // The player and enemy 2 start over holes; enemy 1 walks right along the lower corridor.
    TNiveau niveau = FaireNiveau(Decor(Couloir, Couloir), {{1, 1}, {{6, 3}, {12, 1}}, {{10, 8}}});
    // Holes under the player and under enemy 2, so both fall one cell during the update of the
    // start.
    niveau.Plan.Ecrire(1, 2, tcVide);
    niveau.Plan.Ecrire(12, 2, tcVide);
    Installer(niveau, 2);
    // One draw is enough for two enemies, because a falling enemy does not choose a move.
    Commencer(1, {Dernier});

    const auto ops = Tour(DirAucune, {Rester});
    // Skips "horloge 0" and keeps two operations for each of the three figures. The player is at
    // (1, 2), enemy 1 has walked to (7, 3) and enemy 2 has fallen to (12, 2).
    const Operations affichage(ops.begin() + 1, ops.begin() + 7);
    EXPECT_EQ(affichage,
              (Operations{"place joueur 40 80", "sprite joueur 0", "place ennemi1 280 120",
                          "sprite ennemi1 39", "place ennemi2 480 80", "sprite ennemi2 20"}));
}

// The level start forgets the previous attempt's moves and requests, and only those.
TEST_F(Partie, LeDepartOublieLeTourPrecedentEtRienDAutre) {
    Installer(FaireNiveau(Decor(Couloir), {}), 2);
    Commencer();
    // Leaves traces of an earlier attempt to see which ones survive. Enemy 3 is not in play, as
    // there are two enemies. The fire flags are set at two corners of the visible area and at two
    // cells just outside it.
    Etat.Vies = 3;
    Etat.Touche = DirDroite;
    Etat.JoueurTombe = true;
    Etat.DemandeFeu = true;
    Etat.EnnemiDir[1] = DirGauche;
    Etat.EnnemiTombe[2] = true;
    Etat.EnnemiX[3] = 7;
    Etat.EnnemiY[3] = 9;
    Etat.EnnemiDir[3] = DirDroite;
    Etat.EnnemiTombe[3] = true;
    Etat.EnFeu.Ecrire(0, 0, true);
    Etat.EnFeu.Ecrire(19, 11, true);
    Etat.EnFeu.Ecrire(-1, 5, true);
    Etat.EnFeu.Ecrire(20, 12, true);
    DonnerStrategies();
    banc.Ecran.Effacer();

    // Called directly rather than through NouveauJeu, which would reset the lives and hide whether
    // the level start leaves them alone.
    DemarrerNiveau();

    const auto& ops = banc.Ecran.Operations;
    EXPECT_NE(Position(ops, "sprite joueur 15"), std::ssize(ops));
    EXPECT_NE(Position(ops, "sprite ennemi1 35"), std::ssize(ops));
    EXPECT_NE(Position(ops, "sprite ennemi2 35"), std::ssize(ops));
    EXPECT_TRUE(banc.Ecran.Filtrer("feu").empty()) << "no burn request is served";
    EXPECT_TRUE(banc.Ecran.Filtrer("place ennemi3").empty());
    EXPECT_TRUE(banc.Ecran.Filtrer("nombre vies").empty());
    // The arrow and the falling state set above had no effect on the first update either.
    EXPECT_EQ((TPosition{Etat.JoueurX, Etat.JoueurY}), (TPosition{1, 1}));
    EXPECT_EQ(Etat.Vies, 3);
    EXPECT_EQ((TPosition{Etat.EnnemiX[3], Etat.EnnemiY[3]}), (TPosition{7, 9}));
    EXPECT_EQ(Etat.EnnemiDir[3], DirDroite);
    EXPECT_TRUE(Etat.EnnemiTombe[3]);
    EXPECT_FALSE(Etat.EnFeu(0, 0));
    EXPECT_FALSE(Etat.EnFeu(19, 11));
    EXPECT_TRUE(Etat.EnFeu(-1, 5)) << "the ring's flags are left as they were";
    EXPECT_TRUE(Etat.EnFeu(20, 12));
}

TEST_F(Partie, UneNouvellePartieCommenceSansLeMessage) {
    Installer(FaireNiveau(Decor(Couloir), {}));
    Commencer();
    Tour(DirAucune);
    // The game screen closes, the home screen sets the level back, and "Jouer" starts again.
    Etat.NiveauCourant = 0;
    // A value other than five, so that the refill by NouveauJeu can be seen.
    Etat.Vies = 2;
    DonnerStrategies();
    banc.Ecran.Effacer();
    NouveauJeu();
    EXPECT_EQ(Annonces(banc.Ecran.Operations), (Operations{"nombre vies 5", "nombre niveau 1"}));
    EXPECT_EQ(Etat.Vies, 5);
}

TEST_F(Partie, PhaseEtCycleAvancentAChaqueTour) {
    Installer(FaireNiveau(Decor(Couloir), {}));
    Commencer();
    // The start leaves the cycle at 1, so 98 ticks bring it to 99, and the next one takes it back
    // to 0.
    for (int t = 1; t <= 98; ++t) {
        Tour(DirAucune);
    }
    EXPECT_EQ(Etat.Cycle, 99);
    EXPECT_EQ(Etat.PhaseAnim, 1);
    Tour(DirAucune);
    EXPECT_EQ(Etat.Cycle, 0);
    EXPECT_EQ(Etat.PhaseAnim, 0);
}

struct CasRefus {
    const char* Nom;
    bool Jouables;
    std::uint8_t NbEnnemis;
    std::uint8_t NiveauCourant;
    friend void PrintTo(const CasRefus& c, std::ostream* os) { *os << c.Nom; }
};

class PartieRefusee : public Partie, public testing::WithParamInterface<CasRefus> {};

TEST_P(PartieRefusee, AvertitEtFermeSansJouer) {
    const auto& cas = GetParam();
    Installer(FaireNiveau(Decor(Couloir), {}));
    // The level itself is valid and Installer has set usable values. These three lines then put in
    // the single condition that each case is meant to break.
    Etat.NiveauxJouables = cas.Jouables;
    Etat.NbEnnemis = cas.NbEnnemis;
    Etat.NiveauCourant = cas.NiveauCourant;
    NouveauJeu();
    const auto& ops = banc.Ecran.Operations;
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_TRUE(ops[0].starts_with("message Avertissement ")) << ops[0];
    EXPECT_EQ(ops[1], "fermer");
    // The refusal comes before any change to the game: no lives are given, the level does not
    // advance and no draw is made.
    EXPECT_EQ(Etat.Vies, 0);
    EXPECT_EQ(Etat.NiveauCourant, cas.NiveauCourant);
    EXPECT_TRUE(banc.Hasard.Bornes.empty());
}

// The number of enemies must be from 1 to 4, and the current level must have one after it, so 18
// is refused because the start would move on to 19.
INSTANTIATE_TEST_SUITE_P(Partie, PartieRefusee,
                         testing::Values(CasRefus{"NiveauxInjouables", false, 1, 0},
                                         CasRefus{"AucunAdversaire", true, 0, 0},
                                         CasRefus{"CinqAdversaires", true, 5, 0},
                                         CasRefus{"AuDelaDuDernierNiveau", true, 1, 18}),
                         [](const auto& info) { return std::string(info.param.Nom); });

// A file that does not read whole leaves records that cannot be used: no game starts on it.
TEST_F(Partie, FichierCourtAucunePartie) {
    TNiveaux niveaux{};
    for (int i = 1; i <= NbNiveaux; ++i) {
        niveaux[i] = FaireNiveau(Decor(Couloir), {});
    }
    test::TDossierTemp dossier;
    dossier.Ecrire("ZelvData/Niveaux.Dat", test::OctetsFichier(niveaux, 359 * 17 + 100));
    // Installer is not used here, so a valid number of enemies has to be set by hand. Otherwise
    // the refusal could come from that and not from the file.
    Etat.NbEnnemis = 1;
    const auto chargement = ChargerNiveaux(Etat.Niveaux, dossier.Chemin());
    // NouveauJeu looks at the flag in Etat, so the result of the load has to be copied there
    // before the call.
    Etat.NiveauxJouables = chargement.Jouables;
    ASSERT_FALSE(chargement.Erreur.empty());

    NouveauJeu();
    EXPECT_EQ(banc.Ecran.Operations.size(), 2u);
    EXPECT_EQ(banc.Ecran.Operations.back(), "fermer");
    EXPECT_EQ(Etat.NiveauCourant, 0);
}

struct CasNiveauAbime {
    const char* Nom;
    // Can differ from Depart, to show that damage in a level not being played is ignored.
    int NiveauAbime;
    int NbEnnemis;
    int Depart;
    // A plain function pointer, so the lambdas that fill it must not capture anything.
    void (*Abimer)(TNiveau&);
    const char* Erreur; // nullptr: the game plays
    friend void PrintTo(const CasNiveauAbime& c, std::ostream* os) { *os << c.Nom; }
};

class NiveauAbime : public Partie, public testing::WithParamInterface<CasNiveauAbime> {};

// Only the level about to be played counts, for the enemies of this game: a damaged one shows
// its reason in an error box and ends the game before anything of it is drawn or drawn for.
TEST_P(NiveauAbime, AuDepartDeLaPartie) {
    const auto& cas = GetParam();
    Installer(FaireNiveau(Decor(Couloir), {}), cas.NbEnnemis);
    cas.Abimer(Etat.Niveaux[cas.NiveauAbime]);
    // The start is done by hand instead of with Commencer, which always queues the strategy draws.
    // A damaged level is refused before the dealing and would leave them unused.
    Etat.NiveauCourant = static_cast<std::uint8_t>(cas.Depart - 1);
    if (!cas.Erreur) {
        DonnerStrategies();
    }
    NouveauJeu();
    const auto& ops = banc.Ecran.Operations;
    if (!cas.Erreur) {
        EXPECT_EQ(ops.back(), "horloge 1");
        EXPECT_EQ(Etat.NiveauActuel, Etat.Niveaux[cas.Depart]);
        // The level must also survive an ordinary tick, beyond merely being accepted at the start.
        Tour(DirDroite);
        EXPECT_EQ(banc.Ecran.Operations.back(), "horloge 1");
        return;
    }
    ASSERT_GE(ops.size(), 2u);
    // The box is looked up from the end, since counters may already have been written before the
    // damage is reported.
    EXPECT_EQ(ops[ops.size() - 2], std::string("message Erreur ") + cas.Erreur);
    EXPECT_EQ(ops.back(), "fermer");
    // The top left cell is the first one drawn, so its absence shows that the drawing never began.
    EXPECT_EQ(Position(ops, "case 0 0 0"), std::ssize(ops)) << "nothing of it is drawn";
    EXPECT_TRUE(banc.Hasard.Bornes.empty());
}

// The same bad start of enemy 4 in level 18 is harmless when level 1 is played, or with three
// enemies, and stops the game only when level 18 is played with four. An unknown cell type is
// reported even at (20, 12), outside the visible area, while a level with no gift and no door is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Partie, NiveauAbime,
    testing::Values(
        CasNiveauAbime{"Ennemi4DuNiveau18UnePartieAUnAdversaire", 18, 1, 1,
                       [](TNiveau& n) {
                           n.DepartEnnemis[4] = {40, 4};
                       },
                       nullptr},
        CasNiveauAbime{"Ennemi4DuNiveau18UnePartieAuNiveau18AvecQuatre", 18, 4, 18,
                       [](TNiveau& n) {
                           n.DepartEnnemis[4] = {40, 4};
                       },
                       "Niveau 18 endommagé : départ de l'adversaire 4 (40, 4) hors de la "
                       "grille."},
        CasNiveauAbime{"Ennemi4DuNiveau18AvecTrois", 18, 3, 18,
                       [](TNiveau& n) {
                           n.DepartEnnemis[4] = {40, 4};
                       },
                       nullptr},
        CasNiveauAbime{"CaseInconnue", 1, 1, 1,
                       [](TNiveau& n) { n.Plan.Ecrire(20, 12, static_cast<TTypeCase>(15)); },
                       "Niveau 1 endommagé : type de case 15 inconnu."},
        CasNiveauAbime{"TropDeCadeaux", 5, 2, 5, [](TNiveau& n) { n.NbCadeaux = 21; },
                       "Niveau 5 endommagé : nombre de cadeaux 21 au-delà de 20."},
        CasNiveauAbime{"AucunCadeauAucunePorte", 1, 1, 1, [](TNiveau& n) { n.NbCadeaux = 0; },
                       nullptr},
        CasNiveauAbime{"JoueurDansLAnneau", 1, 1, 1,
                       [](TNiveau& n) {
                           // One column left of the visible area still belongs to the grid, so
                           // this start is accepted, unlike column 40 above.
                           n.DepartJoueur = {-1, 1};
                       },
                       nullptr}),
    [](const auto& info) { return std::string(info.param.Nom); });

// Completing a level whose successor is damaged: the success is told, then the damage, and the
// game ends there.
TEST_F(Partie, NiveauSuivantEndommageFinitLaPartie) {
    Installer(FaireNiveau(Decor("#..D...............#"), {{1, 1}, {}, {{2, 1}}}));
    // Five columns left of the visible area is beyond the grid, and only level 2 is affected, so
    // level 1 starts and plays normally.
    Etat.Niveaux[2].Cadeaux[1] = {-5, 1};
    Commencer();
    Tour(DirDroite);
    Tour(DirDroite);
    ASSERT_TRUE(Etat.NiveauReussi);
    // No strategy draws are queued, because the damage in level 2 is found before the dealing.
    const auto ops = Tour(DirAucune);
    // The level counter already shows 2 when the error appears, and there is no ready prompt in
    // between.
    EXPECT_EQ(Annonces(ops),
              (Operations{"son MPnivfini", "message Information Niveau réussi !", "nombre niveau 2",
                          "message Erreur Niveau 2 endommagé : cadeau 1 (-5, 1) hors de la grille.",
                          "fermer"}));
    VerifierHorlogeArreteePendantMessages(ops);
    EXPECT_EQ(ops.back(), "fermer");
}

} // namespace
} // namespace zelvik
