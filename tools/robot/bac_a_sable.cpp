#include "tools/robot/bac_a_sable.h"

#include "jeu/ecran.h"

namespace zelvik::robot {

TBacASable::TSeance::TSeance(TBacASable& bac) : bac_(bac), misDeCote_(Etat), ecran_(&Ecran()) {
    Etat = bac_.modele_;
    ChoisirHasard(&bac_.hasard_);
    ChoisirEcran(nullptr);
}

TBacASable::TSeance::~TSeance() {
    // The game in play draws from its own generator: the robot never installs another one there.
    ChoisirHasard(nullptr);
    ChoisirEcran(ecran_);
    Etat = misDeCote_;
}

void TBacASable::TSeance::Recommencer() {
    Etat = bac_.modele_;
}

} // namespace zelvik::robot
