#pragma once

#include "jeu/grille.h"
#include "jeu/niveaux.h"

#include <QImage>

#include <array>

namespace zelvik::editeur {

// The game's pictures brought down to the size of a cell in the small pictures of the level
// list, once for all the levels.
struct TImagesMiniature {
    int Cote = 0;                            // a cell's side, in pixels
    std::array<QImage, NbTypesCase> Cases{}; // opaque
    QImage Cadeau;                           // black left out
    QImage Joueur;                           // black left out
};

// `cases` in the order of the cell kinds, as the game draws them; `cadeau` and `joueur` with
// their black already see-through. A missing picture leaves its cells black.
TImagesMiniature ReduireImages(const std::array<QImage, NbTypesCase>& cases, const QImage& cadeau,
                               const QImage& joueur, int cote = 6);

// The level's visible 20 x 12 cells with its gifts and the player's start, in cote x cote cells.
// Cell kinds the game does not know are drawn in red, starts and gifts outside the visible area
// are left out.
QImage Miniature(const TNiveau& niveau, const TImagesMiniature& images);

} // namespace zelvik::editeur
