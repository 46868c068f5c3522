/*
 * Draws and transforms small RGB pictures held as one array of colours, row after row. The slanted
 * and curved shapes each work out a bounding box and an inside test and hand both to Remplir,
 * which tries the pixel centres in the box and writes through Point. Point drops whatever falls
 * outside the picture and Lire gives black there, so shapes and pasted pictures may overhang the
 * edges. Colours replace one another without blending, so the order of calls decides what stays
 * visible.
 */
#include "tools/images/toile.h"

#include <algorithm>
#include <cmath>

namespace zelvik::images {

TCouleur Melange(TCouleur a, TCouleur b, double t) {
    const auto canal = [t](std::uint8_t u, std::uint8_t v) {
        // The difference is taken in int, so it may be negative: from 200 to 100 at t = 0.25 gives
        // 200 - 25 = 175. Clamping t keeps the result between u and v.
        return static_cast<std::uint8_t>(std::lround(u + (v - u) * std::clamp(t, 0.0, 1.0)));
    };
    return {canal(a.R, b.R), canal(a.V, b.V), canal(a.B, b.B)};
}

TToile::TToile(int largeur, int hauteur, TCouleur fond)
    : largeur_(largeur), hauteur_(hauteur),
      pixels_(static_cast<std::size_t>(largeur * hauteur), fond) {}

TCouleur TToile::Lire(int x, int y) const {
    if (x < 0 || y < 0 || x >= largeur_ || y >= hauteur_) {
        return Transparent;
    }
    return pixels_[static_cast<std::size_t>(y * largeur_ + x)];
}

void TToile::Point(int x, int y, TCouleur c) {
    if (x < 0 || y < 0 || x >= largeur_ || y >= hauteur_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y * largeur_ + x)] = c;
}

void TToile::Rectangle(int x, int y, int l, int h, TCouleur c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + l; ++i) {
            Point(i, j, c);
        }
    }
}

template <typename Dedans>
void TToile::Remplir(double x0, double y0, double x1, double y1, TCouleur c, Dedans dedans) {
    // The box only limits the search and may be loose, since `dedans` decides. Cutting it to the
    // picture spares the loops any part that lies outside.
    const int i0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int j0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int i1 = std::min(largeur_ - 1, static_cast<int>(std::ceil(x1)));
    const int j1 = std::min(hauteur_ - 1, static_cast<int>(std::ceil(y1)));
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            if (dedans(i + 0.5, j + 0.5)) {
                Point(i, j, c);
            }
        }
    }
}

void TToile::Trait(TPoint a, TPoint b, double epaisseur, TCouleur c) {
    const double r = epaisseur / 2.0;
    const double ax = a.first, ay = a.second;
    const double bx = b.first, by = b.second;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double longueur2 = dx * dx + dy * dy;
    Remplir(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
            c, [&](double px, double py) {
                // Projects the pixel centre on the segment, 0 at a and 1 at b. Clamping to the
                // nearer end is what rounds the ends; a segment of no length keeps t = 0 and gives
                // a disc, without dividing by zero.
                double t = longueur2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / longueur2 : 0.0;
                t = std::clamp(t, 0.0, 1.0);
                const double qx = ax + t * dx - px;
                const double qy = ay + t * dy - py;
                return qx * qx + qy * qy <= r * r + 1e-9;
            });
}

void TToile::Disque(TPoint centre, double rayon, TCouleur c) {
    Ellipse(centre, rayon, rayon, c);
}

void TToile::Ellipse(TPoint centre, double rx, double ry, TCouleur c) {
    const double cx = centre.first, cy = centre.second;
    Remplir(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](double px, double py) {
        const double u = (px - cx) / rx;
        const double v = (py - cy) / ry;
        return u * u + v * v <= 1.0 + 1e-9;
    });
}

void TToile::Polygone(const std::vector<TPoint>& sommets, TCouleur c) {
    if (sommets.size() < 3) {
        return;
    }
    double x0 = sommets[0].first, x1 = x0, y0 = sommets[0].second, y1 = y0;
    for (const auto& [x, y] : sommets) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    Remplir(x0, y0, x1, y1, c, [&](double px, double py) {
        bool dedans = false;
        // j trails i and starts at the last vertex, so the closing edge is tested too.
        for (std::size_t i = 0, j = sommets.size() - 1; i < sommets.size(); j = i++) {
            const auto [xi, yi] = sommets[i];
            const auto [xj, yj] = sommets[j];
            // Each edge crossed to the right of the centre flips the answer. The first test also
            // discards horizontal edges, so yj - yi is never zero in the division. On the edge (0,
            // 0) to (4, 4) at py = 1.5 the crossing is at x = 1.5: a centre at 0.5 flips, one at
            // 2.5 does not.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) {
                dedans = !dedans;
            }
        }
        return dedans;
    });
}

void TToile::Coller(const TToile& autre, int x, int y, bool avecTransparence) {
    for (int j = 0; j < autre.hauteur_; ++j) {
        for (int i = 0; i < autre.largeur_; ++i) {
            const TCouleur c = autre.Lire(i, j);
            if (!avecTransparence || c != Transparent) {
                Point(x + i, y + j, c);
            }
        }
    }
}

void TToile::Remplacer(TCouleur avant, TCouleur apres) {
    std::replace(pixels_.begin(), pixels_.end(), avant, apres);
}

TToile TToile::Miroir() const {
    TToile miroir(largeur_, hauteur_);
    for (int j = 0; j < hauteur_; ++j) {
        for (int i = 0; i < largeur_; ++i) {
            miroir.Point(largeur_ - 1 - i, j, Lire(i, j));
        }
    }
    return miroir;
}

TToile TToile::Agrandie(int facteur) const {
    TToile grande(largeur_ * facteur, hauteur_ * facteur);
    for (int j = 0; j < grande.hauteur_; ++j) {
        for (int i = 0; i < grande.largeur_; ++i) {
            // Integer division picks the source pixel: with a factor of 3, columns 6 to 8 all read
            // column 2.
            grande.Point(i, j, Lire(i / facteur, j / facteur));
        }
    }
    return grande;
}

} // namespace zelvik::images
