/*
 * Draws every cell kind, and the gift box, from plain shapes on a new 40 x 40 canvas. DessinerCase
 * picks the function for a kind; that function lays down a background and paints over it from back
 * to front, so later shapes hide earlier ones. The turret, ladders, ropes, bar, stairs and door
 * start from the night background of Vide, while walls, concrete and water fill the cell
 * themselves. Nothing is kept between calls and the textures depend on coordinates alone, so a
 * kind gives the same picture each time.
 */
#include "tools/images/cases.h"

#include <cmath>
#include <numbers>

namespace zelvik::images {

namespace {

// Also painted inside the arrow slit and the rope's ring, which look cut through only because they
// match the background of Vide exactly.
constexpr TCouleur Fond{22, 24, 54};
constexpr TCouleur FondEtoile{44, 48, 92};

constexpr TCouleur Joint{64, 54, 56};
// Brick, wood and concrete have a middle, a light and a dark tone: light on top or left edges,
// dark on bottom or right ones, so relief looks lit from the upper left.
constexpr TCouleur Brique{168, 72, 48};
constexpr TCouleur BriqueClaire{200, 104, 72};
constexpr TCouleur BriqueSombre{126, 50, 36};

constexpr TCouleur Bois{178, 120, 58};
constexpr TCouleur BoisClair{222, 170, 100};
constexpr TCouleur BoisSombre{112, 72, 36};

constexpr TCouleur Chanvre{206, 176, 112};
constexpr TCouleur ChanvreSombre{140, 108, 60};

constexpr TCouleur Metal{168, 178, 198};
constexpr TCouleur MetalClair{232, 236, 246};
constexpr TCouleur MetalSombre{88, 98, 120};

constexpr TCouleur Pierre{132, 134, 148};
constexpr TCouleur PierreClaire{176, 178, 192};
constexpr TCouleur PierreSombre{84, 86, 100};

constexpr TCouleur Gres{186, 150, 98};
constexpr TCouleur GresClair{230, 200, 140};
constexpr TCouleur GresSombre{120, 92, 58};

constexpr TCouleur Beton{150, 150, 144};
constexpr TCouleur BetonClair{196, 196, 188};
constexpr TCouleur BetonSombre{96, 96, 94};

constexpr TCouleur Eau{28, 78, 168};
constexpr TCouleur EauProfonde{22, 62, 140};
constexpr TCouleur Vague{92, 150, 228};
constexpr TCouleur Reflet{176, 214, 250};

constexpr TCouleur Cadre{184, 132, 48};
constexpr TCouleur CadreClair{226, 180, 84};
constexpr TCouleur CadreSombre{128, 88, 28};
constexpr TCouleur Fer{86, 98, 116};
constexpr TCouleur FerClair{128, 140, 160};
constexpr TCouleur FerSombre{56, 64, 80};

constexpr TCouleur Verre{58, 108, 188};
constexpr TCouleur VerreClair{140, 188, 240};

// A small fixed scatter, the same in every cell, so textures tile without seams.
int Grain(int x, int y) {
    // The arithmetic is unsigned because these products overflow, which wraps for unsigned but is
    // undefined for int. The result lies in 0..99, so a test such as Grain < 8 accepts 8 of the
    // 100 values.
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h % 100);
}

TToile Vide() {
    TToile t(Cote, Cote, Fond);
    constexpr int Etoiles[][2] = {{5, 7}, {23, 3}, {33, 19}, {13, 29}, {29, 35}, {2, 22}};
    for (const auto& e : Etoiles) {
        t.Point(e[0], e[1], FondEtoile);
    }
    return t;
}

// Bricks of 19 x 9 on a pitch of 20 x 10; the Joint colour shows through the pixel left at the
// right and below. Odd rows shift by 10: their last brick covers x 30 to 39 here and its other 9
// pixels are x 0 to 8 of the next cell, drawn by k = -1.
void Briques(TToile& t) {
    t.Rectangle(0, 0, Cote, Cote, Joint);
    for (int rang = 0; rang < 4; ++rang) {
        const int y0 = rang * 10;
        const int decalage = rang % 2 == 0 ? 0 : 10;
        for (int k = -1; k < 2; ++k) {
            const int x0 = decalage + 20 * k;
            for (int y = y0; y < y0 + 9; ++y) {
                for (int x = x0; x < x0 + 19; ++x) {
                    if (x < 0 || x >= Cote) {
                        continue;
                    }
                    TCouleur c = Brique;
                    // The top edge is tested first, so it stays light right into the corner. Grain
                    // touches only the inside of a brick, never its shaded edges.
                    if (y == y0) {
                        c = BriqueClaire;
                    } else if (y == y0 + 8 || x == x0 + 18) {
                        c = BriqueSombre;
                    } else if (Grain(x, y) < 8) {
                        c = Melange(Brique, BriqueSombre, 0.6);
                    } else if (Grain(x, y) > 95) {
                        c = Melange(Brique, BriqueClaire, 0.6);
                    }
                    t.Point(x, y, c);
                }
            }
        }
    }
}

TToile Mur() {
    TToile t(Cote, Cote);
    Briques(t);
    return t;
}

// Starting from the wall keeps the outer bricks in line with neighbouring cells. Each rectangle
// sits inside the one before, leaving a dark rim of 1 pixel and a stone frame of 2 around the
// glass.
TToile Fenetre() {
    TToile t = Mur();
    t.Rectangle(7, 5, 26, 30, CadreSombre);
    t.Rectangle(8, 6, 24, 28, PierreClaire);
    t.Rectangle(10, 8, 20, 24, Verre);
    // Light falls across the panes.
    for (int y = 8; y < 32; ++y) {
        for (int x = 10; x < 30; ++x) {
            // Constant x + y is a diagonal, so this gives bands two pixels wide: over the glass,
            // sums 26-27, 39-40 and 52-53. The crossbars come afterwards and cut the bands into
            // panes.
            const int d = x + y;
            if (d % 13 == 0 || d % 13 == 1) {
                t.Point(x, y, VerreClair);
            }
        }
    }
    t.Rectangle(19, 8, 2, 24, PierreClaire);
    t.Rectangle(10, 19, 20, 2, PierreClaire);
    t.Rectangle(6, 34, 28, 3, PierreClaire);
    t.Rectangle(6, 36, 28, 1, PierreSombre);
    return t;
}

TToile Tourelle() {
    TToile t = Vide();
    // Battlements: merlons with the night showing between them.
    for (int k = 0; k < 2; ++k) {
        // Merlons cover x 2 to 17 and 22 to 37. The gap between them is 4 pixels, and so is the
        // one across the cell edge (38, 39, then 0, 1), which keeps the rhythm along a row of
        // turrets.
        const int x0 = 2 + 20 * k;
        t.Rectangle(x0, 0, 16, 9, Pierre);
        t.Rectangle(x0, 0, 16, 1, PierreClaire);
        t.Rectangle(x0 + 15, 0, 1, 9, PierreSombre);
    }
    t.Rectangle(0, 9, Cote, 31, Pierre);
    t.Rectangle(0, 9, Cote, 2, PierreClaire);
    // Stone courses.
    for (int y : {20, 30}) {
        t.Rectangle(0, y, Cote, 1, PierreSombre);
    }
    // Upright joints stand 20 pixels apart, half a cell, so the spacing holds from one cell to the
    // next; the lower course is shifted against the upper one.
    for (int x : {12, 32}) {
        t.Rectangle(x, 11, 1, 9, PierreSombre);
    }
    for (int x : {4, 24}) {
        t.Rectangle(x, 31, 1, 9, PierreSombre);
    }
    // The arrow slit.
    t.Rectangle(18, 14, 4, 22, PierreSombre);
    // Comes after the courses, because the slit runs from y 14 to 35 and has to cover the lines at
    // y 20 and 30.
    t.Rectangle(19, 15, 2, 20, Fond);
    t.Rectangle(16, 23, 8, 2, PierreSombre);
    t.Rectangle(17, 23, 6, 1, Fond);
    return t;
}

TToile Betonnage() {
    TToile t(Cote, Cote, Beton);
    for (int y = 0; y < Cote; ++y) {
        for (int x = 0; x < Cote; ++x) {
            // The offset reads another part of the scatter than the bricks do, so the two textures
            // do not share their specks.
            const int g = Grain(x + 7, y + 3);
            if (g < 7) {
                t.Point(x, y, Melange(Beton, BetonSombre, 0.5));
            } else if (g > 93) {
                t.Point(x, y, Melange(Beton, BetonClair, 0.6));
            }
        }
    }
    t.Rectangle(0, 0, Cote, 2, BetonClair);
    t.Rectangle(0, 0, 2, Cote, BetonClair);
    // The edges go on after the grain to stay even. The bottom strip covers the foot of the light
    // left one, and the right strip starts at y 2 to leave the light top edge whole.
    t.Rectangle(0, 38, Cote, 2, BetonSombre);
    t.Rectangle(38, 2, 2, 38, BetonSombre);
    // Bolt heads and a hairline crack.
    for (const auto& [x, y] : {TPoint{6, 6}, TPoint{33, 6}, TPoint{6, 33}, TPoint{33, 33}}) {
        t.Disque({x + 0.5, y + 0.5}, 1.6, BetonSombre);
        t.Point(static_cast<int>(x) - 1, static_cast<int>(y) - 1, BetonClair);
    }
    t.Trait({14, 12}, {19, 18}, 1, BetonSombre);
    t.Trait({19, 18}, {18, 24}, 1, BetonSombre);
    return t;
}

// One upright, 3 pixels wide, from `haut` down to the bottom of the cell so that it meets the
// ladder below.
void Montant(TToile& t, int x, int haut) {
    t.Rectangle(x, haut, 3, Cote - haut, Bois);
    t.Rectangle(x, haut, 1, Cote - haut, BoisClair);
    t.Rectangle(x + 2, haut, 1, Cote - haut, BoisSombre);
}

// Rungs fill x 11 to 28, exactly between the uprights at 8 to 10 and 29 to 31. With premier = 3
// they fall at y 3, 13, 23 and 33, and the next cell's first rung is again 10 further down.
void Barreaux(TToile& t, int premier) {
    for (int y = premier; y < Cote; y += 10) {
        t.Rectangle(11, y, 18, 3, Bois);
        t.Rectangle(11, y, 18, 1, BoisClair);
        t.Rectangle(11, y + 2, 18, 1, BoisSombre);
    }
}

TToile Echelle() {
    TToile t = Vide();
    Barreaux(t, 3);
    Montant(t, 8, 0);
    Montant(t, 29, 0);
    return t;
}

// The top of a ladder: the uprights end in round knobs.
TToile BoutEchelle() {
    // The first rung is left out, since the uprights start only at y 8; the rest keep the heights
    // they have in Echelle.
    TToile t = Vide();
    Barreaux(t, 13);
    for (int x : {8, 29}) {
        Montant(t, x, 8);
        t.Disque({x + 1.5, 7.5}, 2.5, Bois);
        t.Point(x, 6, BoisClair);
    }
    return t;
}

// Paints rows `haut` to `bas` - 1. The twist repeats every 4 pixels and follows the cell's own y,
// not `haut`, so it lines up between rope pieces, and 40 being a multiple of 4 it also runs on
// into the next cell.
void Chanvres(TToile& t, int haut, int bas) {
    for (int y = haut; y < bas; ++y) {
        for (int x = 18; x < 22; ++x) {
            t.Point(x, y, (x + y) % 4 == 0 ? ChanvreSombre : Chanvre);
        }
        t.Point(21, y, ChanvreSombre);
    }
}

TToile Corde() {
    TToile t = Vide();
    Chanvres(t, 0, Cote);
    return t;
}

// The rope's upper piece, hanging from a ring fixed to the ceiling.
TToile CordeSuspendue() {
    TToile t = Vide();
    t.Rectangle(14, 0, 12, 3, MetalSombre);
    t.Rectangle(14, 0, 12, 1, Metal);
    t.Disque({20, 7}, 4.5, Metal);
    // The hole is background colour painted over the full disc; the rope then starts at y 10,
    // overlapping the bottom of the ring so that it looks tied to it.
    t.Disque({20, 7}, 2.5, Fond);
    t.Point(17, 5, MetalClair);
    Chanvres(t, 10, Cote);
    return t;
}

// The rope's lower end: a knot, then frayed strands.
TToile BoutCorde() {
    TToile t = Vide();
    // The rope stops at y 25, under the knot, which hides its cut end.
    Chanvres(t, 0, 26);
    t.Disque({20, 28}, 4, ChanvreSombre);
    t.Disque({19.5, 27.5}, 3, Chanvre);
    for (int k = 0; k < 4; ++k) {
        // The strands fan out: they start at x 17.5, 19.2, 20.9 and 22.6 and end at 16, 18.7, 21.4
        // and 24.1, stopping at y 37 and 35 in turn.
        const double x = 17.5 + 1.7 * k;
        t.Trait({x, 31}, {x - 1.5 + k, 37 - (k % 2) * 2}, 1, k % 2 ? ChanvreSombre : Chanvre);
    }
    return t;
}

TToile BarreSuspendue() {
    TToile t = Vide();
    // The bar takes the full width so that neighbours join, at y 3 to 6, where the hanging poses
    // of figures.cpp put their hands (y 5).
    t.Rectangle(0, 3, Cote, 4, Metal);
    t.Rectangle(0, 3, Cote, 1, MetalClair);
    t.Rectangle(0, 6, Cote, 1, MetalSombre);
    // Short hangers up to the ceiling, one per cell.
    t.Rectangle(19, 0, 2, 3, MetalSombre);
    t.Disque({20, 5}, 1.5, MetalClair);
    return t;
}

// A staircase rising toward the right: four steps of 10 x 10, the highest at the right.
TToile EscalierMontantADroite() {
    TToile t = Vide();
    for (int k = 0; k < 4; ++k) {
        const int x0 = 10 * k;
        // Tops fall at y 30, 20, 10 and 0. The first step of the cell diagonally above is then one
        // more rise of 10, so flights join.
        const int y0 = Cote - 10 * (k + 1);
        t.Rectangle(x0, y0, 10, Cote - y0, Gres);
        t.Rectangle(x0, y0, 10, 2, GresClair);
        t.Rectangle(x0, y0 + 2, 1, 8, GresClair);
        t.Rectangle(x0, y0 + 9, 10, 1, GresSombre);
        for (int y = y0 + 10; y < Cote; y += 10) {
            t.Rectangle(x0, y, 10, 1, GresSombre);
        }
        t.Rectangle(x0 + 9, y0 + 2, 1, Cote - y0 - 2, GresSombre);
    }
    return t;
}

TToile PlanDEau() {
    TToile t(Cote, Cote, Eau);
    for (int y = 0; y < Cote; ++y) {
        for (int x = 0; x < Cote; ++x) {
            // Only rows 5-9, 15-19, 25-29 and 35-39 get darker specks, on about three pixels in
            // ten.
            if ((y / 5) % 2 == 1 && Grain(x, y) < 30) {
                t.Point(x, y, EauProfonde);
            }
        }
    }
    for (int rang = 0; rang < 4; ++rang) {
        // Each crest line has a period of 20 pixels, two to a cell, so it meets itself at the cell
        // edge; odd rows are half a period out. The swing rounds to at most 2 pixels, so the
        // lowest line, at 35, stays within y 37.
        const int y0 = 5 + 10 * rang;
        const double phase = rang % 2 == 0 ? 0.0 : std::numbers::pi;
        for (int x = 0; x < Cote; ++x) {
            const double y = y0 + 1.6 * std::sin(2 * std::numbers::pi * x / 20.0 + phase);
            const int yi = static_cast<int>(std::lround(y));
            t.Point(x, yi, Vague);
            // Position within the period, shifted by 10 on odd rows to match their phase. As y
            // grows downward, the crest is where the sine is -1, at 15: x 15 and 35 on even rows,
            // 5 and 25 on odd ones.
            const int crete =
                static_cast<int>(std::lround(std::fmod(x + (rang % 2 == 0 ? 0.0 : 10.0), 20.0)));
            if (crete == 15 || crete == 16) {
                t.Point(x, yi, Reflet);
            }
        }
    }
    return t;
}

// The exit door, shut: an iron leaf with rivets in a golden-brown frame.
TToile PorteFermee() {
    TToile t = Vide();
    // Frame and leaf reach down to y 39 without a lower edge, so the door stands on the floor.
    t.Rectangle(4, 1, 32, 39, CadreSombre);
    t.Rectangle(5, 2, 30, 38, Cadre);
    t.Rectangle(5, 2, 30, 1, CadreClair);
    t.Rectangle(5, 2, 1, 38, CadreClair);
    t.Rectangle(9, 6, 22, 34, FerSombre);
    t.Rectangle(10, 7, 20, 33, Fer);
    for (int x : {15, 20, 25}) {
        t.Rectangle(x, 7, 1, 33, FerSombre);
    }
    for (int y : {11, 26}) {
        t.Rectangle(10, y, 20, 2, FerClair);
        // Rivets at x 12, 17, 22 and 27 sit between the seams at 15, 20 and 25.
        for (int x = 12; x < 30; x += 5) {
            t.Point(x, y, MetalClair);
        }
    }
    t.Disque({26.5, 20.5}, 2.2, CadreClair);
    t.Disque({26.5, 20.5}, 1, CadreSombre);
    return t;
}

} // namespace

// A value outside the listed kinds gets the plain night background instead of an error.
TToile DessinerCase(TTypeCase kind) {
    switch (kind) {
    case tcMur:
        return Mur();
    case tcFenetre:
        return Fenetre();
    case tcTourelle:
        return Tourelle();
    case tcVide:
        return Vide();
    case tcEchelle:
        return Echelle();
    case tcCorde:
        return Corde();
    case tcEscaGD:
        return EscalierMontantADroite();
    case tcEscaDG:
        return EscalierMontantADroite().Miroir();
    case tcBeton:
        return Betonnage();
    case tcPlanDEau:
        return PlanDEau();
    case tcBarreSus:
        return BarreSuspendue();
    case tcPorteFer:
        return PorteFermee();
    case tcBoutCord:
        return BoutCorde();
    case tcBoutEch:
        return BoutEchelle();
    case tcCordeSus:
        return CordeSuspendue();
    }
    return Vide();
}

// The lid's outline sticks out one pixel on both sides, so the box fits up to a width of 38. The
// height must exceed 6 to leave any box face under the lid.
TToile DessinerPaquet(int largeur, int hauteur, TCouleur boite, TCouleur ruban) {
    TToile t(Cote, Cote);
    const TCouleur contour = Melange(boite, {0, 0, 0}, 0.6);
    const TCouleur sombre = Melange(boite, {0, 0, 0}, 0.3);
    const TCouleur clair = Melange(boite, {255, 255, 255}, 0.35);
    const TCouleur rubanSombre = Melange(ruban, {0, 0, 0}, 0.3);
    // Centred, with two rows free below. The 22 x 16 gift gives x0 = 9, y0 = 22 and a lid of 4, so
    // the box covers x 9 to 30 and y 22 to 37.
    const int x0 = (Cote - largeur) / 2;
    const int y0 = Cote - 2 - hauteur;
    const int couvercle = std::max(4, hauteur / 4);
    // Box and lid.
    t.Rectangle(x0, y0, largeur, hauteur, contour);
    t.Rectangle(x0 + 1, y0 + couvercle + 1, largeur - 2, hauteur - couvercle - 2, boite);
    t.Rectangle(x0 + largeur - 4, y0 + couvercle + 1, 3, hauteur - couvercle - 2, sombre);
    t.Rectangle(x0 - 1, y0 - 1, largeur + 2, couvercle + 1, contour);
    t.Rectangle(x0, y0, largeur, couvercle - 1, clair);
    // Ribbon, crossing in the middle.
    const int cx = Cote / 2;
    t.Rectangle(cx - 2, y0, 4, hauteur - 1, ruban);
    t.Rectangle(cx + 1, y0, 1, hauteur - 1, rubanSombre);
    const int ry = y0 + couvercle + (hauteur - couvercle) / 2 - 1;
    t.Rectangle(x0 + 1, ry, largeur - 2, 3, ruban);
    t.Rectangle(x0 + 1, ry + 2, largeur - 2, 1, rubanSombre);
    // The bow: two loops and a knot above the lid.
    const double r = std::max(3.0, largeur / 7.0);
    // Both outlines come before both fills: each reaches one pixel past the middle and would
    // otherwise cut into the other loop. The knot then covers the place where they meet.
    t.Ellipse({cx - r, y0 - r + 1}, r + 1, r, contour);
    t.Ellipse({cx + r, y0 - r + 1}, r + 1, r, contour);
    t.Ellipse({cx - r, y0 - r + 1}, r, r - 1, ruban);
    t.Ellipse({cx + r, y0 - r + 1}, r, r - 1, ruban);
    t.Ellipse({cx - r, y0 - r + 1}, r / 2.5, r / 3, rubanSombre);
    t.Ellipse({cx + r, y0 - r + 1}, r / 2.5, r / 3, rubanSombre);
    t.Disque({cx, y0}, 2.2, rubanSombre);
    t.Disque({cx - 0.5, y0 - 0.5}, 1.4, ruban);
    return t;
}

TToile DessinerCadeau() {
    return DessinerPaquet(22, 16, {214, 44, 170}, {252, 220, 40});
}

} // namespace zelvik::images
