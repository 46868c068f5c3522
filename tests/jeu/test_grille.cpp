/*
 * Checks the grid that the game rules read: five property tables indexed by cell kind, a
 * column-by-column byte layout with a one-cell ring around the visible area, and the state after a
 * reset. Reads and writes share one index calculation, so the layout test compares the raw byte
 * with the accessor's answer.
 */
#include "jeu/etat.h"
#include "jeu/grille.h"

#include <gtest/gtest.h>

namespace zelvik {
namespace {

// Kind repeats the row's own index, so a row out of place is reported as such rather than as a
// wrong property.
struct LigneProprietes {
    TTypeCase Kind;
    bool Bloquante, Retenante, Porteuse, Montante, Brulable;
};

// The property tables, row by row, as the game's rules describe each kind.
constexpr LigneProprietes Attendu[] = {
    {tcMur, 1, 0, 1, 0, 1},      {tcFenetre, 1, 0, 1, 0, 1},  {tcTourelle, 1, 1, 0, 0, 1},
    {tcVide, 0, 0, 0, 1, 0},     {tcEchelle, 0, 1, 0, 1, 1},  {tcCorde, 0, 1, 0, 1, 1},
    {tcEscaGD, 0, 1, 0, 0, 1},   {tcEscaDG, 0, 1, 0, 0, 1},   {tcBeton, 1, 0, 1, 0, 1},
    {tcPlanDEau, 0, 1, 0, 1, 0}, {tcBarreSus, 0, 1, 0, 1, 1}, {tcPorteFer, 0, 0, 0, 0, 0},
    {tcBoutCord, 0, 1, 0, 1, 1}, {tcBoutEch, 0, 1, 0, 1, 1},  {tcCordeSus, 0, 1, 0, 1, 1},
};

TEST(Grille, LesCinqTablesDeProprietes) {
    // The sizes are compared first because the loop indexes Attendu by kind and would run past its
    // end if a kind had no row.
    ASSERT_EQ(std::size(Attendu), static_cast<std::size_t>(NbTypesCase));
    for (int k = 0; k < NbTypesCase; ++k) {
        const auto& ligne = Attendu[k];
        ASSERT_EQ(ligne.Kind, k);
        SCOPED_TRACE("kind " + std::to_string(k));
        EXPECT_EQ(CasesBloquantes[k], ligne.Bloquante);
        EXPECT_EQ(CasesRetenantes[k], ligne.Retenante);
        EXPECT_EQ(CasesPorteuses[k], ligne.Porteuse);
        EXPECT_EQ(CasesMontantes[k], ligne.Montante);
        EXPECT_EQ(CasesBrulables[k], ligne.Brulable);
    }
}

TEST(Grille, StockageColonneParColonne) {
    struct Cas {
        int X, Y, Octet;
    };
    for (const Cas c : {Cas{-1, -1, 0}, Cas{-1, 12, 13}, Cas{0, -1, 14}, Cas{0, 0, 15},
                        Cas{19, 11, 292}, Cas{20, 12, 307}, Cas{3, 5, 14 * 4 + 6}}) {
        // A column takes 14 bytes, rows -1 to 12, so the index is (x + 1) * 14 + (y + 1): cell (3,
        // 5) gives 4 * 14 + 6 = 62, and the far corner (20, 12) gives 307, the last byte.
        EXPECT_EQ(IndiceCase(c.X, c.Y), c.Octet) << c.X << "," << c.Y;
        TGrilleCases grille{};
        grille.Ecrire(c.X, c.Y, tcCorde);
        EXPECT_EQ(grille.Octets[static_cast<std::size_t>(c.Octet)], tcCorde);
        EXPECT_EQ(grille(c.X, c.Y), tcCorde);
    }
}

TEST(Grille, VisibleEtAnneau) {
    EXPECT_TRUE(EstVisible(0, 0));
    EXPECT_TRUE(EstVisible(19, 11));
    EXPECT_FALSE(EstVisible(-1, 5));
    EXPECT_FALSE(EstVisible(20, 5));
    EXPECT_FALSE(EstVisible(5, -1));
    EXPECT_FALSE(EstVisible(5, 12));
    EXPECT_EQ(PixelColonne(19), 760);
    EXPECT_EQ(PixelLigne(11), 440);
}

// Beyond the ring there is no storage: reads answer a wall, writes change nothing.
TEST(Grille, AuDelaDeLAnneau) {
    TGrilleCases grille{};
    // Filled with empty cells so that the wall answered below cannot come from storage.
    grille.Octets.fill(tcVide);
    const auto avant = grille;
    // A range check on the index alone would not do: (0, 13) computes to 28, which is the byte of
    // cell (1, -1).
    for (auto [x, y] : {std::pair{-2, 0}, {21, 0}, {0, -2}, {0, 13}, {-128, -128}, {127, 127}}) {
        EXPECT_EQ(grille(x, y), tcMur) << x << "," << y;
        grille.Ecrire(x, y, tcCorde);
    }
    EXPECT_EQ(grille, avant);

    TGrilleFeux feux{};
    feux.Ecrire(-2, -2, true);
    EXPECT_FALSE(feux(-2, -2));
}

TEST(Grille, EtatAuDemarrage) {
    ReinitialiserEtat();
    EXPECT_EQ(Etat.PorteX, 0);
    EXPECT_EQ(Etat.PorteY, 0);
    EXPECT_EQ(Etat.NiveauCourant, 0);
    // Plan must be the current level's own grid and not a copy, or cells written through it would
    // not reach Etat.
    EXPECT_EQ(&static_cast<TGrilleCases&>(Plan), &Etat.NiveauActuel.Plan);
    EXPECT_FALSE(Etat.NiveauxJouables);
}

} // namespace
} // namespace zelvik
