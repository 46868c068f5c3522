#include "jeu/joueur.h"

#include "jeu/deplacement.h"
#include "jeu/etat.h"

namespace zelvik {

void DeplacerJoueur() {
    const TPosition ici{Etat.JoueurX, Etat.JoueurY};

    // While falling the keyboard is not read.
    Etat.JoueurTombe = false;
    if (DoitTomber(ici)) {
        Etat.JoueurTombe = true;
        Etat.JoueurY = static_cast<std::int8_t>(ici.Y + 1);
        return;
    }

    if (Etat.Touche == DirAucune) {
        return;
    }
    // Up from a cell that cannot be climbed, or an unknown key, aims at the player's own cell.
    const TPosition cible = CibleDuPas(ici, Etat.Touche).value_or(ici);
    Etat.CibleX = cible.X;
    Etat.CibleY = cible.Y;
    if (PeutEntrer(cible)) {
        Etat.JoueurX = cible.X;
        Etat.JoueurY = cible.Y;
    }
}

} // namespace zelvik
