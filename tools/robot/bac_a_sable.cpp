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

// The innermost session of this thread, if any.
constinit thread_local const TBacASable::TSeance* seanceCourante = nullptr;

} // namespace

bool TBacASable::TSeance::Ouverte() {
    return seanceCourante != nullptr;
}

TBacASable::TSeance::TSeance(TBacASable& bac)
    : bac_(bac), misDeCote_(Etat), englobante_(seanceCourante) {
    hasard_ = ChoisirHasard(&bac_.hasard_);
    ecran_ = ChoisirEcran(nullptr);
    Etat = bac_.modele_;
    seanceCourante = this;
}

TBacASable::TSeance::~TSeance() {
    seanceCourante = englobante_;
    // Whatever was in place before, the game's own generator or another one, is put back as it
    // was: the robot never leaves a generator of its own behind.
    ChoisirHasard(hasard_);
    ChoisirEcran(ecran_);
    Etat = misDeCote_;
}

void TBacASable::TSeance::Verifier() const {
    if (seanceCourante != this) {
        throw THorsDeLaCopie(
            seanceCourante == nullptr
                ? "le robot lit la partie en cours hors de sa copie"
                : "le robot lit sa copie par une séance qui n'est plus la dernière");
    }
}

void TBacASable::TSeance::Recommencer() {
    Verifier();
    Etat = bac_.modele_;
}

} // namespace zelvik::robot
