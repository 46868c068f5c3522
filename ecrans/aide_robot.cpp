#include "ecrans/aide_robot.h"

#include "jeu/etat.h"
#include "jeu/hasard.h"
#include "tools/partie/touches.h"
#include "tools/robot/vue.h"
#include "tools/sim/simulation.h"

#include <cstdio>
#include <exception>

namespace zelvik::ecrans {

void TPiloteRobot::NouvellePartie() {
    if (mode_ == TModeRobot::Aide) {
        Confier(TModeRobot::Joueur);
    }
    robot_.reset();
    nouvelEssai_ = true;
    ticksNiveau_ = 0;
    finDePhaseAvant_ = false;
    ticksSansCadeau_ = 0;
    cadeauxRestants_ = -1;
}

bool TPiloteRobot::Confier(TModeRobot mode) {
    if (mode == TModeRobot::Joueur) {
        // The robot's held arrow is not the player's: he holds nothing until he presses a key.
        if (mode_ != TModeRobot::Joueur) {
            Etat.Touche = DirAucune;
        }
        mode_ = mode;
        robot_.reset();
        return false;
    }
    // Help is given in a game under way; between the end of a level and its outcome, there is
    // nothing left to play. A demonstration is asked for before its game starts.
    if (mode == TModeRobot::Aide && (!Etat.PartieLancee || Etat.FinDePhase)) {
        return false;
    }
    mode_ = mode;
    return true;
}

void TPiloteRobot::AvantTour() {
    finDePhaseAvant_ = Etat.FinDePhase;
    // The tick that resolves the end of a level takes no key.
    if (mode_ == TModeRobot::Joueur || Etat.FinDePhase) {
        return;
    }
    if (mode_ == TModeRobot::Demonstration && ticksSansCadeau_ >= ToursSansCadeauAvantAbandon) {
        ticksSansCadeau_ = 0;
        sim::AppliquerTouche(partie::ToucheAbandon);
        return;
    }
    try {
        // Everything the robot knows of the level is what the home screen and the level file
        // tell any player.
        if (!robot_ || niveauRobot_ != Etat.NiveauCourant) {
            const robot::TPartieConnue partie{Etat.Niveaux[Etat.NiveauCourant], Etat.NiveauCourant,
                                              Etat.NbEnnemis, Etat.FacteurDifficulte};
            robot_.emplace(partie, robot::TReglagesRobot{0, 0, GraineHorloge()});
            niveauRobot_ = Etat.NiveauCourant;
        }
        const auto debut = std::chrono::steady_clock::now();
        const char touche = robot_->Jouer(robot::VueDe(Etat, nouvelEssai_, ticksNiveau_));
        if (DureeDecision) {
            DureeDecision(std::chrono::steady_clock::now() - debut);
        }
        sim::AppliquerTouche(touche);
    } catch (const std::exception& faute) {
        // The robot's sessions have put the game back as it was: the player takes over.
        std::fprintf(stderr, "zelvik : le robot s'arrête : %s\n", faute.what());
        Confier(TModeRobot::Joueur);
    }
}

void TPiloteRobot::ApresTour() {
    if (finDePhaseAvant_) {
        // The outcome has run: a new attempt, or the next level, has had its first tick.
        nouvelEssai_ = true;
        ticksNiveau_ = 0;
    } else {
        nouvelEssai_ = false;
        ++ticksNiveau_;
    }
    const bool progres = finDePhaseAvant_ || Etat.CadeauxRestants != cadeauxRestants_;
    ticksSansCadeau_ = progres ? 0 : ticksSansCadeau_ + 1;
    cadeauxRestants_ = Etat.CadeauxRestants;
    if (mode_ == TModeRobot::Aide && (Etat.FinDePhase || finDePhaseAvant_)) {
        Confier(TModeRobot::Joueur);
    }
}

} // namespace zelvik::ecrans
