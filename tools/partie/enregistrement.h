#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zelvik::partie {

// The format this program writes; it reads this one and every older one.
inline constexpr int VersionEnregistrement = 1;
inline constexpr std::string_view MotVersion = "zelvik-partie";

// What a recorded game can hold at most: more is not a game but a damaged file. A player at
// the fastest speed plays 20 ticks a second: ten million ticks are almost six days of play.
inline constexpr std::size_t MaxTours = 10'000'000;
// The engine steps a game may start after. Four enemies draw about 160 numbers a second: this is
// a week of play in one run, and a replay gets there in about a second.
inline constexpr std::uint64_t MaxPasHasard = 100'000'000;
inline constexpr std::size_t MaxTailleEnregistrement = 12 * 1024 * 1024;

// How a recorded game ended.
enum class TIssue : std::uint8_t {
    Perdue, // "Hélas ! Jeu terminé !"
    Gagnee, // the last level completed
    Fermee, // the player closed the game screen
};

struct TFin {
    TIssue Issue = TIssue::Fermee;
    int Niveau = 1; // the level being played when the game ended
    int Vies = 0;
    std::size_t Tours = 0; // ticks after the first, one key each
    friend bool operator==(const TFin&, const TFin&) = default;
};

// Everything known when the game starts: enough, with the level file, to play it again.
struct TEntete {
    int Version = VersionEnregistrement;
    std::string Date;                   // UTC, 2026-12-19T03:52:10Z
    std::uint32_t Graine = 0;           // the game generator's seed...
    std::uint64_t Pas = 0;              // ...and the engine steps taken since, at the game's start
    std::uint8_t FacteurDifficulte = 7; // 7 "Facile", 4 "Normal", 1 "Ardu"
    int NbEnnemis = 1;                  // 1..4
    int Vitesse = 2;                    // the speed slider's position, 0..4
    int Niveau = 1;                     // the level the game started at, 1..18
    std::string FichierNiveaux;         // as the game found it, absolute
    std::string Sha256;                 // of the level file's bytes, 64 lower-case digits
    friend bool operator==(const TEntete&, const TEntete&) = default;
};

// A whole record as read back.
struct TPartie {
    TEntete Entete;
    std::string Touches;     // one key per tick after the first, in the simulator's alphabet
    bool Aide = false;       // the robot played for the player at some point
    std::optional<TFin> Fin; // none when the game was cut short (the program killed)
    friend bool operator==(const TPartie&, const TPartie&) = default;
};

// The name a record gives the game type, as the home screen calls it: facile, normal, ardu.
std::string_view NomType(std::uint8_t facteur);
std::string_view NomIssue(TIssue issue);

// The header's lines, the line that opens the keys included.
std::string TexteEntete(const TEntete& entete);
// The line that marks the use of help, and the closing line.
std::string TexteAide();
std::string TexteFin(const TFin& fin);
// Keys are written in lines of this many.
inline constexpr std::size_t ToucheParLigne = 80;

// A record read from text: the game, or why it is refused, with the line at fault.
std::variant<TPartie, std::string> LirePartie(std::string_view texte);
// The same from a file: anything but a regular file of at most MaxTailleEnregistrement bytes is
// refused unread.
std::variant<TPartie, std::string> LireFichierPartie(const std::filesystem::path& fichier);

} // namespace zelvik::partie
