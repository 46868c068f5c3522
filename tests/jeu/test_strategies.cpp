/*
 * Checks which candidate move an enemy picks, one named case per test. A case is first poured into
 * the shared Plan and Etat: the grid, the enemy's strategy, its candidates, the player, the cycle
 * and the door. Then the choice function runs once for enemy 3 and its result is compared with an
 * index into the candidates. The random draws it asks for and the candidate list it leaves behind
 * are checked as well, so a correct index reached with an extra draw still fails.
 */
#include "jeu/strategies.h"

#include "jeu/etat.h"
#include "support/enregistreur.h"
#include "support/niveaux_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelvik {
namespace {

using test::RemplirTout;
using test::TBancJeu;

struct TCaseDessinee {
    int X, Y;
    TTypeCase Kind;
};

// Candidates for an enemy at (5, 5).
constexpr TChoix Reste{DirAucune, 5, 5};
constexpr TChoix Gauche{DirGauche, 4, 5};
// Rows are numbered downwards, so going up lowers Y from 5 to 4 and going down raises it to 6.
constexpr TChoix Haut{DirHaut, 5, 4};
constexpr TChoix Droite{DirDroite, 6, 5};
constexpr TChoix Bas{DirBas, 5, 6};

struct CasStrategie {
    const char* Nom;
    std::uint8_t Strategie;
    std::vector<TChoix> Choix;
    TPosition Joueur;
    std::uint8_t Cycle;
    // Matters to the door watcher. With the door at (4, 2) and cycle 49 the point watched is five
    // columns right and three rows below, (9, 5), so from (5, 5) the step right is expected, index
    // 3 in Tous. A door near the edge puts the point outside the grid, (-3, 5) for a door at (2,
    // 2), and the enemy still heads for it.
    TPosition Porte;
    std::vector<TCaseDessinee> Cases;   // on a grid where no cell can be climbed from
    std::vector<std::uint32_t> Tirages; // scripted draws, each in [0, NbChoix)
    // An index into Choix, not a direction: in {Reste, Gauche, Droite, Bas} the value 3 means
    // going down.
    int Attendu;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const CasStrategie& c, std::ostream* os) { *os << c.Nom; }
};

class ChoixPrefere : public testing::TestWithParam<CasStrategie> {};

TEST_P(ChoixPrefere, Indice) {
    const auto& cas = GetParam();
    TBancJeu banc;
    RemplirTout(tcEscaGD);
    // Drawn after the fill, which would otherwise wipe these cells out.
    for (const auto& c : cas.Cases) {
        Plan.Ecrire(c.X, c.Y, c.Kind);
    }
    Etat.NbEnnemis = 3;
    Etat.Strategie[3] = cas.Strategie;
    Etat.NbChoix = static_cast<std::uint8_t>(cas.Choix.size());
    for (std::size_t k = 0; k < cas.Choix.size(); ++k) {
        Etat.Choix[k] = cas.Choix[k];
    }
    Etat.JoueurX = cas.Joueur.X;
    Etat.JoueurY = cas.Joueur.Y;
    Etat.Cycle = cas.Cycle;
    Etat.PorteX = cas.Porte.X;
    Etat.PorteY = cas.Porte.Y;
    // Queued before the call, since the choice function takes its draws from this script.
    for (auto tirage : cas.Tirages) {
        banc.Hasard.Ajouter(tirage);
    }
    const auto avant = Etat.Choix;

    EXPECT_EQ(MeilleurChoix(3), cas.Attendu);

    // One bound is expected per scripted draw, each equal to the number of candidates: three
    // candidates and the script {1} give {3}. With an empty script the expected list is empty, so
    // a strategy that draws when it has a rule to follow fails here.
    EXPECT_EQ(banc.Hasard.Bornes, std::vector<std::uint32_t>(cas.Tirages.size(), Etat.NbChoix));
    EXPECT_EQ(Etat.Choix, avant);
}

// Fixes the indices the patroller and door watcher rows expect: 1 left, 2 up, 3 right, 4 down.
const std::vector<TChoix> Tous = {Reste, Gauche, Haut, Droite, Bas};
// Not one of the candidate cells, so the rule that the player's cell wins cannot hide the strategy
// under test.
constexpr TPosition Loin{5, 11};
constexpr TPosition Porte{10, 6};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Regles, ChoixPrefere, testing::Values(
    // The player's cell wins over every strategy.
    CasStrategie{"JoueurAGaucheDuGrimpeur", StrGrimpeur, {Reste, Gauche, Haut}, {4, 5}, 0, Porte, {}, {}, 1},
    CasStrategie{"JoueurAGaucheDuPatrouilleur", StrPatrouilleur, {Reste, Gauche, Droite}, {4, 5}, 0, Porte, {}, {}, 1},
    CasStrategie{"JoueurSurLaCaseDeLEnnemi", StrGrimpeur, {Reste, Haut, Bas}, {5, 5}, 0, Porte, {}, {}, 0},
    CasStrategie{"JoueurSousLeGardien", StrGardien, {Reste, Gauche, Bas}, {5, 6}, 60, Porte, {}, {}, 2},
    // Chaser: the nearest candidate, ties to the earliest.
    CasStrategie{"ChasseurEgaliteGaucheHaut", StrChasseur, {Reste, Gauche, Haut, Droite}, {4, 4}, 0, Porte, {}, {}, 1},
    CasStrategie{"ChasseurVersLeBas", StrChasseur, {Reste, Gauche, Droite, Bas}, {5, 9}, 0, Porte, {}, {}, 3},
    CasStrategie{"ChasseurVersLaDroite", StrChasseur, {Reste, Gauche, Droite}, {12, 2}, 0, Porte, {}, {}, 2},
    CasStrategie{"ChasseurEgaliteHautDroite", StrChasseur, {Reste, Gauche, Haut, Droite}, {6, 4}, 0, Porte, {}, {}, 2},
    CasStrategie{"ChasseurSansBasReste", StrChasseur, {Reste, Gauche, Droite}, {5, 8}, 0, Porte, {}, {}, 0},
    CasStrategie{"ChasseurVersLAnneau", StrChasseur, {Reste, Gauche, Droite}, {-1, 5}, 0, Porte, {}, {}, 1},
    // Climber: up, else the last candidate it can climb from, else a random one.
    CasStrategie{"GrimpeurMonteMalgreLeJoueur", StrGrimpeur, {Reste, Gauche, Haut, Bas}, {5, 9}, 0, Porte, {}, {}, 2},
    CasStrategie{"GrimpeurDernierVide", StrGrimpeur, {Reste, Gauche, Droite}, Loin, 0, Porte,
                 {{4, 5, tcVide}, {6, 5, tcVide}}, {}, 2},
    CasStrategie{"GrimpeurVersLEchelleDessous", StrGrimpeur, {Reste, Gauche, Droite, Bas}, Loin, 0, Porte,
                 {{4, 5, tcVide}, {6, 5, tcVide}, {5, 6, tcEchelle}}, {}, 3},
    CasStrategie{"GrimpeurResteDansLEau", StrGrimpeur, {Reste, Gauche, Droite}, Loin, 0, Porte,
                 {{5, 5, tcPlanDEau}}, {}, 0},
    CasStrategie{"GrimpeurSansPriseTireAuHasard", StrGrimpeur, {Reste, Gauche, Droite}, Loin, 0, Porte,
                 {}, {1}, 1},
    CasStrategie{"GrimpeurSansPriseTireLeReste", StrGrimpeur, {Reste, Gauche, Droite, Bas}, Loin, 0, Porte,
                 {}, {0}, 0},
    // Patroller: the middles of the quarters, 25 ticks each.
    CasStrategie{"PatrouilleurCycle0", StrPatrouilleur, Tous, Loin, 0, Porte, {}, {}, 2},
    CasStrategie{"PatrouilleurCycle24", StrPatrouilleur, Tous, Loin, 24, Porte, {}, {}, 2},
    CasStrategie{"PatrouilleurCycle25", StrPatrouilleur, Tous, Loin, 25, Porte, {}, {}, 3},
    CasStrategie{"PatrouilleurCycle50", StrPatrouilleur, Tous, Loin, 50, Porte, {}, {}, 4},
    CasStrategie{"PatrouilleurCycle74", StrPatrouilleur, Tous, Loin, 74, Porte, {}, {}, 4},
    CasStrategie{"PatrouilleurCycle75", StrPatrouilleur, Tous, Loin, 75, Porte, {}, {}, 2},
    CasStrategie{"PatrouilleurCycle99", StrPatrouilleur, Tous, Loin, 99, Porte, {}, {}, 2},
    // Door watcher: five columns aside and three rows below, then above the door.
    CasStrategie{"GardienBasGauche", StrGardien, Tous, Loin, 0, {10, 6}, {}, {}, 4},
    CasStrategie{"GardienBasDroite", StrGardien, Tous, Loin, 49, {4, 2}, {}, {}, 3},
    CasStrategie{"GardienHautGauche", StrGardien, Tous, Loin, 50, {10, 4}, {}, {}, 2},
    CasStrategie{"GardienHautDroite", StrGardien, Tous, Loin, 75, {0, 11}, {}, {}, 4},
    CasStrategie{"GardienVersUnPointHorsGrille", StrGardien, {Reste, Gauche, Droite}, Loin, 10, {2, 2}, {}, {}, 1},
    CasStrategie{"GardienAuDessusHorsGrille", StrGardien, Tous, Loin, 60, {2, 2}, {}, {}, 1}
));
// clang-format on

} // namespace
} // namespace zelvik
