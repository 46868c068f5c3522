#pragma once

#include "tools/robot/bac_a_sable.h"

#include "jeu/grille.h"
#include "jeu/niveaux.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zelvik::robot {

// A cell of the stored grid as a number, 0..NbCasesStockees-1.
using TNoeud = std::int16_t;
constexpr TNoeud Noeud(TPosition p) {
    return static_cast<TNoeud>(IndiceCase(p.X, p.Y));
}
constexpr TPosition PositionDe(TNoeud n) {
    return {static_cast<std::int8_t>(n / NbLignesStockees + ColonneMin),
            static_cast<std::int8_t>(n % NbLignesStockees + LigneMin)};
}

// One way the player goes from a cell: a key held for one tick, or a dig into the floor.
struct TArc {
    TNoeud Vers = 0;
    std::uint8_t Cout = 1; // ticks
    char Touche = '.';     // in the simulator's key alphabet
};

inline constexpr std::uint16_t Inaccessible = 0xFFFF;
using TDistances = std::array<std::uint16_t, NbCasesStockees>;
// What entering each cell costs on top of the ticks: the danger of being there, at most
// PenaliteMax.
using TPenalites = std::array<std::uint8_t, NbCasesStockees>;
inline constexpr std::uint32_t PenaliteMax = 48;

// Where the player can go from every cell of a grid, by the game's own moves: each key for one
// tick, a fall taking him whatever he holds, and a dig (space, then three ticks still) that drops
// him into the floor under him. A blocking cell he stands in can only be a hole he or an enemy
// burnt: it is moved in as an empty cell, and a jump out of it, which falls back in, leads nowhere.
class TCarte {
  public:
    // Reads the grid of the session's copy of the game and moves its player.
    void Construire(const TBacASable::TSeance& seance);

    std::span<const TArc> Arcs(TNoeud n) const {
        return {arcs_[static_cast<std::size_t>(n)].data(), nbArcs_[static_cast<std::size_t>(n)]};
    }
    // Ticks from every cell to the nearest of `cibles`, each cell entered on the way costing its
    // penalty as well.
    void DistancesVers(std::span<const TNoeud> cibles, TDistances& distances,
                       const TPenalites& penalites) const;
    // Ticks from `depart` to every cell.
    void DistancesDepuis(TNoeud depart, TDistances& distances) const;

  private:
    static constexpr std::size_t MaxArcs = 6;
    std::array<std::array<TArc, MaxArcs>, NbCasesStockees> arcs_{};
    std::array<std::uint8_t, NbCasesStockees> nbArcs_{};
    // For each cell, the cells one arc leads from, with the arc's cost.
    std::vector<std::vector<std::pair<TNoeud, std::uint8_t>>> entrants_;
};

} // namespace zelvik::robot
