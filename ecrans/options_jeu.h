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
    bool Demonstration = false;           // the robot plays a game, from Niveau or level 1
    bool RecueilOuvert = false;           // a pack named alone, as a file manager opens it
    std::filesystem::path FichierRevoir;  // a recorded game to play back at once
    int Ennemis = 0;                      // 1..4: the home screen's number of enemies
    int TypeDeJeu = -1;                   // 0..2: "Facile", "Normal", "Ardu" chosen at start
    bool UnePartie = false;               // with Niveau: the program ends with that game
    friend bool operator==(const TOptionsJeu&, const TOptionsJeu&) = default;
};

inline constexpr std::string_view UsageJeu =
    "usage : zelvik [--niveaux FICHIER] [--niveau N [--une-partie] | --revoir PARTIE] [--demo]\n"
    "               [--ennemis N] [--type TYPE] [RECUEIL.zelvik]\n"
    "  --niveaux FICHIER  joue les niveaux de ce fichier (.Dat ou recueil .zelvik) au lieu\n"
    "                     de zelvdata/Niveaux.Dat\n"
    "  RECUEIL.zelvik     joue ce recueil et propose de le garder parmi les vôtres\n"
    "  --niveau N         commence aussitôt une partie au niveau N (1 à 18)\n"
    "  --une-partie       avec --niveau : le jeu se ferme à la fin de cette partie\n"
    "  --revoir PARTIE    rejoue aussitôt la partie enregistrée dans ce fichier\n"
    "  --demo             le robot joue une partie, depuis le niveau N avec --niveau ;\n"
    "                     une touche ou un clic l'arrête\n"
    "  --ennemis N        le nombre d'adversaires choisi au départ (1 à 4)\n"
    "  --type TYPE        le type de jeu choisi au départ : facile, normal ou ardu\n"
    "  --aide             affiche ce texte\n";

// The arguments left once Qt has taken its own; argv[0] is the program. The options, or the
// text to print on the error stream: what is wrong, then the usage.
std::variant<TOptionsJeu, std::string> AnalyserOptions(int argc, const char* const* argv);

} // namespace zelvik::ecrans
