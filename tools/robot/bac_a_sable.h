#pragma once

#include "jeu/ecran.h"
#include "jeu/etat.h"
#include "jeu/hasard.h"

#include <cstdint>

namespace zelvik::robot {

// The robot's own copy of a game, played with the robot's own draws. The decision code builds
// the copy from what it saw and runs the game's rules on it through a session; it never
// reaches the game that is really played, nor that game's generator.
class TBacASable {
  public:
    explicit TBacASable(std::uint32_t graine) : hasard_(graine) {}

    // The state the sessions start from, filled in by the robot.
    TEtatJeu& Modele() { return modele_; }
    // The draws of the copy's enemies, reseeded by the robot for each sample.
    void Semer(std::uint32_t graine) { hasard_.Semer(graine); }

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

      private:
        TBacASable& bac_;
        TEtatJeu misDeCote_;
        TEcran* ecran_;
    };

  private:
    TEtatJeu modele_{};
    THasardGraine hasard_;
};

} // namespace zelvik::robot
