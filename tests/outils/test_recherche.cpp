// The search for a way through a level as the editor runs it: followed, stopped, replayed.
#include "jeu/etat.h"
#include "support/niveaux_test.h"
#include "tools/niveaux/solveur.h"
#include "tools/plan_texte.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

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

// Walled in on row 0 with the gift behind a wall: the search tries fires for a long time.
TNiveau NiveauSansIssue() {
    return test::NiveauDessine({"........#.D.", "############"}, {0, 0}, {{11, 0}});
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
    peu.EtatsEnTout = 2'000;
    EXPECT_EQ(Rechercher(NiveauSansIssue(), peu).Issue, TIssueRecherche::Introuvable);

    // A level the game refuses is not searched, nor walked, nor replayed.
    TNiveau refuse = NiveauSimple();
    refuse.Plan.Octets[50] = TTypeCase{200};
    EXPECT_EQ(Rechercher(refuse).Issue, TIssueRecherche::Introuvable);
    EXPECT_TRUE(TracerSolution(refuse, {{DirDroite, false}}).empty());
    EXPECT_FALSE(Rejouer(refuse, {{DirDroite, false}}));
}

} // namespace
} // namespace zelvik::niveaux
