#pragma once

#include "jeu/etat.h"
#include "jeu/partie.h"

namespace zelvik::niveaux {

// Runs the rules on the global game state and puts it back as it was afterwards.
class TEtatEmprunte {
  public:
    TEtatEmprunte() : sauvegarde_(Etat) {}
    ~TEtatEmprunte() { Etat = sauvegarde_; }
    TEtatEmprunte(const TEtatEmprunte&) = delete;
    TEtatEmprunte& operator=(const TEtatEmprunte&) = delete;

  private:
    TEtatJeu sauvegarde_;
};

// A level started alone on the calling thread's game state, as the game starts it for a new
// game, with no enemy: its first tick run.
inline void DemarrerNiveauSeul(const TNiveau& niveau) {
    ReinitialiserEtat();
    Etat.Niveaux[1] = niveau;
    Etat.NiveauCourant = 1;
    Etat.NbEnnemis = 0;
    Etat.Vies = ViesDepart;
    DemarrerNiveau();
}

} // namespace zelvik::niveaux
