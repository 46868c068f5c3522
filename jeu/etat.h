#pragma once

#include "jeu/grille.h"
#include "jeu/niveaux.h"
#include "jeu/tableau.h"

#include <array>
#include <cstdint>

namespace zelvik {

// Direction codes shared by Touche, EnnemiDir and Choix.
enum : std::uint8_t {
    DirAucune = 0,
    DirGauche = 1,
    DirHaut = 2,
    DirDroite = 3,
    DirBas = 4
};

// Pursuit strategies.
enum : std::uint8_t {
    StrChasseur = 0,
    StrGrimpeur = 1,
    StrPatrouilleur = 2,
    StrGardien = 3
};

inline constexpr int NbFeuxMax = 20;
inline constexpr int NbChoixMax = 5;
inline constexpr std::uint8_t ViesDepart = 5;

// One burn slot.
struct TFeu {
    bool Actif;
    std::int8_t X;
    std::int8_t Y;
    TTypeCase CaseAvant;
    std::uint8_t Age;
    friend constexpr bool operator==(const TFeu&, const TFeu&) = default;
};
static_assert(sizeof(TFeu) == 5);

// One candidate move of the enemy being moved.
struct TChoix {
    std::uint8_t Dir;
    std::int8_t X;
    std::int8_t Y;
    friend constexpr bool operator==(const TChoix&, const TChoix&) = default;
};

// Every variable of the game, zero-filled at program start. The rules read and write them
// directly through Etat; a fresh TEtatJeu is the state of a program that has just started.
struct TEtatJeu {
    // Settings and levels.
    TNiveaux Niveaux{};
    bool NiveauxJouables = false; // the level file read whole; each level is checked as it starts
    // For a level of a pack whose lines could not be read, the line where it failed; the game
    // refuses that level alone when it starts. 0 for every level read.
    TTableau<std::int32_t, 1, NbNiveaux> LignesIllisibles{};
    std::uint8_t NbEnnemis = 0;
    std::uint8_t FacteurDifficulte = 0;
    std::uint8_t NiveauCourant = 0;
    TNiveau NiveauActuel{};

    // Progress through the level.
    std::uint8_t Vies = 0;
    std::uint8_t CadeauxRestants = 0;
    TTableau<bool, 1, MaxCadeaux> CadeauPris{};
    bool PorteOuverte = false;
    std::int8_t PorteX = 0;
    std::int8_t PorteY = 0;

    // The player.
    std::int8_t JoueurX = 0;
    std::int8_t JoueurY = 0;
    std::int8_t CibleX = 0;
    std::int8_t CibleY = 0;
    bool JoueurTombe = false;
    std::uint8_t Touche = 0;
    bool DemandeFeu = false;
    bool Abandon = false; // the player gives up this life; read by the next tick update

    // The enemies; entries above NbEnnemis keep stale values and are never read.
    TTableau<std::int8_t, 1, MaxEnnemis> EnnemiX{};
    TTableau<std::int8_t, 1, MaxEnnemis> EnnemiY{};
    TTableau<bool, 1, MaxEnnemis> EnnemiTombe{};
    TTableau<std::uint8_t, 1, MaxEnnemis> EnnemiDir{};
    TTableau<std::uint8_t, 1, MaxEnnemis> Strategie{};
    std::uint8_t NbChoix = 0;
    std::array<TChoix, NbChoixMax> Choix{};

    // Fire.
    TTableau<TFeu, 1, NbFeuxMax> Feux{};
    std::uint8_t NbFeux = 0;
    TGrilleFeux EnFeu{};

    // Tick control.
    bool Capture = false;
    bool NiveauReussi = false;
    bool FinDePhase = false;
    bool DebutNiveau = false;
    bool PartieLancee = false;
    std::uint8_t PhaseAnim = 0;
    std::uint8_t Cycle = 0;
};

// One state per thread: the game plays on its own thread while a tool may run the rules on
// others at the same time (the editor's search and checks). Initialised at compile time, so
// reaching it costs no more than reaching a global.
inline constinit thread_local TEtatJeu Etat;

// The live grid, Etat.NiveauActuel.Plan, under its own name. A handle rather than a reference,
// so that it follows the state of the thread that uses it; it cannot be copied, so that
// `auto grille = Plan` does not compile where a copy of the grid was meant.
struct TPlanVivant {
    constexpr TPlanVivant() = default;
    TPlanVivant(const TPlanVivant&) = delete;
    TPlanVivant& operator=(const TPlanVivant&) = delete;

    static TGrilleCases& Grille() { return Etat.NiveauActuel.Plan; }
    operator TGrilleCases&() const { return Grille(); }
    TTypeCase operator()(int x, int y) const { return Grille()(x, y); }
    void Ecrire(int x, int y, TTypeCase valeur) const { Grille().Ecrire(x, y, valeur); }
    const TPlanVivant& operator=(const TGrilleCases& grille) const {
        Grille() = grille;
        return *this;
    }
    friend bool operator==(const TPlanVivant&, const TGrilleCases& grille) {
        return Grille() == grille;
    }
};
inline constexpr TPlanVivant Plan{};

// Back to the state of a program that has just started.
inline void ReinitialiserEtat() {
    Etat = TEtatJeu{};
}

} // namespace zelvik
