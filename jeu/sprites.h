#pragma once

#include "jeu/grille.h"

#include <cstdint>

namespace zelvik {

// The figure frame 0..39 for a figure in a cell of kind `kind`, going `direction`.
std::uint8_t IndiceSprite(bool estJoueur, bool tombe, TTypeCase kind, std::uint8_t direction);

} // namespace zelvik
