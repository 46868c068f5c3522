#pragma once

#include "tools/difficulte/mesures.h"
#include "tools/images/toile.h"

namespace zelvik::difficulte {

// The heat map of the win rates: one panel per skill measured, levels down, the twelve settings
// across, each cell coloured from red (never won) through yellow to green (always won) and
// holding its percentage.
images::TToile DessinerCarte(const TMesures& mesures);

// The colour of a win rate 0..1.
images::TCouleur CouleurTaux(double taux);

// Where the cell of a level and a setting lies in panel 0 (the first skill drawn) or 1.
struct TZone {
    int X = 0;
    int Y = 0;
    int Largeur = 0;
    int Hauteur = 0;
};
TZone ZoneCase(int panneau, int niveau, int reglage);

} // namespace zelvik::difficulte
