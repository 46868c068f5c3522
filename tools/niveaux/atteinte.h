#pragma once

#include "jeu/niveaux.h"

#include <span>
#include <vector>

namespace zelvik::niveaux {

// Which cells may have burnt into holes while figures move about.
enum class TFeuxPossibles {
    Tous,     // any cell a player or an enemy could burn on screen, at any time
    DuJoueur, // the cells the player himself can burn: under a cell he can reach
};

using TMarques = TGrille<bool, false>;

struct TEntreeAnneau {
    TPosition Case;   // the ring cell entered
    TPosition Depuis; // the visible cell the figure came from
};

// Where figures can go by the game's own moves (DeplacerJoueur) from the given starts, with
// every cell around them that may have burnt tried burnt and not: more than they really can,
// never less. The level's cell kinds must all be known.
struct TAtteinte {
    TMarques Atteintes{}; // visible cells reached
    std::vector<TEntreeAnneau> EntreesAnneau;
};
TAtteinte Atteindre(const TNiveau& niveau, std::span<const TPosition> departs, TFeuxPossibles feux);

} // namespace zelvik::niveaux
