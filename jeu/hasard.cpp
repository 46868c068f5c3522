#include "jeu/hasard.h"

#include <chrono>
#include <limits>
#include <utility>

namespace zelvik {

namespace {

constinit thread_local THasard* hasardCourant = nullptr;

} // namespace

std::uint32_t THasardGraine::Tirer(std::uint32_t n) {
    // Every draw takes the engine one step at least, even one with a single outcome, so that a
    // replay can count draws. Reject the top few values that would make some results more likely
    // than others.
    constexpr std::uint64_t etendue = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
    const std::uint64_t borne = n == 0 ? 1 : n;
    const std::uint64_t limite = etendue - etendue % borne;
    for (;;) {
        const std::uint64_t tirage = moteur_();
        ++pas_;
        if (tirage < limite) {
            return static_cast<std::uint32_t>(tirage % borne);
        }
    }
}

// Like the game state, one generator per thread: a search or a test running the rules on
// another thread draws from its own.
THasardGraine& HasardDuJeu() {
    static thread_local THasardGraine generateur;
    return generateur;
}

THasard& Hasard() {
    return hasardCourant ? *hasardCourant : HasardDuJeu();
}

THasard* ChoisirHasard(THasard* source) {
    return std::exchange(hasardCourant, source);
}

void SemerHasard(std::uint32_t graine) {
    HasardDuJeu().Semer(graine);
}

std::uint32_t GraineHorloge() {
    const auto maintenant = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(maintenant).count();
    return static_cast<std::uint32_t>(ns ^ (ns >> 32));
}

} // namespace zelvik
