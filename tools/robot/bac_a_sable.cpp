#include "tools/robot/bac_a_sable.h"

#include "jeu/ecran.h"

namespace zelvik::robot {

// SplitMix64: every seed, even 0, starts a well mixed sequence.
std::uint64_t THasardRobot::Suivant() {
    std::uint64_t z = (etat_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t THasardRobot::Tirer(std::uint32_t n) {
    if (n <= 1) {
        return 0;
    }
    // The top 32 bits scaled to [0, n): the bias, below n / 2^32, is far too small to matter to
    // a sample.
    return static_cast<std::uint32_t>(((Suivant() >> 32) * n) >> 32);
}

namespace {

constinit thread_local int seancesOuvertes = 0;

} // namespace

bool TBacASable::TSeance::Ouverte() {
    return seancesOuvertes > 0;
}

TBacASable::TSeance::TSeance(TBacASable& bac) : bac_(bac), misDeCote_(Etat), ecran_(&Ecran()) {
    Etat = bac_.modele_;
    ChoisirHasard(&bac_.hasard_);
    ChoisirEcran(nullptr);
    ++seancesOuvertes;
}

TBacASable::TSeance::~TSeance() {
    --seancesOuvertes;
    // The game in play draws from its own generator: the robot never installs another one there.
    ChoisirHasard(nullptr);
    ChoisirEcran(ecran_);
    Etat = misDeCote_;
}

void TBacASable::TSeance::Recommencer() {
    Etat = bac_.modele_;
}

} // namespace zelvik::robot
