#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace zelvik::ecrans {

// What the command line asks of the game. With no option, the game as it always starts.
struct TOptionsJeu {
    std::filesystem::path FichierNiveaux; // the levels to play; empty: zelvdata's
    int Niveau = 0;                       // 1..18: a game starts at once at that level
    bool Aide = false;                    // only print how to use the program
    int Ennemis = 0;                      // 1..4: the home screen's number of enemies
    int TypeDeJeu = -1;                   // 0..2: "Facile", "Normal", "Ardu" chosen at start
    bool UnePartie = false;               // with Niveau: the program ends with that game
    friend bool operator==(const TOptionsJeu&, const TOptionsJeu&) = default;
};

inline constexpr std::string_view UsageJeu =
    "usage : zelvik [--niveaux FICHIER] [--niveau N [--une-partie]] [--ennemis N] [--type TYPE]\n"
    "  --niveaux FICHIER  joue les niveaux de ce fichier au lieu de zelvdata/Niveaux.Dat\n"
    "  --niveau N         commence aussitôt une partie au niveau N (1 à 18)\n"
    "  --une-partie       avec --niveau : le jeu se ferme à la fin de cette partie\n"
    "  --ennemis N        le nombre d'ennemis choisi au départ (1 à 4)\n"
    "  --type TYPE        le type de jeu choisi au départ : facile, normal ou ardu\n"
    "  --aide             affiche ce texte\n";

// The arguments left once Qt has taken its own; argv[0] is the program. The options, or the
// text to print on the error stream: what is wrong, then the usage.
std::variant<TOptionsJeu, std::string> AnalyserOptions(int argc, const char* const* argv);

} // namespace zelvik::ecrans
