#pragma once

#include "jeu/niveaux.h"
#include "tools/niveaux/solveur.h"

#include <cstdint>
#include <vector>

namespace zelvik::niveaux {

// What the game screen shows after one tick of a game played alone: where the player is, the
// cells as they stand (a burnt cell is empty until it is rebuilt), the cells on fire, the gifts
// taken and whether the door is open.
struct TImageRejeu {
    TPosition Joueur{};
    TGrilleCases Plan{};
    std::vector<TPosition> Feux;   // burning, not yet burnt through
    std::uint32_t CadeauxPris = 0; // bit j-1 for gift j
    bool PorteOuverte = false;
    bool Reussi = false;
    bool CadeauPris(int j) const { return (CadeauxPris >> (j - 1) & 1u) != 0; }
};

// The level started as the game starts it, alone, then each of `actions` played with the game's
// own tick, up to the tick that completes the level: one picture for the start, then one a tick.
// Nothing for a level the game refuses. The calling thread's game state is left as it was.
std::vector<TImageRejeu> RejouerEnImages(const TNiveau& niveau,
                                         const std::vector<TAction>& actions);

} // namespace zelvik::niveaux
