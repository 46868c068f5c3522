#pragma once

#include "tools/robot/decision.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace zelvik::ecrans {

// Why the robot holds the keys of the game screen.
enum class TModeRobot : std::uint8_t {
    Joueur,        // it does not: the player plays
    Aide,          // the player handed it his figure until the level is won or a life is lost
    Demonstration, // it plays the whole game, the player only watches
};

// The expert robot at the game screen's controls. Before each tick it looks at what the screen
// shows and sets the key of that tick, as a player at the keyboard would; it draws from its own
// generator, the game's generator stays the game's. It follows every tick, even while the player
// plays, so that it counts the ticks of the attempt as a player watching the screen would.
class TPiloteRobot {
  public:
    // A new game's first tick is about to run: help given in the last game is over.
    void NouvellePartie();
    // Just before a tick: the robot's key for it, when the robot plays.
    void AvantTour();
    // Just after the tick: help ends with the level won or a life lost.
    void ApresTour();

    // The robot takes the player's figure from where it stands; a mode of Joueur gives it back.
    // Returns whether the robot plays from the next tick on.
    bool Confier(TModeRobot mode);
    TModeRobot Mode() const { return mode_; }

    // Told how long each decision of the robot took (a measure of the window's smoothness).
    std::function<void(std::chrono::nanoseconds)> DureeDecision;
    // In a demonstration, the ticks of one attempt with no gift taken after which the robot
    // gives that life up: a figure sealed in a hole no enemy reaches would play on for ever.
    std::uint32_t ToursSansCadeauAvantAbandon = 1000;

  private:
    TModeRobot mode_ = TModeRobot::Joueur;
    std::optional<robot::TRobot> robot_;
    int niveauRobot_ = 0;
    // What the screen has shown of the attempt so far.
    bool nouvelEssai_ = true;
    std::uint32_t ticksNiveau_ = 0;
    bool finDePhaseAvant_ = false;
    std::uint32_t ticksSansCadeau_ = 0;
    int cadeauxRestants_ = -1;
};

} // namespace zelvik::ecrans
