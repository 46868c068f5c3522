// A solution replayed picture by picture with the game's own tick: the fires, the holes they
// leave and the cells rebuilt, the gifts taken, the door opening, the player where the solver's
// own replay puts him.
#include "jeu/etat.h"
#include "jeu/joueur.h"
#include "support/niveaux_test.h"
#include "tools/niveaux/rejeu.h"
#include "tools/niveaux/solveur.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvik::niveaux {
namespace {

TEST(Rejeu, LeFeuCreuseLeTrouSeRebouchLeCadeauEstPrisLaPorteSOuvre) {
    // The player on a brick floor, the gift under it.
    const TNiveau niveau =
        test::NiveauDessine({".....", "####.", ".....", "#####"}, {0, 0}, {{3, 2}});
    std::vector<TAction> actions{{0, true}};
    actions.resize(110, TAction{0, false}); // a hole is rebuilt after 100 ticks
    actions.insert(actions.end(), 6, TAction{DirDroite, false});
    const std::uint8_t vies = Etat.Vies;

    const std::vector<TImageRejeu> images = RejouerEnImages(niveau, actions);
    ASSERT_EQ(images.size(), actions.size() + 1);
    const auto trace = TracerSolution(niveau, actions);
    ASSERT_EQ(trace.size(), images.size());
    for (std::size_t k = 0; k < images.size(); ++k) {
        EXPECT_EQ(images[k].Joueur, trace[k]) << k;
    }
    const auto premier = [&](auto condition) {
        return std::find_if(images.begin(), images.end(), condition) - images.begin();
    };
    const auto feu = premier([](const TImageRejeu& i) {
        return std::find(i.Feux.begin(), i.Feux.end(), TPosition{0, 1}) != i.Feux.end();
    });
    const auto trou = premier([](const TImageRejeu& i) { return i.Plan(0, 1) == tcVide; });
    const auto tombe = premier([](const TImageRejeu& i) { return i.Joueur.Y == 2; });
    const auto rebouche = std::find_if(images.begin() + trou, images.end(),
                                       [](const auto& i) { return i.Plan(0, 1) == tcMur; }) -
                          images.begin();
    const auto pris = premier([](const TImageRejeu& i) { return i.CadeauPris(1); });
    EXPECT_EQ(feu, 1);
    EXPECT_GT(trou, feu);
    EXPECT_GT(tombe, trou);
    EXPECT_GT(rebouche, tombe);
    ASSERT_LT(rebouche, static_cast<long>(images.size()));
    ASSERT_LT(pris, static_cast<long>(images.size()));
    EXPECT_FALSE(images[static_cast<std::size_t>(pris) - 1].PorteOuverte);
    EXPECT_TRUE(images[static_cast<std::size_t>(pris)].PorteOuverte);
    EXPECT_TRUE(images.front().Plan == niveau.Plan);
    // The game state of the caller is as it was.
    EXPECT_EQ(Etat.Vies, vies);
}

TEST(Rejeu, UneSolutionDuSolveurFinitALaPorteEtSArreteLa) {
    const TNiveau niveau = test::NiveauSimple();
    const auto solution = Resoudre(niveau);
    ASSERT_TRUE(solution);
    auto actions = solution->Actions;
    actions.push_back({DirGauche, false}); // after the door: not played
    const auto images = RejouerEnImages(niveau, actions);
    ASSERT_EQ(images.size(), solution->Actions.size() + 1);
    EXPECT_TRUE(images.back().Reussi);
    EXPECT_TRUE(images.back().CadeauPris(1));

    TNiveau refuse = niveau;
    refuse.Plan.Octets[50] = TTypeCase{200};
    EXPECT_TRUE(RejouerEnImages(refuse, actions).empty());
}

} // namespace
} // namespace zelvik::niveaux
