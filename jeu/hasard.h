#pragma once

#include <cstdint>
#include <random>

namespace zelvik {

// Where the game's random numbers come from. Every draw is a uniform integer in [0, n).
class THasard {
  public:
    virtual ~THasard() = default;
    virtual std::uint32_t Tirer(std::uint32_t n) = 0;
};

// The game's generator: the same seed gives the same draws on every platform, because both the
// engine and the bounded draw are fully specified (no standard-library distribution).
class THasardGraine final : public THasard {
  public:
    explicit THasardGraine(std::uint32_t graine = 1) : moteur_(graine) {}
    void Semer(std::uint32_t graine) { moteur_.seed(graine); }
    std::uint32_t Tirer(std::uint32_t n) override;

  private:
    std::mt19937 moteur_;
};

// The generator the rules draw from on this thread; the game's own unless another one is
// installed. Each thread has its own, seeded and installed on it.
THasard& Hasard();
// Installs another source of draws (a test script); nullptr puts the game's own back. Returns
// the source it replaces (nullptr for the game's own), for whoever puts it back later.
THasard* ChoisirHasard(THasard* source);
// Seeds the game's own generator.
void SemerHasard(std::uint32_t graine);
// A seed from the clock, for the one seeding at start-up.
std::uint32_t GraineHorloge();

// One draw in [0, n) from the current generator.
inline std::uint32_t Aleatoire(std::uint32_t n) {
    return Hasard().Tirer(n);
}

} // namespace zelvik
