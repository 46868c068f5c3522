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
    explicit THasardGraine(std::uint32_t graine = 1) : moteur_(graine), graine_(graine) {}
    void Semer(std::uint32_t graine) {
        moteur_.seed(graine);
        graine_ = graine;
        pas_ = 0;
    }
    std::uint32_t Tirer(std::uint32_t n) override;
    // Takes the engine `pas` steps on, as that many draws would.
    void Avancer(std::uint64_t pas) {
        moteur_.discard(pas);
        pas_ += pas;
    }
    // Where the generator stands: its seed and the engine's steps since, which is all it takes
    // to put another generator in the same state.
    std::uint32_t Graine() const { return graine_; }
    std::uint64_t Pas() const { return pas_; }

  private:
    std::mt19937 moteur_;
    std::uint32_t graine_;
    std::uint64_t pas_ = 0;
};

// The generator the rules draw from on this thread; the game's own unless another one is
// installed. Each thread has its own, seeded and installed on it.
THasard& Hasard();
// Installs another source of draws (a test script); nullptr puts the game's own back. Returns
// the source it replaces (nullptr for the game's own), for whoever puts it back later.
THasard* ChoisirHasard(THasard* source);
// Seeds the game's own generator.
void SemerHasard(std::uint32_t graine);
// The game's own generator on this thread, to read where it stands, or to keep a copy and put
// it back (a recorded game replayed between two games of the player's).
THasardGraine& HasardDuJeu();
// A seed from the clock, for the one seeding at start-up.
std::uint32_t GraineHorloge();

// One draw in [0, n) from the current generator.
inline std::uint32_t Aleatoire(std::uint32_t n) {
    return Hasard().Tirer(n);
}

} // namespace zelvik
