// The checks the editor shows beside the grid: each problem with the cell it is about.
#include "support/niveaux_test.h"
#include "tools/niveaux/diagnostic.h"
#include "tools/plan_texte.h"

#include <gtest/gtest.h>

namespace zelvik::niveaux {
namespace {

using test::NiveauDessine;
using test::NiveauSimple;

TEST(Diagnostic, UnBonNiveauNAAucunProbleme) {
    EXPECT_TRUE(DiagnostiquerNiveau(NiveauSimple(), 1).empty());
    // Reaching this gift takes burning through the floor twice.
    const TNiveau enfoui = NiveauDessine(
        {"........", "########", "........", "########", "##...D##", "########"}, {1, 0}, {{3, 4}});
    const auto problemes = DiagnostiquerNiveau(enfoui, 1);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(problemes.empty()) << problemes.front().Texte;
}

TEST(Diagnostic, ChaqueProblemeNommeSaCase) {
    // Refus goes with the texts that start with "Niveau 3 endommagé"; the other problems carry a
    // bare text. Case holds a position even in the ring around the grid, such as (20, 3) or (-1,
    // 1), but is empty for a start as far out as (90, 3) and for problems about a count.
    struct TCas {
        const char* Quoi;
        TNiveau Niveau;
        bool Refus;
        const char* Texte;
        std::optional<TPosition> Case;
    };
    // Applies one change to a fresh copy of the simple level, so no row inherits the damage of
    // another.
    const auto abime = [](auto abimer) {
        TNiveau niveau = NiveauSimple();
        abimer(niveau);
        return niveau;
    };
    const TCas cas[] = {
        {"case inconnue",
         abime([](TNiveau& n) { n.Plan.Octets[IndiceCase(4, 7)] = TTypeCase{15}; }), true,
         "Niveau 3 endommagé : type de case 15 inconnu.", TPosition{4, 7}},
        {"cadeau dans l'anneau", abime([](TNiveau& n) {
             n.Cadeaux[1] = {20, 3};
         }),
         false, "cadeau 1 (20, 3) hors du décor", TPosition{20, 3}},
        {"départ loin de la grille", abime([](TNiveau& n) {
             n.DepartJoueur = {90, 3};
         }),
         true, "Niveau 3 endommagé : départ du joueur (90, 3) hors de la grille.", std::nullopt},
        {"trop de cadeaux", abime([](TNiveau& n) { n.NbCadeaux = 21; }), true,
         "Niveau 3 endommagé : nombre de cadeaux 21 au-delà de 20.", std::nullopt},
        {"sans cadeau", abime([](TNiveau& n) { n.NbCadeaux = 0; }), false,
         "aucun cadeau à ramasser", std::nullopt},
        {"sans porte", abime([](TNiveau& n) { n.Plan.Ecrire(10, 1, tcVide); }), false,
         "0 portes de sortie dans le décor au lieu d'une", std::nullopt},
        {"deux portes", abime([](TNiveau& n) { n.Plan.Ecrire(12, 1, tcPorteFer); }), false,
         "2 portes de sortie dans le décor au lieu d'une : (10, 1)", TPosition{10, 1}},
        {"cadeau dans un mur", abime([](TNiveau& n) {
             n.Cadeaux[1] = {6, 2};
         }),
         false, "cadeau 1 (6, 2) dans une case bloquante", TPosition{6, 2}},
        {"adversaire dans un mur", abime([](TNiveau& n) {
             n.DepartEnnemis[4] = {0, 2};
         }),
         false, "départ de l'adversaire 4 (0, 2) dans une case bloquante", TPosition{0, 2}},
        {"anneau ouvert", abime([](TNiveau& n) { n.Plan.Ecrire(-1, 1, tcVide); }), false,
         "une figure peut entrer dans l'anneau en (-1, 1) depuis (0, 1)", TPosition{-1, 1}},
        // A wall cuts the corridor: no jump goes over it and burning only digs straight down.
        {"cadeau hors d'atteinte", NiveauDessine({"...#.D.", "#######"}, {0, 0}, {{6, 0}}), false,
         "cadeau 1 (6, 0) hors d'atteinte du joueur, même en brûlant", TPosition{6, 0}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        // The 3 passed here is the level number that the damage texts repeat.
        const auto problemes = DiagnostiquerNiveau(c.Niveau, 3);
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(problemes.empty());
        // Compares the first problem alone. Others may follow it, so the order in which the checks
        // report is part of what is tested.
        EXPECT_EQ(problemes.front(), (TProbleme{c.Refus, c.Texte, c.Case}));
    }
}

TEST(Diagnostic, LaPorteHorsDAtteinteEstSignaleeAussi) {
    // The wall at (2, 0) leaves the gift at (1, 0) within reach and cuts off the door at (5, 0),
    // so exactly one problem is expected.
    const auto problemes =
        DiagnostiquerNiveau(NiveauDessine({"..#..D", "######"}, {0, 0}, {{1, 0}}), 1);
    ASSERT_EQ(problemes.size(), 1u);
    EXPECT_EQ(problemes[0], (TProbleme{false, "porte de sortie (5, 0) hors d'atteinte du joueur",
                                       TPosition{5, 0}}));
}

TEST(Diagnostic, ToutesLesPortesEnTropSontNommees) {
    TNiveau niveau = NiveauSimple();
    niveau.Plan.Ecrire(12, 1, tcPorteFer);
    niveau.Plan.Ecrire(14, 1, tcPorteFer);
    std::vector<TPosition> cases;
    for (const auto& p : DiagnostiquerNiveau(niveau, 1)) {
        // Keeps the problems about the number of doors and drops whatever else the added doors
        // might cause.
        if (p.Texte.find("portes de sortie") != std::string::npos) {
            // Reading the cell relies on there being several doors: the text for zero doors has
            // the same words but comes without a cell.
            cases.push_back(*p.Case);
        }
    }
    EXPECT_EQ(cases, (std::vector<TPosition>{{10, 1}, {12, 1}, {14, 1}}));
}

} // namespace
} // namespace zelvik::niveaux
