#pragma once

#include <cstdint>

namespace zelvik {

// Ages every burn slot: holes open at age 3, cells are rebuilt at age 100 once free.
void VieillirFeux();
// The player's space-bar request: sets fire to the cell below him if it can burn.
void BrulerSousJoueur();
// Enemy k may set fire to the blocking cell below it when the player is below.
void BrulerSousEnnemi(std::uint8_t k);

} // namespace zelvik
