#pragma once

#include "jeu/etat.h"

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

} // namespace zelvik::niveaux
