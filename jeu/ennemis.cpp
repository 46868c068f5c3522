#include "jeu/ennemis.h"

#include "jeu/deplacement.h"
#include "jeu/etat.h"
#include "jeu/hasard.h"
#include "jeu/strategies.h"

#include <array>

namespace zelvik {

namespace {

constexpr int TotalDesPoids = 500;
constexpr int PartagePoids = 60;

// Every move the enemy could make from its cell, staying first, then the steps the four arrow
// keys would give the player there, each only if its target does not block.
void ListerChoix(TPosition ici) {
    Etat.NbChoix = 1;
    Etat.Choix[0] = {DirAucune, ici.X, ici.Y};
    for (const std::uint8_t dir : {DirGauche, DirHaut, DirDroite, DirBas}) {
        const auto cible = CibleDuPas(ici, dir);
        if (cible && PeutEntrer(*cible)) {
            Etat.Choix[Etat.NbChoix] = {dir, cible->X, cible->Y};
            ++Etat.NbChoix;
        }
    }
}

// Every candidate gets the same small weight and the preferred one the rest of the 500; the
// candidates share 0..499 in contiguous ranges, in list order, and one draw picks among them.
std::uint8_t TirerChoix(std::uint8_t i) {
    const int n = Etat.NbChoix;
    const int w = PartagePoids / n * Etat.FacteurDifficulte;
    std::array<std::int16_t, NbChoixMax> poids{};
    for (int k = 0; k < n; ++k) {
        poids[k] = static_cast<std::int16_t>(w);
    }
    const std::uint8_t prefere = MeilleurChoix(i);
    poids[prefere] = static_cast<std::int16_t>(TotalDesPoids - (n - 1) * w);

    const auto r = static_cast<int>(Aleatoire(TotalDesPoids));
    int haut = -1;
    for (std::uint8_t k = 0; k < n; ++k) {
        const int bas = haut + 1;
        haut += poids[k];
        if (bas <= r && r <= haut) {
            return k;
        }
    }
    // Only a difficulty outside the game's three settings can leave the draw outside every range.
    return prefere;
}

} // namespace

void DeplacerEnnemi(std::uint8_t i) {
    const TPosition ici{Etat.EnnemiX[i], Etat.EnnemiY[i]};

    Etat.EnnemiTombe[i] = false;
    if (DoitTomber(ici)) {
        Etat.EnnemiTombe[i] = true;
        Etat.EnnemiY[i] = static_cast<std::int8_t>(ici.Y + 1);
        return;
    }

    ListerChoix(ici);
    // With nowhere to go the enemy keeps its cell and its direction, and draws nothing.
    if (Etat.NbChoix == 1) {
        return;
    }
    const TChoix& choix = Etat.Choix[TirerChoix(i)];
    Etat.EnnemiX[i] = choix.X;
    Etat.EnnemiY[i] = choix.Y;
    Etat.EnnemiDir[i] = choix.Dir;
}

} // namespace zelvik
