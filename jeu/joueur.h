#pragma once

namespace zelvik {

// The player's move for one tick: the fall, or the step chosen by Touche.
void DeplacerJoueur();

} // namespace zelvik
