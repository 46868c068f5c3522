#pragma once

#include "jeu/ecran.h"
#include "jeu/etat.h"
#include "jeu/hasard.h"

#include <cstdint>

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
    // nothing; all three are put back when the session ends.
    class TSeance {
      public:
        explicit TSeance(TBacASable& bac);
        ~TSeance();
        TSeance(const TSeance&) = delete;
        TSeance& operator=(const TSeance&) = delete;

        // The copy back to the model, for the next sample.
        void Recommencer();

        // Whether a session runs on this thread: the robot's code reads the game state only then,
        // when it is the robot's copy.
        static bool Ouverte();

      private:
        TBacASable& bac_;
        TEtatJeu misDeCote_;
        TEcran* ecran_;
    };

  private:
    TEtatJeu modele_{};
    THasardRobot hasard_;
};

} // namespace zelvik::robot
