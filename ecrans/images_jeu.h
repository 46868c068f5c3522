#pragma once

#include "ecrans/plateforme/bitmap.h"
#include "jeu/grille.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvik::ecrans {

// The cell pictures in the order of the cell kinds, as the game names them in its data folder.
inline constexpr std::array<std::string_view, NbTypesCase> FichiersCases = {
    "zelvdata\\mur.bmp",      "zelvdata\\fenetre.bmp",  "zelvdata\\tourelle.bmp",
    "zelvdata\\vide.bmp",     "zelvdata\\echelle.bmp",  "zelvdata\\corde.bmp",
    "zelvdata\\escagd.bmp",   "zelvdata\\escadg.bmp",   "zelvdata\\beton.bmp",
    "zelvdata\\plandeau.bmp", "zelvdata\\barresus.bmp", "zelvdata\\portefer.bmp",
    "zelvdata\\boutcord.bmp", "zelvdata\\boutech.bmp",  "zelvdata\\cordesus.bmp",
};

inline constexpr std::string_view FichierCadeau = "zelvdata\\cadeau.bmp";

using TImagesCases = std::array<TBitmap, NbTypesCase>;

// Loads the 15 cell pictures from the data folder inside `base`; the text of the first failure.
std::optional<std::string> ChargerImagesCases(TImagesCases& images,
                                              const std::filesystem::path& base = ".");

} // namespace zelvik::ecrans
