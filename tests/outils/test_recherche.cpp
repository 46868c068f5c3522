// The search for a way through a level as the editor runs it: followed, stopped, replayed.
#include "jeu/etat.h"
#include "support/niveaux_test.h"
#include "tools/niveaux/solveur.h"
#include "tools/plan_texte.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

namespace zelvik::niveaux {
namespace {

using test::NiveauSimple;

TEST(Recherche, LaSolutionSeSuitCaseParCase) {
    const TNiveau niveau = NiveauSimple();
    const TRecherche recherche = Rechercher(niveau);
    ASSERT_EQ(recherche.Issue, TIssueRecherche::Trouvee);
    ASSERT_TRUE(recherche.Solution);
    const auto trace = TracerSolution(niveau, recherche.Solution->Actions);
    ASSERT_EQ(trace.size(), recherche.Solution->Actions.size() + 1);
    EXPECT_EQ(trace.front(), niveau.DepartJoueur);
    EXPECT_EQ(trace.back(), (TPosition{10, 1})); // the door
    for (std::size_t k = 1; k < trace.size(); ++k) {
        EXPECT_LE(std::abs(trace[k].X - trace[k - 1].X) + std::abs(trace[k].Y - trace[k - 1].Y), 2);
    }
    // Keys after the level is done are not walked.
    auto plus = recherche.Solution->Actions;
    plus.push_back({DirGauche, false});
    EXPECT_EQ(TracerSolution(niveau, plus), trace);
}

// A search that runs long, so that it can be followed and stopped.
TNiveau NiveauSansIssue() {
    return test::NiveauDeLongueRecherche();
}

TEST(Recherche, SonProgresEstDitEtElleSArreteQuandOnLeDemande) {
    std::atomic<bool> annuler{false};
    std::vector<std::size_t> progres;
    TSuiviRecherche suivi;
    suivi.Annuler = &annuler;
    suivi.Progres = [&](std::size_t explores, std::size_t maximum) {
        EXPECT_EQ(maximum, TLimitesRecherche{}.EtatsEnTout);
        progres.push_back(explores);
        if (progres.size() == 3) {
            annuler = true;
        }
    };
    const TRecherche recherche = Rechercher(NiveauSansIssue(), {}, suivi);
    EXPECT_EQ(recherche.Issue, TIssueRecherche::Annulee);
    EXPECT_FALSE(recherche.Solution);
    ASSERT_EQ(progres.size(), 3u);
    EXPECT_LT(progres[0], progres[1]);
    EXPECT_LT(progres[1], progres[2]);
}

TEST(Recherche, LesIssuesSansSolution) {
    std::atomic<bool> deja{true};
    TSuiviRecherche annulee;
    annulee.Annuler = &deja;
    EXPECT_EQ(Rechercher(NiveauSimple(), {}, annulee).Issue, TIssueRecherche::Annulee);

    TLimitesRecherche peu;
    peu.EtatsEnTout = 10;
    const TRecherche limitee = Rechercher(NiveauSansIssue(), peu);
    EXPECT_EQ(limitee.Issue, TIssueRecherche::Introuvable);
    EXPECT_FALSE(limitee.Complete);
    EXPECT_GT(limitee.Explores, 0u);

    // A gift walled in is out of reach however the floors are burnt: said at once, unsearched.
    const TRecherche muree =
        Rechercher(test::NiveauDessine({"........#.D.", "############"}, {0, 0}, {{11, 0}}));
    EXPECT_EQ(muree.Issue, TIssueRecherche::Impossible);
    EXPECT_EQ(muree.Raison, "le cadeau 1 est hors d'atteinte, même en brûlant le sol");
    EXPECT_EQ(muree.Explores, 0u);
    TNiveau sansCadeau = test::NiveauDessine({"....D"}, {0, 0}, {});
    EXPECT_EQ(Rechercher(sansCadeau).Issue, TIssueRecherche::Impossible);

    // A level the game refuses is not searched, nor walked, nor replayed.
    TNiveau refuse = NiveauSimple();
    refuse.Plan.Octets[50] = TTypeCase{200};
    EXPECT_EQ(Rechercher(refuse).Issue, TIssueRecherche::Introuvable);
    EXPECT_TRUE(TracerSolution(refuse, {{DirDroite, false}}).empty());
    EXPECT_FALSE(Rejouer(refuse, {{DirDroite, false}}));
}

// Small levels whose shortest way is counted by hand, the first tick of the level not included.
TEST(Recherche, TrouveLeCheminLePlusCourt) {
    struct TCas {
        const char* Quoi;
        TNiveau Niveau;
        std::size_t Tours;
        int Feux;
        int FeuxSimultanes = TLimitesRecherche{}.FeuxSimultanes;
    };
    const TCas cas[] = {
        // The nearest gift first would cost 18: the far ones first, then the near one by the way.
        {"les cadeaux loin d'abord",
         test::NiveauDessine({"D..........", "###########"}, {4, 0}, {{3, 0}, {9, 0}, {10, 0}}), 16,
         0},
        // Two steps, the fire, two ticks for the hole to open, the drop through it onto the gift,
        // two steps to the door.
        {"un feu pour creuser",
         test::NiveauDessine({"........", "########", "##...D##", "########"}, {1, 0}, {{3, 2}}), 9,
         1},
        // One fire at a time: the fire and three ticks to the drop, the fall through the room
        // onto the second floor, then the wait until the first hole closes, a hundred ticks after
        // its fire, when the second fire is lit at once; three ticks and the drop onto the gift,
        // the fall, a step to the door.
        {"attendre qu'un trou se referme",
         test::NiveauDessine({"....", "####", "#..#", "####", "#.D#", "####"}, {1, 0}, {{1, 4}}),
         106, 2, 1},
        // The floor burnt under the player is also the wall between the gift and the door: the
        // fire, two ticks, the drop, two steps to the gift, then back through the open hole.
        {"revenir par le trou",
         test::NiveauDessine({".....", "##.##", "D.#..", "#####"}, {2, 0}, {{4, 2}}), 10, 1},
        // With two fires, no wait.
        {"deux feux a la fois",
         test::NiveauDessine({"....", "####", "#..#", "####", "#.D#", "####"}, {1, 0}, {{1, 4}}),
         11, 2, 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        TLimitesRecherche limites;
        limites.FeuxSimultanes = c.FeuxSimultanes;
        const TRecherche recherche = Rechercher(c.Niveau, limites);
        ASSERT_EQ(recherche.Issue, TIssueRecherche::Trouvee);
        EXPECT_TRUE(recherche.Complete);
        EXPECT_EQ(recherche.Solution->Actions.size(), c.Tours);
        EXPECT_EQ(recherche.Solution->Feux, c.Feux);
        EXPECT_TRUE(Rejouer(c.Niveau, recherche.Solution->Actions));
    }
    // The two small ones are searched to the end.
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_TRUE(Rechercher(cas[k].Niveau).Complete) << cas[k].Quoi;
    }
}

// Stopped before it starts: the first look at the flag ends it.
TEST(Recherche, UneRechercheAnnuleeDAvanceNeFaitRien) {
    std::atomic<bool> annuler{true};
    TSuiviRecherche suivi;
    suivi.Annuler = &annuler;
    const TRecherche recherche = Rechercher(NiveauSansIssue(), {}, suivi);
    EXPECT_EQ(recherche.Issue, TIssueRecherche::Annulee);
    EXPECT_LE(recherche.Explores, 1u);
}

} // namespace
} // namespace zelvik::niveaux
