#include "jeu/feux.h"

#include "jeu/deplacement.h"
#include "jeu/ecran.h"
#include "jeu/etat.h"
#include "jeu/hasard.h"

#include <cstdlib>

namespace zelvik {

namespace {

constexpr std::uint8_t AgeOuverture = 3;
constexpr std::uint8_t AgeReconstruction = 100;

void DessinerCase(int x, int y, TDessinCase dessin) {
    Ecran().DessinerCase(PixelColonne(x), PixelLigne(y), dessin);
}

// Level start clears the burning flags of the visible cells only, so a fire must never be lit in
// the ring, where a figure can only be if the level lets it stray there.
bool PeutPrendreFeu(int x, int y) {
    return EstVisible(x, y) && !Etat.EnFeu(x, y) && Etat.NbFeux < NbFeuxMax;
}

// The burning cell keeps its kind, so it still blocks, carries or holds until the hole opens.
void PrendreFeu(int x, int y) {
    for (int n = 1; n <= NbFeuxMax; ++n) {
        TFeu& feu = Etat.Feux[n];
        if (feu.Actif) {
            continue;
        }
        feu = {true, static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), Plan(x, y), 0};
        ++Etat.NbFeux;
        DessinerCase(x, y, DessinFeu);
        Etat.EnFeu.Ecrire(x, y, true);
        return;
    }
}

bool FigureDansLaCase(int x, int y) {
    return (Etat.JoueurX == x && Etat.JoueurY == y) || EnnemiDansLaCase(x, y);
}

void OuvrirTrou(const TFeu& feu) {
    Plan.Ecrire(feu.X, feu.Y, tcVide);
    DessinerCase(feu.X, feu.Y, DessinDeCase(tcVide));
    Etat.EnFeu.Ecrire(feu.X, feu.Y, false);
}

// A hole with a figure in it stays open; the test comes back on every tick until it is free.
void Reconstruire(TFeu& feu) {
    if (FigureDansLaCase(feu.X, feu.Y)) {
        feu.Age = AgeReconstruction - 1;
        return;
    }
    Plan.Ecrire(feu.X, feu.Y, feu.CaseAvant);
    DessinerCase(feu.X, feu.Y, DessinDeCase(feu.CaseAvant));
    feu.Actif = false;
    --Etat.NbFeux;
}

// The player stands in the row just below the enemy's blocking cell, or below two of them.
bool JoueurSousLesBlocs(int ex, int ey, int jy) {
    if (jy == ey + 2) {
        return EstBloquante(ex, ey + 1);
    }
    return jy == ey + 3 && EstBloquante(ex, ey + 1) && EstBloquante(ex, ey + 2);
}

} // namespace

void VieillirFeux() {
    for (int n = 1; n <= NbFeuxMax; ++n) {
        TFeu& feu = Etat.Feux[n];
        if (!feu.Actif) {
            continue;
        }
        ++feu.Age;
        if (feu.Age == AgeOuverture) {
            OuvrirTrou(feu);
        }
        if (feu.Age == AgeReconstruction) {
            Reconstruire(feu);
        }
    }
}

void BrulerSousJoueur() {
    const int x = Etat.JoueurX;
    const int y = Etat.JoueurY;
    // From the bottom row the cell below would be in the ring.
    if (y >= NbLignesVisibles - 1) {
        return;
    }
    if (!CasesBrulables[Plan(x, y + 1)]) {
        return;
    }
    if (PeutPrendreFeu(x, y + 1)) {
        PrendreFeu(x, y + 1);
    }
}

void BrulerSousEnnemi(std::uint8_t k) {
    const int ex = Etat.EnnemiX[k];
    const int ey = Etat.EnnemiY[k];
    // The cell an enemy burns lies in row 10 at most.
    if (ey >= NbLignesVisibles - 2) {
        return;
    }
    if (!JoueurSousLesBlocs(ex, ey, Etat.JoueurY)) {
        return;
    }
    if (std::abs(Etat.JoueurX - ex) > 2) {
        return;
    }
    // The chance is drawn whenever the player is in reach, even if the fire is then refused.
    if (Aleatoire(Etat.FacteurDifficulte + 3u) != 0) {
        return;
    }
    if (PeutPrendreFeu(ex, ey + 1)) {
        PrendreFeu(ex, ey + 1);
    }
}

} // namespace zelvik
