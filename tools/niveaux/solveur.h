#pragma once

#include "jeu/niveaux.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelvik::niveaux {

// What the player does in one tick: the arrow key held and whether space was pressed.
struct TAction {
    std::uint8_t Touche = 0;
    bool Feu = false;
    friend constexpr bool operator==(const TAction&, const TAction&) = default;
};

struct TLimitesRecherche {
    int FeuxSimultanes = 10; // fires the search lets burn at the same time, 10 at most
    // Positions (the player's cell, the gifts taken, the fires and their ages) the search looks
    // at before giving up: about a second at most and some 30 MB with the default.
    std::size_t EtatsEnTout = 400'000;
};

struct TSolution {
    std::vector<TAction> Actions; // one per tick after the level's first tick
    int Feux = 0;                 // burn requests that lit a fire
};

// How a search running in the background is followed and stopped.
struct TSuiviRecherche {
    // Set to true from any thread: the search stops within a few milliseconds.
    const std::atomic<bool>* Annuler = nullptr;
    // Called on the searching thread, at most about twenty times a second, with the states
    // explored so far and the most it will explore (TLimitesRecherche::EtatsEnTout).
    std::function<void(std::size_t explores, std::size_t maximum)> Progres;
};

enum class TIssueRecherche {
    Trouvee,
    Introuvable, // not found within the limits, or a level the game refuses
    Impossible,  // no keys at all can complete it: see TRecherche::Raison
    Annulee
};

struct TRecherche {
    TIssueRecherche Issue = TIssueRecherche::Introuvable;
    std::optional<TSolution> Solution; // when found
    std::size_t Explores = 0;          // positions kept, as reported to TSuiviRecherche::Progres
    // Found: no shorter way exists under the search's rules (see Rechercher). Introuvable: every
    // such way was tried, none completes the level.
    bool Complete = false;
    std::string Raison; // Impossible: what can never be reached, in French
};

// Looks for the shortest keys that take every gift and bring the player into the open door,
// alone (no enemy), with the game's own tick doing the moves, the fires, the gifts and the
// door. The player digs to drop through: a fire is lit standing still over a cell that blocks,
// where dropping could come to a goal sooner than walking, he waits for the hole and falls in;
// at most FeuxSimultanes burn at once. First the shortest walk without fire; then, tick by tick,
// ranks of the positions nearest the end by a guess at the ticks left find some way with fires
// at once; then best first over the whole state, with an estimate of the ticks left that never
// says more than the game takes, looks for a shorter one and proves it the shortest when it
// goes to its end (Complete).
// A gift or a door that no walk, fall or burnt floor can ever reach makes the level Impossible
// before any search. A solution it returns has been replayed from the level's start. A level
// the game itself refuses is never searched. The game state of the calling thread is left as
// it was, so searches may run on several threads at once.
TRecherche Rechercher(const TNiveau& niveau, const TLimitesRecherche& limites = {},
                      const TSuiviRecherche& suivi = {});
// The same, without following it: the solution or nothing.
std::optional<TSolution> Resoudre(const TNiveau& niveau, const TLimitesRecherche& limites = {});

// The player's cell when the level has started, then after each tick of `actions` replayed with
// the game's own tick, up to the tick that completes the level: to show a solution walked.
std::vector<TPosition> TracerSolution(const TNiveau& niveau, const std::vector<TAction>& actions);

// The grid as text with '*' on every cell the player can reach alone without fire, for level
// designers looking for the spot that leaves a gift out of reach. A level the game refuses is
// shown without marks.
std::vector<std::string> CarteAtteignable(const TNiveau& niveau);

// Replays keys from the level's start with the game's own tick; true when the level is
// completed by the last of them. False for a level the game refuses.
bool Rejouer(const TNiveau& niveau, const std::vector<TAction>& actions);

} // namespace zelvik::niveaux
