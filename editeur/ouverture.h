#pragma once

#include "tools/niveaux/fichier_niveaux.h"

#include <cstdint>

namespace zelvik::editeur {

// The levels the editor shows for what the library read from a file of `taille` bytes: every
// record read, the one cut short as it was delivered, empty levels for those nothing was read of
// (rather than walls everywhere).
TNiveaux NiveauxMontres(const niveaux::TFichierOuvert& ouvert, std::uintmax_t taille);

} // namespace zelvik::editeur
