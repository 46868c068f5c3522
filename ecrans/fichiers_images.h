#pragma once

#include "jeu/grille.h"

#include <array>
#include <string>
#include <string_view>

namespace zelvik::ecrans {

inline constexpr int NbSprites = 40;

// The cell pictures in the order of the cell kinds, named as the game names them.
inline constexpr std::array<std::string_view, NbTypesCase> FichiersCases = {
    "zelvdata\\mur.bmp",      "zelvdata\\fenetre.bmp",  "zelvdata\\tourelle.bmp",
    "zelvdata\\vide.bmp",     "zelvdata\\echelle.bmp",  "zelvdata\\corde.bmp",
    "zelvdata\\escagd.bmp",   "zelvdata\\escadg.bmp",   "zelvdata\\beton.bmp",
    "zelvdata\\plandeau.bmp", "zelvdata\\barresus.bmp", "zelvdata\\portefer.bmp",
    "zelvdata\\boutcord.bmp", "zelvdata\\boutech.bmp",  "zelvdata\\cordesus.bmp",
};

inline constexpr std::string_view FichierCadeau = "zelvdata\\cadeau.bmp";

// Frame n of the figures: "zelvdata\zelvIV" followed by n without leading zeros.
inline std::string FichierSprite(int n) {
    return "zelvdata\\zelvIV" + std::to_string(n) + ".bmp";
}

} // namespace zelvik::ecrans
