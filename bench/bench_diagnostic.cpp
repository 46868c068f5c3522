// Speed of the checks the editor runs after every change, on each shipped level.
#include "tools/niveaux/diagnostic.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <benchmark/benchmark.h>

namespace zelvik::niveaux {
namespace {

const TNiveaux& NiveauxLivres() {
    // Reads the level file on the first call only and keeps it for the whole run, so both
    // benchmarks share one copy and neither times the reading, as each takes its level before its
    // loop.
    static const TFichierOuvert ouvert =
        OuvrirFichierNiveaux(ZELVIK_SOURCE "/zelvdata/Niveaux.Dat");
    return ouvert.Niveaux;
}

void BM_DiagnostiquerNiveau(benchmark::State& state) {
    const int numero = static_cast<int>(state.range(0));
    const TNiveau& niveau = NiveauxLivres()[numero];
    std::size_t problemes = 0;
    for (auto _ : state) {
        problemes += DiagnostiquerNiveau(niveau, numero).size();
    }
    // The sum grows with the iterations, so it is divided back: 3 problems over 1000 passes add up
    // to 3000 and are reported as 3.
    state.counters["problemes"] =
        static_cast<double>(problemes) / static_cast<double>(state.iterations());
}
// Both ends are included, as levels are numbered from 1.
BENCHMARK(BM_DiagnostiquerNiveau)->DenseRange(1, NbNiveaux)->Unit(benchmark::kMillisecond);

void BM_DiagnostiquerAnneau(benchmark::State& state) {
    const TNiveau& niveau = NiveauxLivres()[static_cast<int>(state.range(0))];
    for (auto _ : state) {
        benchmark::DoNotOptimize(DiagnostiquerAnneau(niveau));
    }
}
BENCHMARK(BM_DiagnostiquerAnneau)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelvik::niveaux
