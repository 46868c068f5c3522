#pragma once

#include <filesystem>
#include <string_view>

namespace zelvik {

// The game names its data files with "\" and in two letter cases ("ZelvData\Niveaux.Dat",
// "zelvdata\mur.bmp"). Each name is found inside the base folder by a match that ignores letter
// case; only plain names are followed, so a name can never lead outside the base folder. A
// component with no match is kept as spelled, so that opening it fails as a missing file.
std::filesystem::path ResoudreChemin(std::string_view cheminDonnees,
                                     const std::filesystem::path& base = ".");

} // namespace zelvik
