// Any level that passes the check, played with any keys: the rules must never read or write past
// their tables, and every figure must stay inside the stored grid. The bytes are folded into a
// level that passes the check for the game's enemies, so that every run plays: any grid, starts
// and gifts anywhere in the stored grid (ring included), no gift at all, unused enemies anywhere.
#include "jeu/ecran.h"
#include "jeu/etat.h"
#include "jeu/hasard.h"
#include "jeu/niveaux.h"
#include "jeu/partie.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace zelvik;

namespace {

class TEcranFuzz final : public TEcran {
  public:
    bool Ferme = false;
    void DessinerCase(int gauche, int haut, TDessinCase dessin) override {
        if (gauche < 0 || gauche > 760 || haut < 0 || haut > 440 ||
            static_cast<int>(dessin) > NbTypesCase) {
            std::abort(); // only visible cells are ever drawn
        }
    }
    void PlacerImage(TImageJeu, int, int) override {}
    void MontrerSprite(TImageJeu, std::uint8_t numero) override {
        if (numero > 39) {
            std::abort();
        }
    }
    void AfficherNombre(TCompteur, int) override {}
    void JouerSon(TSon) override {}
    void ActiverHorloge(bool) override {}
    void FermerJeu() override { Ferme = true; }
    void AfficherMessage(TSorteMessage, std::string_view) override {}
};

void VerifierFigures() {
    if (!EstStockee(Etat.JoueurX, Etat.JoueurY)) {
        std::abort();
    }
    for (int i = 1; i <= Etat.NbEnnemis; ++i) {
        if (!EstStockee(Etat.EnnemiX[i], Etat.EnnemiY[i])) {
            std::abort();
        }
    }
    int actifs = 0;
    for (int k = 1; k <= NbFeuxMax; ++k) {
        actifs += Etat.Feux[k].Actif;
    }
    if (actifs != Etat.NbFeux) {
        std::abort();
    }
}

// Ticks played per input: enough for falls, fire and captures to meet, few enough that an input
// costs about a millisecond and the fuzzer tries hundreds of levels a second. Depth comes from
// the levels (any start, any grid), not from long games.
constexpr std::size_t MaxTicks = 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Enemies and starting level, game type and lives, seed. A short game reaches what a long
    // one would, the last level and the last life, from the start.
    constexpr std::size_t entete = 3;
    if (size < TailleNiveau + entete) {
        return 0;
    }
    TNiveau niveau;
    std::memcpy(&niveau, data, TailleNiveau);
    const int nbEnnemis = 1 + (data[TailleNiveau] & 3);
    const int niveauDepart = 1 + (data[TailleNiveau] >> 2) % NbNiveaux;
    const int vies = 1 + (data[TailleNiveau + 1] >> 2) % ViesDepart;
    const auto stockee = [](TPosition& p) {
        constexpr int colonnes = ColonneMax - ColonneMin + 1;
        p.X = static_cast<std::int8_t>(ColonneMin + static_cast<std::uint8_t>(p.X) % colonnes);
        p.Y =
            static_cast<std::int8_t>(LigneMin + static_cast<std::uint8_t>(p.Y) % NbLignesStockees);
    };
    niveau.NbCadeaux = static_cast<std::uint8_t>(niveau.NbCadeaux % (MaxCadeaux + 1));
    stockee(niveau.DepartJoueur);
    for (int i = 1; i <= nbEnnemis; ++i) {
        stockee(niveau.DepartEnnemis[i]);
    }
    for (int j = 1; j <= niveau.NbCadeaux; ++j) {
        stockee(niveau.Cadeaux[j]);
    }
    for (auto& kind : niveau.Plan.Octets) {
        kind = static_cast<TTypeCase>(kind % NbTypesCase);
    }
    if (VerifierNiveau(niveau, 1, nbEnnemis)) {
        std::abort(); // folded into range, it must pass
    }
    ReinitialiserEtat();
    for (int i = 1; i <= NbNiveaux; ++i) {
        Etat.Niveaux[i] = niveau;
    }
    Etat.NiveauxJouables = true;
    Etat.NbEnnemis = static_cast<std::uint8_t>(nbEnnemis);
    static constexpr std::uint8_t facteurs[] = {7, 4, 1};
    Etat.FacteurDifficulte = facteurs[(data[TailleNiveau + 1] & 3) % 3];
    SemerHasard(data[TailleNiveau + 2]);

    // Made once: the screen keeps no state between games but whether the game closed.
    static TEcranFuzz ecran;
    ecran.Ferme = false;
    ChoisirEcran(&ecran);
    Etat.NiveauCourant = static_cast<std::uint8_t>(niveauDepart - 1);
    NouveauJeu();
    Etat.Vies = static_cast<std::uint8_t>(vies);
    VerifierFigures();
    // Each further byte is one tick's keys: the low bits the arrow, bit 3 a space-bar press.
    // Bytes past the last tick are left unread, so that a long input (the shipped level file as
    // a seed) costs no more than a short one.
    const std::size_t fin = std::min(size, TailleNiveau + entete + MaxTicks);
    for (std::size_t t = TailleNiveau + entete; t < fin && !ecran.Ferme; ++t) {
        Etat.Touche = static_cast<std::uint8_t>(data[t] % 5);
        Etat.DemandeFeu = (data[t] & 8) != 0;
        HorlogeTimer();
        VerifierFigures();
    }
    ChoisirEcran(nullptr);
    return 0;
}
