/*
 * Runs one table of cell kind, direction and falling flag through the sprite index function, four
 * calls per row: both animation phases, for both values of the first argument. The phase is read
 * from the shared Etat and not passed in, so it has to be set before each pair of calls. The bench
 * records drawing operations and random draws, and both records must still be empty after the last
 * row.
 */
#include "jeu/sprites.h"

#include "jeu/etat.h"
#include "support/enregistreur.h"

#include <gtest/gtest.h>

namespace zelvik {
namespace {

using test::TBancJeu;

// The phase 1 pose comes first: {tcEchelle, DirAucune, false, 1, 2} expects pose 1 while PhaseAnim
// is 1 and pose 2 while it is 0. Two equal values mean a pose that does not alternate. Direction
// is a plain byte so that a row can also give 9.
struct CasPose {
    TTypeCase Kind;
    std::uint8_t Direction;
    bool Tombe;
    int Phase1, Phase0; // the player's pose in each phase
};

// clang-format off
constexpr CasPose Cas[] = {
    // Falling overrides the cell and the direction.
    {tcPlanDEau, DirGauche, true, 0, 0},
    {tcEchelle, DirHaut, true, 0, 0},
    {tcVide, DirDroite, true, 0, 0},
    // Ladders and ropes alternate in every direction, also with no key held.
    {tcEchelle, DirAucune, false, 1, 2},
    {tcEchelle, DirGauche, false, 1, 2},
    {tcBoutEch, DirDroite, false, 1, 2},
    {tcBoutEch, DirBas, false, 1, 2},
    {tcCorde, DirAucune, false, 3, 4},
    {tcBoutCord, DirHaut, false, 3, 4},
    {tcCordeSus, DirGauche, false, 3, 4},
    {tcCordeSus, DirDroite, false, 3, 4},
    // Bars: still unless going sideways.
    {tcBarreSus, DirAucune, false, 5, 5},
    {tcBarreSus, DirHaut, false, 5, 5},
    {tcBarreSus, DirBas, false, 5, 5},
    {tcBarreSus, DirGauche, false, 6, 7},
    {tcBarreSus, DirDroite, false, 8, 9},
    // Water.
    {tcPlanDEau, DirAucune, false, 10, 10},
    {tcPlanDEau, DirHaut, false, 10, 10},
    {tcPlanDEau, DirGauche, false, 11, 12},
    {tcPlanDEau, DirDroite, false, 13, 14},
    // Everything else, stairs and the door included.
    {tcVide, DirAucune, false, 15, 15},
    {tcVide, DirHaut, false, 15, 15},
    {tcVide, DirBas, false, 15, 15},
    {tcVide, DirGauche, false, 16, 17},
    {tcVide, DirDroite, false, 18, 19},
    {tcMur, DirGauche, false, 16, 17},
    {tcFenetre, DirDroite, false, 18, 19},
    {tcTourelle, DirAucune, false, 15, 15},
    {tcEscaGD, DirDroite, false, 18, 19},
    {tcEscaDG, DirGauche, false, 16, 17},
    {tcEscaDG, DirHaut, false, 15, 15},
    {tcBeton, DirBas, false, 15, 15},
    {tcPorteFer, DirGauche, false, 16, 17},
    {tcPorteFer, 9, false, 15, 15},
};
// clang-format on

TEST(IndiceSprite, PoseParGroupeDirectionEtPhase) {
    TBancJeu banc;
    for (const auto& cas : Cas) {
        SCOPED_TRACE("kind " + std::to_string(cas.Kind) + " direction " +
                     std::to_string(cas.Direction) + " tombe " + std::to_string(cas.Tombe));
        Etat.PhaseAnim = 1;
        EXPECT_EQ(IndiceSprite(true, cas.Tombe, cas.Kind, cas.Direction), cas.Phase1);
        // The other figure has the same poses 20 further on. The player's run from 0 to 19, so 19
        // becomes 39 and the two ranges do not overlap.
        EXPECT_EQ(IndiceSprite(false, cas.Tombe, cas.Kind, cas.Direction), cas.Phase1 + 20);
        Etat.PhaseAnim = 0;
        EXPECT_EQ(IndiceSprite(true, cas.Tombe, cas.Kind, cas.Direction), cas.Phase0);
        EXPECT_EQ(IndiceSprite(false, cas.Tombe, cas.Kind, cas.Direction), cas.Phase0 + 20);
    }
    EXPECT_TRUE(banc.Ecran.Operations.empty());
    EXPECT_TRUE(banc.Hasard.Bornes.empty());
}

} // namespace
} // namespace zelvik
