#pragma once

#include "tools/robot/decision.h"
#include "tools/sim/simulation.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelvik::robot {

// What the command line asks for: the game as the simulator sets it up, and the robot's part.
struct TOptionsRobot {
    sim::TOptions Partie;
    std::uint32_t NbParties = 1;
    std::uint64_t MaxTicks = 20'000;
    TReglagesRobot Reglages;
};

std::variant<TOptionsRobot, std::string>
AnalyserArgumentsRobot(const std::vector<std::string_view>& args);
std::string_view UsageRobot();

enum class TIssue : std::uint8_t {
    Gagnee,  // the player entered the open door
    Perdue,  // caught on his last life
    Expiree, // still playing after the most ticks allowed
};

struct TPartieRobot {
    TIssue Issue = TIssue::Expiree;
    std::uint64_t Ticks = 0;
    int ViesPerdues = 0;
    std::string Touches;               // one key per tick, in the simulator's alphabet
    std::optional<std::string> Erreur; // why the game refused the level, if it did
};

// One game of the level `options.Partie.Niveau` with the game seed `graine`, played on the
// levels already in Etat.Niveaux (read whole): the real game runs here, the robot only gets
// what the screen shows and answers keys.
TPartieRobot JouerPartie(const TOptionsRobot& options, std::uint32_t graine);

// The JSON line of one game.
std::string LigneJson(const TOptionsRobot& options, std::uint32_t graine,
                      const TPartieRobot& partie);

// The whole tool: arguments, levels, then one JSON line per game on `sortie`. Exit status as the
// simulator's: 0, 1 for a level file or a level that cannot be played, 2 for refused arguments.
int LancerRobot(const std::vector<std::string_view>& args, std::ostream& sortie,
                std::ostream& erreurs);

} // namespace zelvik::robot
