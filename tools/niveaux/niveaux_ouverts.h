#pragma once

#include "jeu/etat.h"
#include "tools/niveaux/fichier_niveaux.h"
#include "tools/niveaux/recueil.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zelvik::niveaux {

// A file of levels of either form, told apart by its name: a pack (.zelvik) or a level file of
// 18 records (any other name, as the game has always taken).
struct TNiveauxOuverts {
    // The records, why the reading failed if it did, and one text per level the game refuses:
    // a level its own check refuses, or a level of a pack whose lines could not be read.
    TFichierOuvert Fichier;
    bool EstRecueil = false;
    TTextesRecueil Textes; // a pack's texts; a level file has none
    // For a pack, where and why the reading of each unreadable level failed.
    TTableau<std::optional<TErreurSource>, 1, NbNiveaux> Illisibles{};
};

// How every program that takes a file of levels opens it. Neither form is waited on: a folder,
// a FIFO or a device is refused at once, and a pack larger than any pack is refused unread.
TNiveauxOuverts OuvrirNiveaux(const std::filesystem::path& fichier);

// The levels and texts of what was opened, as a pack holds them.
TRecueil RecueilOuvert(const TNiveauxOuverts& ouverts);

// Saves in the form the name asks for: a pack for .zelvik, a level file of the 18 records for
// any other name (the texts are then left out). Safe as EnregistrerFichierNiveaux is.
std::optional<std::string> EnregistrerNiveaux(const std::filesystem::path& fichier,
                                              const TRecueil& recueil);

// Reading the levels to play into the game state, as a program that has just started: a level
// file by the game's own reading, byte for byte; a pack by its reader, each unreadable level
// then marked so that the game refuses it alone when it starts.
TChargementNiveaux ChargerNiveauxJeu(const std::filesystem::path& fichier, TEtatJeu& etat);

} // namespace zelvik::niveaux
