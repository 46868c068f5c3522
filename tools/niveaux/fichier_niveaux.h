#pragma once

#include "jeu/niveaux.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelvik::niveaux {

// The 18 records of 359 bytes, exactly as the level file holds them.
std::string OctetsNiveaux(const TNiveaux& niveaux);

// A level file as the game sees it: what could be read, why the reading stopped if it did, and
// what the game's own check says of every level read in full.
struct TFichierOuvert {
    TNiveaux Niveaux{};
    std::optional<std::string> ErreurLecture;
    std::vector<std::string> Endommages; // one text per level the game refuses
    int NiveauxLus = 0;                  // records read in full, from level 1 on
    std::uintmax_t Taille = 0;           // the file's size in bytes
    // Nothing was read: the file could not be opened, or is not a regular file (a folder, a
    // FIFO, a device), which is refused before any read as the game does.
    bool Refuse = false;
    // The levels of a pack whose lines could not be read: they hold nothing of the file.
    std::vector<int> NiveauxIllisibles;
};

// The bytes the file holds after the 18th record, which the game never reads.
std::uintmax_t OctetsEnTrop(const TFichierOuvert& ouvert);

// The game's own reading (LireNiveauxFd) and the game's own check (VerifierNiveau) of each level.
TFichierOuvert OuvrirFichierNiveaux(const std::filesystem::path& fichier);
// The same from bytes in memory, through the same reading code.
TFichierOuvert LireOctetsNiveaux(std::span<const std::byte> octets);

// Writes the levels without ever leaving the file half written: a new file beside the old one,
// flushed to the disk, the previous file kept as `<name>.bak`, then the new one renamed over the
// old. A new file takes the rights the umask gives; a file saved over keeps its own. The
// temporary files that an earlier saving of the same file left behind (killed half-way) are
// removed. Returns why it failed, in French, with the original file as it was; nothing on
// success.
std::optional<std::string> EnregistrerFichierNiveaux(const std::filesystem::path& fichier,
                                                     const TNiveaux& niveaux);
// The same safe saving for any contents (a pack's text).
std::optional<std::string> EnregistrerOctets(const std::filesystem::path& fichier,
                                             std::string octets);

// A level to draw on: every visible cell empty, the ring of concrete, the figures' starts on the
// bottom row, no gift yet.
TNiveau NiveauVide();
TNiveaux NiveauxVides();

} // namespace zelvik::niveaux
