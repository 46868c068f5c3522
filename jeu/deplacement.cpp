#include "jeu/deplacement.h"

#include "jeu/etat.h"

namespace zelvik {

namespace {

// One side of a sideways step: which way it goes, the staircase kind that rises toward it and
// the one that goes down toward it.
struct TCote {
    int Sens;
    TTypeCase EscalierMontant;
    TTypeCase EscalierDescendant;
};

constexpr TCote CoteGauche{-1, tcEscaDG, tcEscaGD};
constexpr TCote CoteDroit{+1, tcEscaGD, tcEscaDG};

bool NiBloquanteNiRetenante(int x, int y) {
    return !EstBloquante(x, y) && !EstRetenante(x, y);
}

// The row a sideways step lands in. Each rule that holds overrides the one before it.
int LigneDuPasLateral(int x, int y, TCote cote) {
    const int voisine = x + cote.Sens;
    int ligne = y;
    // Walking up a staircase that rises toward this side.
    if (Plan(x, y) == cote.EscalierMontant) {
        ligne = y - 1;
    }
    // Stepping off a ledge onto the top step of a staircase going down this way.
    if (NiBloquanteNiRetenante(voisine, y) && Plan(voisine, y + 1) == cote.EscalierDescendant) {
        ligne = y + 1;
    }
    // Climbing out of the water onto the first step of a staircase that starts at its edge.
    if (Plan(x, y) == tcPlanDEau && EstBloquante(voisine, y) && NiBloquanteNiRetenante(x, y - 1) &&
        Plan(voisine, y - 1) == cote.EscalierMontant) {
        ligne = y - 1;
    }
    return ligne;
}

TPosition Position(int x, int y) {
    return {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
}

TPosition PasLateral(int x, int y, TCote cote) {
    return Position(x + cote.Sens, LigneDuPasLateral(x, y, cote));
}

} // namespace

bool DoitTomber(TPosition ici) {
    return !EstRetenante(ici.X, ici.Y) && !EstPorteuse(ici.X, ici.Y + 1);
}

std::optional<TPosition> CibleDuPas(TPosition ici, std::uint8_t dir) {
    const int x = ici.X;
    const int y = ici.Y;
    switch (dir) {
    case DirGauche:
        return PasLateral(x, y, CoteGauche);
    case DirHaut:
        if (!EstMontante(x, y)) {
            return std::nullopt;
        }
        return Position(x, y - 1);
    case DirDroite:
        return PasLateral(x, y, CoteDroit);
    case DirBas:
        return Position(x, y + 1);
    default:
        return std::nullopt;
    }
}

} // namespace zelvik
