#pragma once

#include "jeu/grille.h"
#include "tools/images/toile.h"

namespace zelvik::images {

inline constexpr int Cote = 40;

// The opaque 40 x 40 picture of a cell kind, drawn so that neighbours join: walls tile,
// ladders, ropes and bars run on across cells, stairs meet diagonally.
TToile DessinerCase(TTypeCase kind);

// A gift box with a ribbon and a bow, on black. `largeur` is the width of the box.
TToile DessinerPaquet(int largeur, int hauteur, TCouleur boite, TCouleur ruban);

// The gift lying in a cell.
TToile DessinerCadeau();

} // namespace zelvik::images
