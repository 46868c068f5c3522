// The small pictures of the level list: every stored cell with the game's picture shrunk, the
// gifts, the player's start, and damaged cells that stand out.
#include "editeur/images.h"
#include "editeur/miniature.h"
#include "support/niveaux_test.h"
#include "support_editeur.h"

#include <gtest/gtest.h>

namespace zelvik::editeur {
namespace {

TEST(Miniature, MontreLesCasesLesCadeauxEtLeDepart) {
    ImagesEditeur images;
    ASSERT_FALSE(images.Charger(test::FichierLivre().parent_path().parent_path()));
    TNiveau niveau = zelvik::test::NiveauSimple();
    niveau.Plan.Ecrire(12, 5, static_cast<TTypeCase>(200));
    const QImage image = Miniature(niveau, images);
    constexpr int t = TailleCaseMiniature;
    ASSERT_EQ(image.size(), QSize(22 * t, 14 * t));
    const auto coin = [&](int x, int y) { return QPoint((x + 1) * t, (y + 1) * t); };
    const auto meme = [&](QPoint ou, const QImage& attendu) {
        for (int dy = 0; dy < t; ++dy) {
            for (int dx = 0; dx < t; ++dx) {
                if (image.pixel(ou + QPoint(dx, dy)) != attendu.pixel(dx, dy)) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(meme(coin(-1, -1), images.PetiteCase(tcMur))); // the ring
    EXPECT_TRUE(meme(coin(4, 2), images.PetiteCase(tcMur)));   // row 2 is a wall
    EXPECT_TRUE(meme(coin(10, 1), images.PetiteCase(tcPorteFer)));
    EXPECT_TRUE(meme(coin(12, 5), images.PetiteCase(200))); // unknown: its own square
    EXPECT_FALSE(meme(coin(12, 5), images.PetiteCase(tcVide)));
    EXPECT_FALSE(meme(coin(6, 1), images.PetiteCase(tcVide)));              // the gift over it
    EXPECT_EQ(qGreen(image.pixel(coin(1, 1) + QPoint(t / 2, t / 2))), 220); // the player
    EXPECT_TRUE(meme(coin(2, 1), images.PetiteCase(tcVide)));               // enemies are left out
}

} // namespace
} // namespace zelvik::editeur
