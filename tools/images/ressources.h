#pragma once

#include "tools/images/toile.h"

namespace zelvik::images {

// The pictures of the game screen's counters and images, 40 x 40 each.
TToile DessinerSigleCadeaux(); // a gift box with a yellow bow, on black
TToile DessinerSigleVies();    // a red heart, on black
TToile DessinerSigleNiveau();  // "Niveau" in dark blue above a black arrow, on pale pink
TToile DessinerPorteOuverte(); // the exit door swung open
TToile DessinerJoueurDebout(); // the player standing, on black
TToile DessinerFeu();          // flames, on black

// The program's icon: a figure hanging from a ladder, 32 x 32 in at most 16 colours.
TToile DessinerIcone();

// The home screen's picture, 800 x 480.
TToile DessinerTitre();

} // namespace zelvik::images
