#pragma once

#include "tools/images/toile.h"

namespace zelvik::images {

inline constexpr int NbPoses = 20;

// Pose 0..19 of the player (green) or of an enemy (red and purple, with horns), 40 x 40 on
// black: 0 falling, 1-2 ladder, 3-4 rope, 5 bar, 6-7 bar left, 8-9 bar right, 10 water,
// 11-12 swimming left, 13-14 swimming right, 15 standing, 16-17 walking left, 18-19 walking right.
TToile DessinerFigure(int pose, bool joueur);

} // namespace zelvik::images
