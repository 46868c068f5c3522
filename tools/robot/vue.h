#pragma once

#include "jeu/etat.h"
#include "jeu/grille.h"
#include "jeu/niveaux.h"
#include "jeu/tableau.h"

#include <cstdint>

namespace zelvik::robot {

// A figure as its picture shows it.
struct TFigureVue {
    TPosition Case{};
    std::uint8_t Direction = 0; // the way it faces: the key held, the move it last chose
    bool Tombe = false;         // drawn falling
};

// What a player sees on the game screen after one tick, and nothing more: the robot decides
// from this alone. The game's random generator, the seed and the enemies' strategies are not
// on screen, so they are not here.
struct TVue {
    TGrilleCases Cases{}; // the cells as drawn, holes as empty cells
    TGrilleFeux EnFeu{};  // the cells showing the fire picture
    TTableau<bool, 1, MaxCadeaux> CadeauVisible{};
    std::uint8_t CadeauxRestants = 0; // the gift counter
    bool PorteOuverte = false;
    TPosition Porte{};
    TFigureVue Joueur;
    std::uint8_t NbEnnemis = 0;
    TTableau<TFigureVue, 1, MaxEnnemis> Ennemis{};
    std::uint8_t Vies = 0;
    // The ticks counted since the level's first tick; the patrolling enemies change their
    // target every 25 of them.
    std::uint32_t TicksNiveau = 0;
    // The level has just started again ("Etes-vous prêt ?"), or it is the game's first tick.
    bool NouvelEssai = false;
};

// What the screen shows of a game state: the game in play for the harness, the robot's own copy
// when it works out where it must be by now.
TVue VueDe(const TEtatJeu& etat, bool nouvelEssai, std::uint32_t ticksNiveau);

} // namespace zelvik::robot
