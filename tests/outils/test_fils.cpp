// The rules on several threads at once, as the editor runs them: a search on a worker thread
// while checks or a game run on another. Each thread has its own game state and generator.
#include "jeu/etat.h"
#include "jeu/hasard.h"
#include "jeu/partie.h"
#include "support/niveaux_test.h"
#include "tools/niveaux/diagnostic.h"
#include "tools/niveaux/solveur.h"
#include "tools/plan_texte.h"

#include <gtest/gtest.h>

#include <thread>

namespace zelvik::niveaux {
namespace {

using test::NiveauSimple;

// Reaching the gift takes burning through the floor: a search of some milliseconds.
TNiveau NiveauEnfoui() {
    return test::NiveauDessine({"........", "########", "##...D##", "########"}, {1, 0}, {{3, 2}});
}

// A game against four enemies from a seed: where everybody stands after each tick.
std::vector<int> Partie(std::uint32_t graine) {
    ReinitialiserEtat();
    for (int i = 1; i <= NbNiveaux; ++i) {
        Etat.Niveaux[i] = NiveauSimple();
    }
    Etat.NiveauxJouables = true;
    Etat.NbEnnemis = MaxEnnemis;
    Etat.FacteurDifficulte = 1;
    SemerHasard(graine);
    NouveauJeu();
    std::vector<int> trace;
    for (int t = 0; t < 400; ++t) {
        Etat.Touche = static_cast<std::uint8_t>(t / 7 % 5);
        Etat.DemandeFeu = t % 3 == 0;
        HorlogeTimer();
        trace.insert(trace.end(),
                     {Etat.JoueurX, Etat.JoueurY, Etat.Vies, Etat.NbFeux, Etat.NiveauCourant});
        for (int k = 1; k <= MaxEnnemis; ++k) {
            trace.insert(trace.end(), {Etat.EnnemiX[k], Etat.EnnemiY[k]});
        }
    }
    return trace;
}

std::vector<TPosition> Recherche() {
    const auto solution = Resoudre(NiveauEnfoui());
    return solution ? TracerSolution(NiveauEnfoui(), solution->Actions) : std::vector<TPosition>{};
}

TEST(Fils, DeuxFilsQuiFontTournerLesReglesNeSeGenentPas) {
    TNiveau ouvert = NiveauSimple();
    ouvert.Plan.Ecrire(-1, 1, tcVide);
    const auto diagnostic = DiagnostiquerNiveau(ouvert, 2);
    const auto recherche = Recherche();
    const auto partie7 = Partie(7);
    const auto partie9 = Partie(9);
    ASSERT_FALSE(diagnostic.empty());
    ASSERT_FALSE(recherche.empty());
    ASSERT_NE(partie7, partie9);

    ReinitialiserEtat();
    Etat.JoueurX = 13;
    std::vector<std::vector<TPosition>> recherches;
    std::vector<int> partieA;
    std::vector<int> partieB;
    int diagnosticsDifferents = 0;
    std::thread a([&] {
        for (int k = 0; k < 3; ++k) {
            recherches.push_back(Recherche());
        }
        partieA = Partie(7);
    });
    std::thread b([&] {
        for (int k = 0; k < 30; ++k) {
            diagnosticsDifferents += DiagnostiquerNiveau(ouvert, 2) != diagnostic;
        }
        partieB = Partie(9);
    });
    a.join();
    b.join();
    for (const auto& r : recherches) {
        EXPECT_EQ(r, recherche);
    }
    EXPECT_EQ(diagnosticsDifferents, 0);
    EXPECT_EQ(partieA, partie7);
    EXPECT_EQ(partieB, partie9);
    EXPECT_EQ(Etat.JoueurX, 13) << "this thread's game state is its own";
    ReinitialiserEtat();
}

} // namespace
} // namespace zelvik::niveaux
