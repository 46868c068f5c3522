#include "jeu/ecran.h"

#include <utility>

namespace zelvik {

namespace {

// Before any screen exists the rules still run, showing nothing.
class TEcranMuet final : public TEcran {
  public:
    void DessinerCase(int, int, TDessinCase) override {}
    void PlacerImage(TImageJeu, int, int) override {}
    void MontrerSprite(TImageJeu, std::uint8_t) override {}
    void AfficherNombre(TCompteur, int) override {}
    void JouerSon(TSon) override {}
    void ActiverHorloge(bool) override {}
    void FermerJeu() override {}
    void AfficherMessage(TSorteMessage, std::string_view) override {}
};

TEcranMuet ecranMuet;
// Installed for the thread that plays: rules run on another thread show nothing.
constinit thread_local TEcran* ecranCourant = nullptr;

} // namespace

TEcran& Ecran() {
    return ecranCourant ? *ecranCourant : ecranMuet;
}

TEcran* ChoisirEcran(TEcran* ecran) {
    return std::exchange(ecranCourant, ecran);
}

} // namespace zelvik
