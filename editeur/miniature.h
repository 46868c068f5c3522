#pragma once

#include "jeu/niveaux.h"

#include <QImage>

namespace zelvik::editeur {

class ImagesEditeur;

// Pixels per cell in the list of levels.
inline constexpr int TailleCaseMiniature = 8;

// A small picture of the whole level, ring included, with its gifts and the player's start:
// 22 x 14 cells of 8 pixels.
QImage Miniature(const TNiveau& niveau, const ImagesEditeur& images);

} // namespace zelvik::editeur
