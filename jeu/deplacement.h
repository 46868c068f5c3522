#pragma once

#include "jeu/etat.h"
#include "jeu/grille.h"
#include "jeu/niveaux.h"

#include <cstdint>
#include <optional>

namespace zelvik {

// The cell rules every figure obeys, the player and the enemies alike, read from the live grid.

inline bool EstBloquante(int x, int y) {
    return CasesBloquantes[Plan(x, y)];
}
inline bool EstRetenante(int x, int y) {
    return CasesRetenantes[Plan(x, y)];
}
inline bool EstPorteuse(int x, int y) {
    return CasesPorteuses[Plan(x, y)];
}
inline bool EstMontante(int x, int y) {
    return CasesMontantes[Plan(x, y)];
}

// A figure falls one row when nothing holds it in its cell and nothing carries it from below.
// Whether the cell below blocks does not matter.
bool DoitTomber(TPosition ici);

// The cell one step in direction `dir` (left, up, right, down) leads to from `ici`, before the
// blocking test: along and off staircases, out of the water onto a stair. There is no step up
// from a cell that cannot be climbed, nor for a code that is not a direction.
std::optional<TPosition> CibleDuPas(TPosition ici, std::uint8_t dir);

// Whether one of the enemies in play stands in cell (x, y).
inline bool EnnemiDansLaCase(int x, int y) {
    for (int i = 1; i <= Etat.NbEnnemis; ++i) {
        if (Etat.EnnemiX[i] == x && Etat.EnnemiY[i] == y) {
            return true;
        }
    }
    return false;
}

// The only test made on a target: a figure never steps into a blocking cell.
inline bool PeutEntrer(TPosition cible) {
    return !EstBloquante(cible.X, cible.Y);
}

} // namespace zelvik
