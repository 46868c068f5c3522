#pragma once

#include "tools/partie/enregistrement.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace zelvik::partie {

// Where the player's records live: $XDG_DATA_HOME/zelvik/parties, or
// ~/.local/share/zelvik/parties when it is unset; nothing when there is no home either.
std::optional<std::filesystem::path> DossierParties();

// The date and time now, UTC, as a record holds it.
std::string DateMaintenant();

inline constexpr std::string_view ExtensionPartie = ".partie";

// What the folder keeps: the latest games, and for each level file and setting the best game
// played without help (furthest level, then fewest ticks), within a size.
struct TConservation {
    std::size_t Dernieres = 100;
    std::uintmax_t MaxOctets = 20 * 1024 * 1024;
};

// Removes from `dossier` the records it need not keep; touches no other file. The newest
// record is always kept. Returns how many were removed.
std::size_t Elaguer(const std::filesystem::path& dossier, const TConservation& conservation = {});

// Writes one game as it is played: the header when it starts, each tick's key as the tick reads
// it, the closing line when it ends. Every key is on disk as soon as it is noted, so a program
// that dies loses nothing but the tick under way. A folder or a disk that fails costs the
// record, never the game: one line on `erreurs`, and the rest of the game goes unrecorded.
class TEnregistreur {
  public:
    explicit TEnregistreur(std::ostream* erreurs = nullptr);
    ~TEnregistreur();
    TEnregistreur(const TEnregistreur&) = delete;
    TEnregistreur& operator=(const TEnregistreur&) = delete;

    // Opens a new record in `dossier` (made if need be) and writes its header.
    bool Commencer(const TEntete& entete, const std::filesystem::path& dossier);
    // The key of one tick, in the simulator's alphabet.
    void NoterTouche(char touche);
    // The robot played for the player: the game is marked, and never counts as a best one.
    void MarquerAide();
    // Writes how the game ended, closes the record, then tidies the folder.
    void Terminer(TIssue issue, int niveau, int vies);

    bool Actif() const { return fichier_ != nullptr; }
    const std::filesystem::path& Chemin() const { return chemin_; }
    std::size_t Tours() const { return tours_; }
    bool AideUtilisee() const { return aide_; }

  private:
    bool Ecrire(std::string_view texte);
    void Abandonner(const std::string& raison);
    void Fermer();

    std::ostream* erreurs_;
    std::FILE* fichier_ = nullptr;
    std::filesystem::path dossier_;
    std::filesystem::path chemin_;
    std::size_t tours_ = 0;
    std::size_t dansLaLigne_ = 0;
    bool aide_ = false;
};

} // namespace zelvik::partie
