#pragma once

#include "jeu/niveaux.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvik::niveaux {

// One thing wrong with a level, and the cell it is about when there is one.
struct TProbleme {
    bool RefusParLeJeu = false; // the game refuses to play this level
    std::string Texte;
    std::optional<TPosition> Case;
    friend bool operator==(const TProbleme&, const TProbleme&) = default;
};

// First what makes the game refuse the level (its own check, VerifierNiveau), then what makes it
// bad to play: no gift, a start or a gift in the ring, no door or more than one, a start or a gift in a blocking cell, a figure able to
// reach the ring, a gift or the door the player cannot reach even burning his way. Nothing for a
// good level. Quick enough to run after every change.
std::vector<TProbleme> DiagnostiquerNiveau(const TNiveau& niveau, int numero);

// The ring part alone: whether a figure, moving by the game's own rules from any start cell,
// with any cell that can burn burnt or not, can ever step or fall into a ring cell.
std::vector<TProbleme> DiagnostiquerAnneau(const TNiveau& niveau);

} // namespace zelvik::niveaux
