#include "jeu/hasard.h"

#include <gtest/gtest.h>

#include <array>

namespace zelvik {
namespace {

TEST(Hasard, MemeGraineMemesTirages) {
    THasardGraine a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.Tirer(500), b.Tirer(500));
    }
}

// The draws are part of a replayable game: pin the first ones for a seed, on every platform.
TEST(Hasard, SuiteFixeePourUneGraine) {
    THasardGraine h(1);
    std::array<std::uint32_t, 8> tirages{};
    for (auto& t : tirages) {
        t = h.Tirer(500);
    }
    // mt19937 seeded with 1 starts 1791095845, 4282876139, 3093770124, 4005303368, 491263, ...
    EXPECT_EQ(tirages[0], 1791095845u % 500);
    EXPECT_EQ(tirages[1], 4282876139u % 500);
    EXPECT_EQ(tirages[2], 3093770124u % 500);
    EXPECT_EQ(tirages[3], 4005303368u % 500);
}

// A draw with one outcome (the one enemy's strategy deal) still counts as a draw.
TEST(Hasard, UnTirageAUneIssueAvanceLeGenerateur) {
    THasardGraine h(1);
    EXPECT_EQ(h.Tirer(1), 0u);
    EXPECT_EQ(h.Tirer(500), 4282876139u % 500);
}

TEST(Hasard, BornesRespecteesEtToutesAtteintes) {
    THasardGraine h(7);
    for (std::uint32_t n : {1u, 2u, 3u, 4u, 5u, 10u, 500u}) {
        std::array<int, 500> vus{};
        for (int i = 0; i < 20000; ++i) {
            const auto t = h.Tirer(n);
            ASSERT_LT(t, n);
            ++vus[t];
        }
        for (std::uint32_t v = 0; v < n; ++v) {
            EXPECT_GT(vus[v], 0) << "value " << v << " never drawn in [0, " << n << ")";
        }
    }
}

// A recorded game keeps where the generator stood as its seed and steps: another generator put
// there draws the same numbers from then on, rejected draws included.
TEST(Hasard, LaGraineEtLesPasSuffisentAReprendreLesTirages) {
    THasardGraine joue(2026);
    for (int i = 0; i < 5000; ++i) {
        joue.Tirer(static_cast<std::uint32_t>(1 + i % 700));
    }
    EXPECT_GE(joue.Pas(), 5000u);
    THasardGraine rejoue(7);
    rejoue.Semer(joue.Graine());
    EXPECT_EQ(rejoue.Pas(), 0u);
    rejoue.Avancer(joue.Pas());
    EXPECT_EQ(rejoue.Pas(), joue.Pas());
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(rejoue.Tirer(3'000'000'000u), joue.Tirer(3'000'000'000u)) << i;
    }
}

TEST(Hasard, GenerateurInstalle) {
    struct Fixe final : THasard {
        std::uint32_t Tirer(std::uint32_t) override { return 3; }
    } fixe;
    ChoisirHasard(&fixe);
    EXPECT_EQ(Aleatoire(10), 3u);
    ChoisirHasard(nullptr);
    SemerHasard(1);
    EXPECT_EQ(Aleatoire(500), 1791095845u % 500);
}

} // namespace
} // namespace zelvik
