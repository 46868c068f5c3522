#pragma once

#include "jeu/ecran.h"
#include "jeu/etat.h"
#include "jeu/hasard.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace zelvik::robot {

// The robot's own generator: quick to reseed, as every sample of a look ahead starts from its own
// seed. Nothing in it comes from the game's generator.
class THasardRobot final : public THasard {
  public:
    explicit THasardRobot(std::uint64_t graine = 1) { Semer(graine); }
    void Semer(std::uint64_t graine) { etat_ = graine; }
    std::uint32_t Tirer(std::uint32_t n) override;

  private:
    std::uint64_t Suivant();
    std::uint64_t etat_ = 0;
};

// The robot's code reached for the game state outside its own copy: a fault of the robot, which
// its caller stops without the game in play having been read or changed.
class THorsDeLaCopie final : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The robot's own copy of a game, played with the robot's own draws. The decision code builds
// the copy from what it saw and runs the game's rules on it through a session; it never
// reaches the game that is really played, nor that game's generator.
class TBacASable {
  public:
    TBacASable() = default;

    // The state the sessions start from, filled in by the robot.
    TEtatJeu& Modele() { return modele_; }
    // The draws of the copy's enemies, reseeded by the robot for each sample.
    void Semer(std::uint64_t graine) { hasard_.Semer(graine); }

    // While a session lives, the rules of this thread run on the copy: the game state in play is
    // set aside, the copy takes its place with the robot's generator and a screen that shows
    // nothing; all three are put back, exactly as they were, when the session ends, even when
    // it ends by an exception. Sessions nest, each putting back what the one it opened inside
    // had in place; they live on the stack of the thread that opened them.
    class TSeance {
      public:
        explicit TSeance(TBacASable& bac);
        ~TSeance();
        TSeance(const TSeance&) = delete;
        TSeance& operator=(const TSeance&) = delete;
        static void* operator new(std::size_t) = delete;
        static void* operator new[](std::size_t) = delete;

        // The copy back to the model, for the next sample.
        void Recommencer();

        // The robot's code reads and moves the game state only through a session, and only
        // while it is the innermost one of this thread: then the state is this session's copy,
        // never the game in play. Otherwise it throws THorsDeLaCopie, in every build, before
        // anything is read.
        void Verifier() const;

        // Whether a session runs on this thread.
        static bool Ouverte();

      private:
        TBacASable& bac_;
        TEtatJeu misDeCote_;
        THasard* hasard_ = nullptr;
        TEcran* ecran_ = nullptr;
        const TSeance* englobante_ = nullptr;
    };

  private:
    TEtatJeu modele_{};
    THasardRobot hasard_;
};

} // namespace zelvik::robot
