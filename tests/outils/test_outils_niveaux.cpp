// The level tools: the text form of a level, the checks of what the rules rely on, and the
// search for a way to complete a level alone.
#include "jeu/etat.h"
#include "support/niveaux_test.h"
#include "tools/niveaux/solveur.h"
#include "tools/niveaux/source_niveau.h"
#include "tools/niveaux/verification.h"
#include "tools/plan_texte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvik::niveaux {
namespace {

using test::NiveauDessine;
using test::NiveauSimple;

TEST(SourceNiveau, UnNiveauRelitCeQuIlAEcrit) {
    TNiveau niveau = NiveauSimple();
    niveau.NbCadeaux = 2;
    niveau.Cadeaux[2] = {-1, 12};
    niveau.Plan.Ecrire(3, 1, tcEscaDG);
    const auto relu = LireSourceNiveau(EcrireSourceNiveau(niveau, "essai"));
    ASSERT_TRUE(std::holds_alternative<TNiveau>(relu)) << std::get<TErreurSource>(relu).Texte;
    EXPECT_EQ(std::get<TNiveau>(relu), niveau);
}

// A level being drawn has no gift yet; its text form still reads back, and the checks say it.
TEST(SourceNiveau, UnNiveauSansCadeauSeRelit) {
    TNiveau niveau = NiveauSimple();
    niveau.NbCadeaux = 0;
    niveau.Cadeaux[1] = {};
    const auto relu = LireSourceNiveau(EcrireSourceNiveau(niveau));
    ASSERT_TRUE(std::holds_alternative<TNiveau>(relu)) << std::get<TErreurSource>(relu).Texte;
    EXPECT_EQ(std::get<TNiveau>(relu), niveau);
    EXPECT_FALSE(VerifierRegles(niveau).empty());
}

TEST(SourceNiveau, LesErreursDisentLeurLigne) {
    const std::string plan = "plan\n" + [] {
        std::string lignes;
        for (const auto& l : PlanEnTexte(NiveauSimple().Plan)) {
            lignes += l + "\n";
        }
        return lignes;
    }();
    const std::string debut = "joueur 1 1\nennemi 2 1\nennemi 3 1\nennemi 4 1\nennemi 5 1\n";
    struct TCas {
        std::string Texte;
        int Ligne;
    };
    const TCas cas[] = {
        {debut + "cadeau 6 1\n", 0},                                              // no grid
        {"joueur 1\n", 1},                                                        // one number
        {"saut 1 1\n", 1},                                                        // unknown word
        {debut + "ennemi 6 1\n", 6},                                              // a fifth enemy
        {debut + "cadeau 6 1\nplan\n####\n", 7},                                  // short grid
        {debut + "cadeau 6 1\n" + plan.substr(0, 30) + "?" + plan.substr(31), 0}, // bad kind
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Texte);
        const auto lu = LireSourceNiveau(c.Texte);
        ASSERT_TRUE(std::holds_alternative<TErreurSource>(lu));
        if (c.Ligne != 0) {
            EXPECT_EQ(std::get<TErreurSource>(lu).Ligne, c.Ligne);
        }
    }
}

TEST(VerifierRegles, UnNiveauBienFaitPasse) {
    EXPECT_TRUE(VerifierRegles(NiveauSimple()).empty());
}

TEST(VerifierRegles, ChaqueFauteEstSignalee) {
    struct TCas {
        const char* Quoi;
        void (*Abimer)(TNiveau&);
        const char* Texte;
    };
    const TCas cas[] = {
        {"sans cadeau", [](TNiveau& n) { n.NbCadeaux = 0; }, "aucun cadeau"},
        {"trop de cadeaux", [](TNiveau& n) { n.NbCadeaux = 21; }, "nombre de cadeaux"},
        {"case inconnue", [](TNiveau& n) { n.Plan.Octets[40] = static_cast<TTypeCase>(15); },
         "inconnu"},
        {"cadeau dans un mur",
         [](TNiveau& n) {
             n.Cadeaux[1] = {6, 2};
         },
         "bloquante"},
        {"joueur hors du décor",
         [](TNiveau& n) {
             n.DepartJoueur = {20, 1};
         },
         "hors du décor"},
        {"adversaire 4 dans un mur",
         [](TNiveau& n) {
             n.DepartEnnemis[4] = {0, 2};
         },
         "adversaire 4"},
        {"sans porte", [](TNiveau& n) { n.Plan.Ecrire(10, 1, tcVide); }, "0 portes"},
        {"deux portes", [](TNiveau& n) { n.Plan.Ecrire(12, 1, tcPorteFer); }, "2 portes"},
        {"anneau ouvert à côté du joueur", [](TNiveau& n) { n.Plan.Ecrire(-1, 1, tcVide); },
         "anneau en (-1, 1)"},
        // Burning the floor drops a figure onto the bottom row, next to this gap.
        {"anneau ouvert sous le plancher", [](TNiveau& n) { n.Plan.Ecrire(20, 11, tcEchelle); },
         "anneau en (20, 11)"},
        {"eau sous la dernière rangée", [](TNiveau& n) { n.Plan.Ecrire(4, 12, tcPlanDEau); },
         "anneau en (4, 12)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        TNiveau niveau = NiveauSimple();
        c.Abimer(niveau);
        const auto problemes = VerifierRegles(niveau);
        ASSERT_FALSE(problemes.empty());
        EXPECT_NE(problemes.front().find(c.Texte), std::string::npos) << problemes.front();
    }
}

TEST(VerifierRegles, UneBrecheQueNulNePeutAtteindreEstAcceptee) {
    // Nobody climbs above row 0: a jump from row 1 falls straight back.
    TNiveau niveau = NiveauSimple();
    niveau.Plan.Ecrire(5, -1, tcVide);
    EXPECT_TRUE(VerifierAnneau(niveau).empty());
}

TEST(VerifierRegles, LaVerificationLaisseLEtatDuJeuIntact) {
    ReinitialiserEtat();
    Etat.JoueurX = 7;
    Etat.Vies = 3;
    VerifierRegles(NiveauSimple());
    Resoudre(NiveauSimple());
    EXPECT_EQ(Etat.JoueurX, 7);
    EXPECT_EQ(Etat.Vies, 3);
    ReinitialiserEtat();
}

TEST(Resoudre, TrouveUnCheminQueLeJeuRejoue) {
    const TNiveau niveau = NiveauSimple();
    const auto solution = Resoudre(niveau);
    ASSERT_TRUE(solution);
    EXPECT_EQ(solution->Feux, 0);
    EXPECT_TRUE(Rejouer(niveau, solution->Actions));
    // The same keys without the last one stop just short of the door.
    auto courtes = solution->Actions;
    courtes.pop_back();
    EXPECT_FALSE(Rejouer(niveau, courtes));
}

TEST(Resoudre, CreuseQuandUnCadeauEstEnfoui) {
    // The gift lies in a closed room under the floor; the door is down there too.
    const TNiveau niveau =
        NiveauDessine({"........", "########", "##...D##", "########"}, {1, 0}, {{3, 2}});
    ASSERT_TRUE(VerifierRegles(niveau).empty());
    const auto solution = Resoudre(niveau);
    ASSERT_TRUE(solution);
    EXPECT_GE(solution->Feux, 1);
    EXPECT_TRUE(Rejouer(niveau, solution->Actions));
}

TEST(Resoudre, NeTrouveRienQuandUnCadeauEstHorsDAtteinte) {
    // A wall cuts the corridor: no jump goes sideways, and the floor below leads nowhere.
    const TNiveau niveau = NiveauDessine({"...#.D..", "########"}, {0, 0}, {{6, 0}});
    TLimitesRecherche limites;
    limites.FeuxSimultanes = 1;
    EXPECT_FALSE(Resoudre(niveau, limites));
}

TEST(Resoudre, LaCarteMontreOuLeJoueurPeutAller) {
    const TNiveau niveau = NiveauDessine({"...#.D..", "########"}, {0, 0}, {{6, 0}});
    const auto carte = CarteAtteignable(niveau);
    // Row 0 is line 1, column 0 is character 1.
    EXPECT_EQ(carte[1].substr(1, 8), "***#.D..");
}

} // namespace
} // namespace zelvik::niveaux
