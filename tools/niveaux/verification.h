#pragma once

#include "jeu/niveaux.h"

#include <string>
#include <vector>

namespace zelvik::niveaux {

// Everything the rules rely on in a level, beyond what the game itself checks when it loads the
// file: 1..20 gifts, known cell kinds, start and gift cells on screen in cells a figure can be
// in, exactly one door on screen, and a ring that no figure can enter. Returns one text per
// problem found, none for a good level.
std::vector<std::string> VerifierRegles(const TNiveau& niveau);

// The ring part alone: whether a figure, moving by the game's own rules from any start cell,
// with any cell that can burn burnt or not, can ever step or fall into a ring cell.
std::vector<std::string> VerifierAnneau(const TNiveau& niveau);

} // namespace zelvik::niveaux
