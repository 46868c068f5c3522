#pragma once

#include "jeu/grille.h"
#include "jeu/tableau.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvik {

struct TPosition {
    std::int8_t X;
    std::int8_t Y;
    friend constexpr bool operator==(const TPosition&, const TPosition&) = default;
};

inline constexpr int NbNiveaux = 18;
inline constexpr int MaxCadeaux = 20;
inline constexpr int MaxEnnemis = 4;

// One level as it lies in the file: 359 bytes, all single-byte fields.
struct TNiveau {
    TPosition DepartJoueur;
    TTableau<TPosition, 1, MaxEnnemis> DepartEnnemis;
    std::uint8_t NbCadeaux;
    TTableau<TPosition, 1, MaxCadeaux> Cadeaux;
    TGrilleCases Plan;
    friend constexpr bool operator==(const TNiveau&, const TNiveau&) = default;
};

inline constexpr std::size_t TailleNiveau = 359;
static_assert(sizeof(TPosition) == 2);
static_assert(sizeof(TNiveau) == TailleNiveau);
static_assert(offsetof(TNiveau, DepartJoueur) == 0);
static_assert(offsetof(TNiveau, DepartEnnemis) == 2);
static_assert(offsetof(TNiveau, NbCadeaux) == 10);
static_assert(offsetof(TNiveau, Cadeaux) == 11);
static_assert(offsetof(TNiveau, Plan) == 51);

using TNiveaux = TTableau<TNiveau, 1, NbNiveaux>;

// The level file, relative to the working directory, as the game names it.
inline constexpr std::string_view CheminNiveaux = "ZelvData\\Niveaux.Dat";

// The text the game reports for a failed input/output step ("Fichier introuvable." ...).
std::string TexteErreurES(int numeroErreur);

// What a path that is no regular file is, from the st_mode of its stat: "un dossier", "un tube
// nommé (FIFO)", "un périphérique", "une socket".
std::string_view NatureFichier(unsigned mode);
// The sentence for it: "Ce n'est pas un fichier ordinaire mais un dossier."
std::string TexteFichierNonOrdinaire(unsigned mode);

// Reads the 18 records from an open file, each from its own offset. Returns the error text of the
// first failing step, or nothing. Records read before the failure keep their bytes, the failing
// one holds what was delivered, the others are left as they were.
std::optional<std::string> LireNiveauxFd(int fd, TNiveaux& niveaux);

// Opens, reads and closes the file; anything but a regular file is refused unread.
std::optional<std::string> LireNiveauxFichier(const std::filesystem::path& fichier,
                                              TNiveaux& niveaux);

// Checks a level about to be played with `nbEnnemis` enemies for what would take the rules
// outside their tables: a gift count above 20, a cell kind above 14, a start or gift cell of a
// used figure or gift outside the stored grid (the ring is stored, so a start there plays).
// Odd but safe data (no gift, no door, an unused enemy anywhere) passes. Returns the text to
// report, naming the level, or nothing. With the default, every enemy start is checked.
std::optional<std::string> VerifierNiveau(const TNiveau& niveau, int numero,
                                          int nbEnnemis = MaxEnnemis);

// Reading the levels at start-up: the file found in the working directory. When the file reads
// whole, games may start (each level is checked as it starts); when it does not, the records
// are unusable and no game may start.
struct TChargementNiveaux {
    bool Jouables = false;
    std::string Erreur; // the text to report, full stop included, when not playable
};
TChargementNiveaux ChargerNiveaux(TNiveaux& niveaux, const std::filesystem::path& dossier = ".");
// The same for a level file named directly (the tools).
TChargementNiveaux ChargerFichierNiveaux(const std::filesystem::path& fichier, TNiveaux& niveaux);

} // namespace zelvik
