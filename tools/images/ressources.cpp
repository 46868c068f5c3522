/*
 * Draws the game screen's pictures, the icon and the title picture from plain shapes, reusing the
 * cells, figures and font of the other drawing modules. Everything is painted back to front: a
 * later shape covers an earlier one, so outlines and shadows come before the fills they surround.
 * The title picture is composed the same way, in layers that share one canvas. No input or clock
 * enters into it, and even the stars come from a fixed seed.
 */
#include "tools/images/ressources.h"

#include "tools/images/cases.h"
#include "tools/images/figures.h"
#include "tools/images/police.h"
#include "tools/plan_texte.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace zelvik::images {

namespace {

constexpr TCouleur Jaune{252, 220, 40};
constexpr TCouleur Rouge{222, 30, 40};
constexpr TCouleur RougeSombre{120, 12, 20};
constexpr TCouleur RougeClair{255, 140, 140};
constexpr TCouleur Orange{250, 130, 20};
constexpr TCouleur JauneClair{255, 246, 150};

constexpr TCouleur Rose{255, 204, 214};
constexpr TCouleur RoseSombre{222, 150, 170};
constexpr TCouleur BleuNuit{20, 30, 120};
constexpr TCouleur Noir{0, 0, 0};

constexpr TCouleur Cadre{184, 132, 48};
constexpr TCouleur CadreClair{226, 180, 84};
constexpr TCouleur CadreSombre{128, 88, 28};
constexpr TCouleur Fer{86, 98, 116};
constexpr TCouleur FerClair{128, 140, 160};
constexpr TCouleur FerSombre{56, 64, 80};

// A flame tongue: a drop whose tip points up, its base centred on (x, base), the tip shifted
// sideways by `penche`.
std::vector<TPoint> Flamme(double x, double base, double largeur, double hauteur, double penche) {
    // Steps along each edge; the outline has 2 * (N + 1) = 82 points.
    constexpr int N = 40;
    // Half the width at height u. The sine closes the drop at the base and the last factor thins
    // it toward the tip, so the widest part is near u = 0.4. It reaches only about 0.56 of
    // `largeur`: a value of 14 gives a tongue nearly 8 wide.
    const auto demiLargeur = [&](double u) {
        return largeur / 2 * std::sin(std::numbers::pi * (0.15 + 0.85 * (1 - u))) * (1 - u * 0.9);
    };
    std::vector<TPoint> points;
    for (int k = 0; k <= N; ++k) {
        const double u = static_cast<double>(k) / N; // 0 at the base, 1 at the tip
        // Squaring u keeps the base in place and bends mostly the upper part.
        points.push_back({x + demiLargeur(u) + penche * u * u, base - hauteur * u});
    }
    // The left edge is followed back down, so that the points go round the outline without
    // crossing it.
    for (int k = N; k >= 0; --k) {
        const double u = static_cast<double>(k) / N;
        points.push_back({x - demiLargeur(u) + penche * u * u, base - hauteur * u});
    }
    return points;
}

// Two overlapping discs over a triangle. At the triangle's top, 0.35 r below the centres, the
// discs' outer edges are about 1.89 r from the axis, so its corners at 1.9 r continue them almost
// without a step. The tip lies 2.6 r below cy.
void Coeur(TToile& t, double cx, double cy, double r, TCouleur c) {
    t.Disque({cx - r * 0.95, cy}, r, c);
    t.Disque({cx + r * 0.95, cy}, r, c);
    t.Polygone({{cx - r * 1.9, cy + r * 0.35}, {cx + r * 1.9, cy + r * 0.35}, {cx, cy + r * 2.6}},
               c);
}

} // namespace

TToile DessinerSigleCadeaux() {
    return DessinerPaquet(30, 22, {40, 110, 220}, Jaune);
}

TToile DessinerSigleVies() {
    TToile t(Cote, Cote);
    // The slightly larger dark heart goes first and remains visible as a rim around the red one.
    Coeur(t, 20, 15, 8.5, RougeSombre);
    Coeur(t, 20, 15, 7.2, Rouge);
    t.Disque({14.5, 12.5}, 2.4, RougeClair);
    t.Point(13, 11, {255, 230, 230});
    return t;
}

TToile DessinerSigleNiveau() {
    TToile t(Cote, Cote, Rose);
    t.Rectangle(0, 0, Cote, 1, RoseSombre);
    t.Rectangle(0, Cote - 1, Cote, 1, RoseSombre);
    t.Rectangle(0, 0, 1, Cote, RoseSombre);
    t.Rectangle(Cote - 1, 0, 1, Cote, RoseSombre);
    // The label is 35 pixels wide, which on a 40-pixel canvas starts it at x = 2.
    DessinerTexte(t, (Cote - LargeurTexte("Niveau", 1)) / 2, 6, "Niveau", 1, BleuNuit);
    t.Rectangle(7, 24, 18, 4, Noir);
    // The head starts near the shaft's right end and is centred on the same height, y = 26.
    t.Polygone({{24, 18}, {34, 26}, {24, 34}}, Noir);
    return t;
}

TToile DessinerPorteOuverte() {
    TToile t = DessinerCase(tcVide);
    // From here to the black opening, each rectangle leaves a border of the one before.
    t.Rectangle(4, 1, 32, 39, CadreSombre);
    t.Rectangle(5, 2, 30, 38, Cadre);
    t.Rectangle(5, 2, 30, 1, CadreClair);
    t.Rectangle(5, 2, 1, 38, CadreClair);
    t.Rectangle(9, 6, 22, 34, Noir);
    // The leaf, swung open toward us on its right-hand hinges.
    t.Polygone({{30, 6}, {38, 2}, {38, 40}, {30, 40}}, FerSombre);
    // Drawn slightly inside the dark shape, whose uncovered part becomes the leaf's edge.
    t.Polygone({{31, 7}, {37, 4}, {37, 40}, {31, 40}}, Fer);
    t.Trait({31, 12}, {37, 9.5}, 1.5, FerClair);
    t.Trait({31, 27}, {37, 26}, 1.5, FerClair);
    t.Disque({33, 20}, 1.3, CadreClair);
    return t;
}

// The same frame that ImagesDeDonnees names zelvIV15.
TToile DessinerJoueurDebout() {
    return DessinerFigure(15, true);
}

TToile DessinerFeu() {
    TToile t(Cote, Cote);
    struct TLangue {
        double X, Largeur, Hauteur, Penche;
    };
    constexpr TLangue Langues[] = {
        {9, 14, 24, -3}, {30, 14, 26, 3}, {20, 20, 36, 1}, {14, 10, 18, 2}, {27, 10, 16, -2}};
    // One pass over all the tongues per colour. Finishing one tongue before the next would let a
    // neighbour's red cover its orange and yellow.
    for (const auto& l : Langues) {
        t.Polygone(Flamme(l.X, 39, l.Largeur, l.Hauteur, l.Penche), Rouge);
    }
    for (const auto& l : Langues) {
        // The inner flames shrink on the same base line: the middle tongue, 20 by 36 in red,
        // becomes 13 by about 25 in orange, then 7 by about 15 in yellow.
        t.Polygone(Flamme(l.X, 39, l.Largeur * 0.65, l.Hauteur * 0.7, l.Penche * 0.7), Orange);
    }
    for (const auto& l : Langues) {
        t.Polygone(Flamme(l.X, 39, l.Largeur * 0.35, l.Hauteur * 0.42, l.Penche * 0.5), Jaune);
    }
    t.Polygone(Flamme(20, 39, 6, 12, 0), JauneClair);
    return t;
}

TToile DessinerIcone() {
    constexpr TCouleur Bois{190, 128, 60};
    constexpr TCouleur BoisSombre{110, 70, 30};
    constexpr TCouleur Vert{70, 214, 70};
    constexpr TCouleur VertSombre{24, 128, 52};
    constexpr TCouleur Contour{12, 56, 20};
    constexpr TCouleur Peau{250, 208, 160};
    constexpr TCouleur Coiffe{130, 240, 90};
    constexpr TCouleur Chaussure{120, 78, 36};
    TToile t(32, 32);
    // The ladder, on the left.
    for (int y = 2; y < 32; y += 6) {
        // The rungs fill columns 4 to 11, exactly between the two uprights.
        t.Rectangle(4, y, 8, 2, Bois);
        t.Rectangle(4, y + 1, 8, 1, BoisSombre);
    }
    t.Rectangle(2, 0, 2, 32, Bois);
    t.Rectangle(12, 0, 2, 32, Bois);
    t.Rectangle(3, 0, 1, 32, BoisSombre);
    t.Rectangle(13, 0, 1, 32, BoisSombre);
    // The figure hangs by one hand from the right upright, swinging out to the right.
    const TPoint main{14, 4}, epaule{19, 11}, hanche{22, 21};
    const TPoint tete{22.5, 8.5};
    // The whole figure is first drawn in the outline colour, with strokes two pixels wider than
    // the coloured ones that follow, which leaves a rim of about one pixel.
    t.Trait(main, epaule, 4, Contour);
    t.Trait(epaule, hanche, 8, Contour);
    t.Trait(hanche, {21, 30}, 5, Contour);
    t.Trait(hanche, {26, 29}, 5, Contour);
    t.Trait({21, 13}, {27, 18}, 4, Contour);
    t.Disque(tete, 4.5, Contour);
    t.Trait(hanche, {21, 30}, 3, VertSombre);
    t.Trait(hanche, {26, 29}, 3, VertSombre);
    // The trunk follows the legs so as to cover their joint at the hip.
    t.Trait(epaule, hanche, 6, Vert);
    t.Trait(main, epaule, 2, Vert);
    t.Trait({21, 13}, {27, 18}, 2, Vert);
    t.Disque(main, 1.5, Peau);
    t.Disque({27, 18}, 1.2, Peau);
    t.Disque(tete, 3.5, Peau);
    t.Ellipse({22.5, 6.5}, 3.5, 2, Coiffe);
    t.Point(24, 9, Contour);
    t.Rectangle(20, 30, 3, 2, Chaussure);
    t.Rectangle(26, 28, 3, 2, Chaussure);
    return t;
}

namespace {

constexpr int LargeurTitre = 800;
constexpr int HauteurTitre = 480;

// Must come before the other layers, because it fills the canvas from edge to edge.
void Ciel(TToile& t) {
    constexpr TCouleur Haut{14, 12, 52};
    constexpr TCouleur Milieu{88, 40, 120};
    constexpr TCouleur Horizon{246, 146, 96};
    for (int y = 0; y < HauteurTitre; ++y) {
        // The two gradients meet at u = 0.6, which is row 228.
        const double u = y / 380.0;
        const TCouleur c =
            u < 0.6 ? Melange(Haut, Milieu, u / 0.6) : Melange(Milieu, Horizon, (u - 0.6) / 0.4);
        t.Rectangle(0, y, LargeurTitre, 1, c);
    }
    // Stars, thinning toward the horizon.
    unsigned graine = 20240u;
    for (int k = 0; k < 260; ++k) {
        graine = graine * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after few steps, so they are dropped. The
        // unsigned overflow wraps by definition, and the stars fall in the same places on every
        // run.
        const int x = static_cast<int>((graine >> 8) % LargeurTitre);
        graine = graine * 1103515245u + 12345u;
        const int y = static_cast<int>((graine >> 8) % 260);
        // Mixes the star with the sky already painted there, by a share that grows with y, hence
        // the sky must be finished first.
        const TCouleur c = Melange({255, 255, 230}, t.Lire(x, y), y / 300.0);
        t.Point(x, y, c);
        // One star in nine becomes a small cross.
        if (k % 9 == 0) {
            t.Point(x + 1, y, c);
            t.Point(x, y + 1, c);
            t.Point(x - 1, y, c);
            t.Point(x, y - 1, c);
        }
    }
    // The moon.
    t.Disque({754, 52}, 24, {250, 240, 200});
    // Cuts the disc to a crescent. The colour is the sky's own at row 46, the height of this
    // disc's centre: 46 / 380 / 0.6 is 46 / 228.
    t.Disque({765, 46}, 22, Melange(Haut, Milieu, 46 / 228.0));
}

void Collines(TToile& t) {
    // The sines move the crest by at most 28 pixels around `a`: rows 290 to 346 for the far hills
    // and 324 to 380 for the near ones.
    const auto crete = [](double x, double a, double b, double c) {
        return a + 18 * std::sin(x / b) + 10 * std::sin(x / c + 1.3);
    };
    for (int x = 0; x < LargeurTitre; ++x) {
        const int loin = static_cast<int>(crete(x, 318, 61, 23));
        // The shift of 300 and the other periods keep the two crests from running parallel. The
        // near hills are painted second, over the far ones.
        const int pres = static_cast<int>(crete(x + 300, 352, 83, 37));
        t.Rectangle(x, loin, 1, HauteurTitre - loin, {120, 60, 120});
        t.Rectangle(x, pres, 1, HauteurTitre - pres, {70, 36, 90});
    }
}

// The lower half: a corner of a level drawn with the game's own cells and figures, twice
// their size.
void Scene(TToile& t) {
    constexpr int Taille = 2 * Cote;
    // Three rows of cells end exactly at the bottom edge of the picture.
    constexpr int Haut = HauteurTitre - 3 * Taille;
    // clang-format off
    constexpr const char* Lignes[] = {
        "^../...:.T",
        "H./B...!DF",
        "#####~~###",
    };
    // clang-format on
    for (int ligne = 0; ligne < 3; ++ligne) {
        for (int colonne = 0; colonne < 10; ++colonne) {
            // A character that stands for no cell is drawn as an empty one.
            const TTypeCase kind = CaseDeCaractere(Lignes[ligne][colonne]).value_or(tcVide);
            t.Coller(DessinerCase(kind).Agrandie(2), colonne * Taille, Haut + ligne * Taille,
                     false);
        }
    }
    // Places a figure by column and row of the grid above; `decalage` raises it by that many
    // pixels. A pose has to suit the character at its place: the swimmer is on a '~' and the rope
    // climber on the ':'.
    const auto figure = [&](int pose, bool joueur, int colonne, int ligne, int decalage) {
        t.Coller(DessinerFigure(pose, joueur).Agrandie(2), colonne * Taille,
                 Haut + ligne * Taille - decalage, true);
    };
    // Gifts and figures come after the cells, on top of which they lie.
    t.Coller(DessinerCadeau().Agrandie(2), 4 * Taille, Haut + Taille, true);
    t.Coller(DessinerCadeau().Agrandie(2), 5 * Taille, Haut, true);
    figure(19, true, 1, 1, 0);
    figure(13, false, 6, 2, 0);
    figure(3, false, 7, 0, 0);
}

void Titre(TToile& t) {
    constexpr std::string_view Texte = "Zelvik 2.0";
    constexpr int Echelle = 10;
    // Ten characters at scale 10 are 590 pixels wide, so the title starts at x = 105.
    const int x0 = (LargeurTitre - LargeurTexte(Texte, Echelle)) / 2;
    constexpr int Y0 = 36;
    // Shadow, then a thick outline, then a fill going from yellow to orange.
    PourChaquePixelDuTexte(Texte, [&](int px, int py) {
        t.Rectangle(x0 + px * Echelle + 7, Y0 + py * Echelle + 7, Echelle, Echelle, {30, 10, 40});
    });
    PourChaquePixelDuTexte(Texte, [&](int px, int py) {
        // Each unit grows by 3 pixels on every side. This needs a pass of its own, or the outline
        // of one unit would cover the fill of its neighbour.
        t.Rectangle(x0 + px * Echelle - 3, Y0 + py * Echelle - 3, Echelle + 6, Echelle + 6,
                    {60, 20, 24});
    });
    PourChaquePixelDuTexte(Texte, [&](int px, int py) {
        for (int dy = 0; dy < Echelle; ++dy) {
            // Measured over the whole height of the letters, so the gradient does not restart in
            // each unit: row 5 of unit 3 gives 35 / 70 = 0.5.
            const double u = (py * Echelle + dy) / static_cast<double>(HauteurGlyphe * Echelle);
            const TCouleur c = Melange({255, 244, 120}, {240, 90, 20}, u);
            t.Rectangle(x0 + px * Echelle, Y0 + py * Echelle + dy, Echelle, 1, c);
        }
        // A small light patch in the corner of each unit.
        t.Rectangle(x0 + px * Echelle + 1, Y0 + py * Echelle + 1, 3, 2, {255, 255, 220});
    });
}

void Credits(TToile& t) {
    constexpr std::string_view Ligne1 = "Un jeu de plates-formes en 18 niveaux";
    constexpr std::string_view Ligne2 = "Jeu, images, sons et niveaux : l'équipe Zelvik";
    const auto ecrire = [&](std::string_view texte, int echelle, int y, TCouleur c) {
        // Centres by characters, so the two-byte é does not shift the line. The first line is 663
        // pixels wide and starts at x = 68.
        const int x = (LargeurTitre - LargeurTexte(texte, echelle)) / 2;
        DessinerTexte(t, x + 2, y + 2, texte, echelle, {20, 8, 40});
        DessinerTexte(t, x, y, texte, echelle, c);
    };
    ecrire(Ligne1, 3, 140, {160, 240, 255});
    ecrire(Ligne2, 2, 178, {255, 210, 230});
}

} // namespace

// The order is from back to front, and the texts come last so that nothing covers them.
TToile DessinerTitre() {
    TToile t(LargeurTitre, HauteurTitre);
    Ciel(t);
    Collines(t);
    Scene(t);
    Titre(t);
    Credits(t);
    return t;
}

} // namespace zelvik::images
