#include "jeu/ennemis.h"

#include "jeu/etat.h"
#include "support/enregistreur.h"
#include "support/niveaux_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvik {
namespace {

using test::Dessiner;
using test::RemplirTout;
using test::TBancJeu;
using Bornes = std::vector<std::uint32_t>;

// Situations are drawn with their top left character at this cell; positions are relative to it.
constexpr int X0 = 5;
constexpr int Y0 = 5;

std::int8_t Col(int relatif) {
    return static_cast<std::int8_t>(X0 + relatif);
}
std::int8_t Lig(int relatif) {
    return static_cast<std::int8_t>(Y0 + relatif);
}

// Enemy 2 of 2 at a cell of the drawing; enemy 1 and the player stand far off.
void PlacerEnnemi(int x, int y) {
    Etat.NbEnnemis = 2;
    Etat.EnnemiX[1] = 0;
    Etat.EnnemiY[1] = 0;
    Etat.EnnemiX[2] = Col(x);
    Etat.EnnemiY[2] = Lig(y);
    Etat.JoueurX = 19;
    Etat.JoueurY = 0;
    Etat.Strategie[2] = StrChasseur;
    Etat.FacteurDifficulte = 4;
}

struct CasListe {
    const char* Nom;
    std::vector<std::string> Lignes; // drawn on walls
    int X, Y;
    std::vector<TChoix> Attendu; // cells relative to the drawing
    friend void PrintTo(const CasListe& c, std::ostream* os) { *os << c.Nom; }
};

class ListeDesChoix : public testing::TestWithParam<CasListe> {};

// The draw r = 0 always falls in the first range: the enemy takes the stay candidate.
TEST_P(ListeDesChoix, MemesCiblesQueLeJoueur) {
    const auto& cas = GetParam();
    TBancJeu banc;
    RemplirTout(tcMur);
    Dessiner(cas.Lignes, X0, Y0);
    PlacerEnnemi(cas.X, cas.Y);
    Etat.EnnemiDir[2] = DirBas;
    const bool plusieurs = cas.Attendu.size() > 1;
    if (plusieurs) {
        banc.Hasard.Ajouter(0);
    }

    DeplacerEnnemi(2);

    ASSERT_EQ(Etat.NbChoix, cas.Attendu.size());
    for (std::size_t k = 0; k < cas.Attendu.size(); ++k) {
        const TChoix attendu{cas.Attendu[k].Dir, Col(cas.Attendu[k].X), Lig(cas.Attendu[k].Y)};
        EXPECT_EQ(Etat.Choix[k], attendu) << "candidate " << k;
    }
    EXPECT_EQ(banc.Hasard.Bornes, plusieurs ? Bornes{500} : Bornes{});
    EXPECT_EQ(Etat.EnnemiX[2], Col(cas.X));
    EXPECT_EQ(Etat.EnnemiY[2], Lig(cas.Y));
    EXPECT_EQ(Etat.EnnemiDir[2], plusieurs ? DirAucune : DirBas);
    EXPECT_FALSE(Etat.EnnemiTombe[2]);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Regles, ListeDesChoix, testing::Values(
    CasListe{"VideSurLeSol", {"...", "...", "###"}, 1, 1,
             {{DirAucune, 1, 1}, {DirGauche, 0, 1}, {DirHaut, 1, 0}, {DirDroite, 2, 1}}},
    CasListe{"Emmure", {".", "#"}, 0, 0, {{DirAucune, 0, 0}}},
    CasListe{"BasToujoursTente", {"#", "|", "."}, 0, 1, {{DirAucune, 0, 1}, {DirBas, 0, 2}}},
    CasListe{"TourelleSansMontee", {"...", ".T.", "###"}, 1, 1,
             {{DirAucune, 1, 1}, {DirGauche, 0, 1}, {DirDroite, 2, 1}}},
    CasListe{"PorteSansMontee", {"...", ".D.", "###"}, 1, 1,
             {{DirAucune, 1, 1}, {DirGauche, 0, 1}, {DirDroite, 2, 1}}},
    CasListe{"EchelleDansToutesLesDirections", {".H.", "HHH", ".H."}, 1, 1,
             {{DirAucune, 1, 1}, {DirGauche, 0, 1}, {DirHaut, 1, 0}, {DirDroite, 2, 1}, {DirBas, 1, 2}}},
    CasListe{"MonteeEscalierADroite", {"..", "/#", "##"}, 0, 1, {{DirAucune, 0, 1}, {DirDroite, 1, 0}}},
    CasListe{"MarcheSousUnMur", {".#", "/.", "##"}, 0, 1, {{DirAucune, 0, 1}}},
    CasListe{"LaDescenteLEmporte", {"..", ".\\", "/#"}, 1, 1, {{DirAucune, 1, 1}, {DirGauche, 0, 2}}},
    CasListe{"SortieDeLEauAGauche", {"\\.", "#~"}, 1, 1,
             {{DirAucune, 1, 1}, {DirGauche, 0, 0}, {DirHaut, 1, 0}}},
    CasListe{"SortieDeLEauADroite", {"./", "~#"}, 0, 1,
             {{DirAucune, 0, 1}, {DirHaut, 0, 0}, {DirDroite, 1, 0}}},
    CasListe{"PasDeSortieSousUneCorde", {"\\|", "#~"}, 1, 1, {{DirAucune, 1, 1}, {DirHaut, 1, 0}}}
));
// clang-format on

struct CasChute {
    const char* Nom;
    std::vector<std::string> Lignes; // drawn on empty cells
    bool Tombe;
    friend void PrintTo(const CasChute& c, std::ostream* os) { *os << c.Nom; }
};

class ChuteDUnEnnemi : public testing::TestWithParam<CasChute> {};

// The enemy stands at the top of the drawing. A fall changes only its row and its flag.
TEST_P(ChuteDUnEnnemi, RegleDeChute) {
    const auto& cas = GetParam();
    TBancJeu banc;
    RemplirTout(tcVide);
    Dessiner(cas.Lignes, X0, Y0);
    PlacerEnnemi(0, 0);
    Etat.Strategie[2] = StrGrimpeur;
    Etat.EnnemiDir[2] = DirDroite;
    Etat.EnnemiTombe[2] = !cas.Tombe;
    Etat.NbChoix = 3;
    Etat.Choix = {{{DirAucune, 1, 1}, {DirGauche, 0, 1}, {DirDroite, 2, 1}}};
    const auto choixAvant = Etat.Choix;
    if (!cas.Tombe) {
        banc.Hasard.Ajouter(0);
    }

    DeplacerEnnemi(2);

    EXPECT_EQ(Etat.EnnemiTombe[2], cas.Tombe);
    if (cas.Tombe) {
        EXPECT_EQ(Etat.EnnemiX[2], Col(0));
        EXPECT_EQ(Etat.EnnemiY[2], Lig(1));
        EXPECT_EQ(Etat.EnnemiDir[2], DirDroite);
        EXPECT_EQ(Etat.NbChoix, 3);
        EXPECT_EQ(Etat.Choix, choixAvant);
        EXPECT_TRUE(banc.Hasard.Bornes.empty());
    } else {
        EXPECT_EQ(banc.Hasard.Bornes, Bornes{500});
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Regles, ChuteDUnEnnemi, testing::Values(
    CasChute{"DansLeVide", {".", "."}, true},
    CasChute{"DansUneEchelle", {".", "H"}, true},
    CasChute{"DansUneTourelle", {".", "T"}, true},
    CasChute{"AuTraversDeLaPorte", {"D", "."}, true},
    CasChute{"SurUnMur", {".", "#"}, false},
    CasChute{"SurUneFenetre", {".", "F"}, false},
    CasChute{"EchelleAuDessusDuVide", {"H", "."}, false},
    CasChute{"BarreAuDessusDuVide", {"-", "."}, false},
    CasChute{"EauAuDessusDuVide", {"~", "."}, false},
    CasChute{"TourelleAuDessusDuVide", {"T", "."}, false}
));
// clang-format on

TEST(DeplacerEnnemi, LaTourelleAtteinteRetientSansMontee) {
    TBancJeu banc;
    RemplirTout(tcVide);
    Dessiner({"...", ".T.", "###"}, X0, Y0);
    PlacerEnnemi(1, 0);
    DeplacerEnnemi(2);
    EXPECT_TRUE(Etat.EnnemiTombe[2]);
    EXPECT_EQ(Etat.EnnemiY[2], Lig(1));
    banc.Hasard.Ajouter(0);
    DeplacerEnnemi(2);
    EXPECT_FALSE(Etat.EnnemiTombe[2]);
    EXPECT_EQ(Etat.NbChoix, 3) << "stay, left and right";
}

// The enemy on a ladder whose first n - 1 neighbours, in the order left, up, right, down, are
// ladder and the others wall, so that candidate k > 0 is the move in direction k. The player
// stands in the preferred candidate's cell.
struct CasTirage {
    const char* Nom;
    std::uint8_t Facteur;
    int N;
    int Prefere;
    std::uint32_t R;
    int Pris;
    friend void PrintTo(const CasTirage& c, std::ostream* os) { *os << c.Nom; }
};

constexpr std::pair<int, int> Voisins[] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};

class TirageDUnEnnemi : public testing::TestWithParam<CasTirage> {};

TEST_P(TirageDUnEnnemi, Plages) {
    const auto& cas = GetParam();
    TBancJeu banc;
    RemplirTout(tcMur);
    for (int k = 0; k < cas.N; ++k) {
        Plan.Ecrire(X0 + Voisins[k].first, Y0 + Voisins[k].second, tcEchelle);
    }
    PlacerEnnemi(0, 0);
    Etat.FacteurDifficulte = cas.Facteur;
    Etat.EnnemiDir[2] = 9;
    Etat.JoueurX = Col(Voisins[cas.Prefere].first);
    Etat.JoueurY = Lig(Voisins[cas.Prefere].second);
    banc.Hasard.Ajouter(cas.R);

    DeplacerEnnemi(2);

    ASSERT_EQ(Etat.NbChoix, cas.N);
    EXPECT_EQ(banc.Hasard.Bornes, Bornes{500});
    EXPECT_EQ(Etat.EnnemiX[2], Col(Voisins[cas.Pris].first));
    EXPECT_EQ(Etat.EnnemiY[2], Lig(Voisins[cas.Pris].second));
    EXPECT_EQ(Etat.EnnemiDir[2], cas.Pris);
}

// Facile F = 7, Normal F = 4, Ardu F = 1; each row pins one edge of a range.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Regles, TirageDUnEnnemi, testing::Values(
    // Normal, n = 4: the worked example, right preferred: 0-59, 60-119, 120-179, 180-499.
    CasTirage{"Normal4Droite59", 4, 4, 3, 59, 0},
    CasTirage{"Normal4Droite60", 4, 4, 3, 60, 1},
    CasTirage{"Normal4Droite179", 4, 4, 3, 179, 2},
    CasTirage{"Normal4Droite180", 4, 4, 3, 180, 3},
    CasTirage{"Normal4Droite499", 4, 4, 3, 499, 3},
    // Stay preferred: 0-319, 320-379, 380-439, 440-499.
    CasTirage{"Normal4Reste319", 4, 4, 0, 319, 0},
    CasTirage{"Normal4Reste320", 4, 4, 0, 320, 1},
    CasTirage{"Normal4Reste439", 4, 4, 0, 439, 2},
    CasTirage{"Normal4Reste440", 4, 4, 0, 440, 3},
    // Normal, n = 3, up preferred: 0-79, 80-159, 160-499; left preferred: 0-79, 80-419, 420-499.
    CasTirage{"Normal3Haut79", 4, 3, 2, 79, 0},
    CasTirage{"Normal3Haut80", 4, 3, 2, 80, 1},
    CasTirage{"Normal3Haut159", 4, 3, 2, 159, 1},
    CasTirage{"Normal3Haut160", 4, 3, 2, 160, 2},
    CasTirage{"Normal3Gauche419", 4, 3, 1, 419, 1},
    CasTirage{"Normal3Gauche420", 4, 3, 1, 420, 2},
    // Facile, n = 2: 210 against 290.
    CasTirage{"Facile2Gauche209", 7, 2, 1, 209, 0},
    CasTirage{"Facile2Gauche210", 7, 2, 1, 210, 1},
    CasTirage{"Facile2Reste289", 7, 2, 0, 289, 0},
    CasTirage{"Facile2Reste290", 7, 2, 0, 290, 1},
    // Facile, n = 5, up preferred: 0-83, 84-167, 168-331, 332-415, 416-499.
    CasTirage{"Facile5Haut83", 7, 5, 2, 83, 0},
    CasTirage{"Facile5Haut167", 7, 5, 2, 167, 1},
    CasTirage{"Facile5Haut168", 7, 5, 2, 168, 2},
    CasTirage{"Facile5Haut331", 7, 5, 2, 331, 2},
    CasTirage{"Facile5Haut332", 7, 5, 2, 332, 3},
    CasTirage{"Facile5Haut416", 7, 5, 2, 416, 4},
    // Ardu, n = 5, down preferred: 0-11, 12-23, 24-35, 36-47, 48-499.
    CasTirage{"Ardu5Bas11", 1, 5, 4, 11, 0},
    CasTirage{"Ardu5Bas12", 1, 5, 4, 12, 1},
    CasTirage{"Ardu5Bas47", 1, 5, 4, 47, 3},
    CasTirage{"Ardu5Bas48", 1, 5, 4, 48, 4},
    // Ardu, n = 2: a draw in the other 30-wide range moves away from the player.
    CasTirage{"Ardu2Reste469", 1, 2, 0, 469, 0},
    CasTirage{"Ardu2Reste470", 1, 2, 0, 470, 1},
    CasTirage{"Ardu2Gauche29", 1, 2, 1, 29, 0},
    CasTirage{"Ardu2Gauche30", 1, 2, 1, 30, 1}
));
// clang-format on

// The climber that finds nothing to climb from draws its preferred move first, then the
// weighted draw picks the move.
TEST(DeplacerEnnemi, LeTirageDuGrimpeurPrecedeLeTirageDuPas) {
    struct Cas {
        std::uint32_t Prefere, R;
        int X;
        std::uint8_t Dir;
    };
    // n = 3, w = 80: with right (2) preferred the ranges are 0-79, 80-159, 160-499, with stay
    // (0) preferred 0-339, 340-419, 420-499.
    for (const Cas cas : {Cas{2, 160, 2, DirDroite}, Cas{2, 79, 1, DirAucune},
                          Cas{0, 339, 1, DirAucune}, Cas{0, 340, 0, DirGauche}}) {
        TBancJeu banc;
        RemplirTout(tcMur);
        Dessiner({"/D\\", "###"}, X0, Y0);
        PlacerEnnemi(1, 0);
        Etat.Strategie[2] = StrGrimpeur;
        banc.Hasard = test::THasardScripte({cas.Prefere, cas.R});
        DeplacerEnnemi(2);
        EXPECT_EQ(banc.Hasard.Bornes, (Bornes{3, 500}));
        EXPECT_EQ(Etat.EnnemiX[2], Col(cas.X)) << cas.Prefere << " " << cas.R;
        EXPECT_EQ(Etat.EnnemiDir[2], cas.Dir);
    }
}

TEST(DeplacerEnnemi, UnSeulChoixGardeLaDirectionSansTirage) {
    TBancJeu banc;
    RemplirTout(tcMur);
    Dessiner({"/"}, X0, Y0);
    PlacerEnnemi(0, 0);
    Etat.Strategie[2] = StrGrimpeur; // would draw if it were asked
    Etat.EnnemiDir[2] = DirGauche;
    DeplacerEnnemi(2);
    EXPECT_EQ(Etat.NbChoix, 1);
    EXPECT_EQ(Etat.EnnemiDir[2], DirGauche);
    EXPECT_EQ(Etat.EnnemiX[2], Col(0));
    EXPECT_EQ(Etat.EnnemiY[2], Lig(0));
    EXPECT_TRUE(banc.Hasard.Bornes.empty());
}

} // namespace
} // namespace zelvik
