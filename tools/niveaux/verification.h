#pragma once

#include "jeu/niveaux.h"

#include <string>
#include <vector>

namespace zelvik::niveaux {

// Everything the rules rely on in a level, beyond what the game itself checks when it loads the
// file: the texts of DiagnostiquerNiveau, one per problem found, none for a good level. `numero`
// names the level in the game's own refusal.
std::vector<std::string> VerifierRegles(const TNiveau& niveau, int numero = 1);

// The ring part alone: the texts of DiagnostiquerAnneau.
std::vector<std::string> VerifierAnneau(const TNiveau& niveau);

} // namespace zelvik::niveaux
