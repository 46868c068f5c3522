// Speed of the robot player: whole games of a shipped level, its decisions included, in ticks a
// second on one core.
#include "tools/robot/partie_robot.h"

#include "jeu/etat.h"
#include "tools/sim/simulation.h"

#include <benchmark/benchmark.h>

namespace zelvik::robot {
namespace {

void BM_PartieRobot(benchmark::State& state) {
    if (const auto erreur = sim::ChargerNiveauxJoues(ZELVIK_SOURCE "/zelvdata/Niveaux.Dat")) {
        state.SkipWithError(erreur->c_str());
        return;
    }
    TOptionsRobot options;
    options.Partie.Niveau = static_cast<int>(state.range(0));
    options.Partie.NbEnnemis = static_cast<int>(state.range(1));
    options.Partie.FacteurDifficulte = 4;
    std::uint32_t graine = 1;
    std::uint64_t ticks = 0;
    double gagnees = 0;
    for (auto _ : state) {
        const TPartieRobot partie = JouerPartie(options, graine++);
        ticks += partie.Ticks;
        gagnees += partie.Issue == TIssue::Gagnee;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(ticks));
    state.counters["gagnees"] = gagnees / static_cast<double>(state.iterations());
    state.counters["tours_par_partie"] =
        static_cast<double>(ticks) / static_cast<double>(state.iterations());
}
// On "Normal": levels of every kind, with one enemy and with four.
BENCHMARK(BM_PartieRobot)
    ->ArgsProduct({{1, 4, 8, 12, 16}, {1, 4}})
    ->ArgNames({"niveau", "ennemis"})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelvik::robot
