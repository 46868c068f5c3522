#pragma once

#include "jeu/niveaux.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelvik::niveaux {

// What the player does in one tick: the arrow key held and whether space was pressed.
struct TAction {
    std::uint8_t Touche = 0;
    bool Feu = false;
    friend constexpr bool operator==(const TAction&, const TAction&) = default;
};

struct TLimitesRecherche {
    int FeuxSimultanes = 5;                // fires the search lets burn at the same time
    std::size_t EtatsParEtape = 1'000'000; // states explored between two gifts
    std::size_t EtatsEnTout = 40'000'000;  // states explored before giving up
};

struct TSolution {
    std::vector<TAction> Actions; // one per tick after the level's first tick
    int Feux = 0;                 // burn requests that lit a fire
};

// Looks for keys that take every gift and bring the player into the open door, alone (no
// enemy), with the game's own tick doing the moves, the fires, the gifts and the door. The
// search goes from gift to gift and keeps at most a few fires alight, so it may miss a
// solution that needs more; a solution it returns has been replayed from the level's start.
std::optional<TSolution> Resoudre(const TNiveau& niveau, const TLimitesRecherche& limites = {});

// The grid as text with '*' on every cell the player can reach alone without fire, for level
// designers looking for the spot that leaves a gift out of reach.
std::vector<std::string> CarteAtteignable(const TNiveau& niveau);

// Replays keys from the level's start with the game's own tick; true when the level is
// completed by the last of them.
bool Rejouer(const TNiveau& niveau, const std::vector<TAction>& actions);

} // namespace zelvik::niveaux
