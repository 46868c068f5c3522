#pragma once

#include "jeu/etat.h"
#include "tools/sim/simulation.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik::test {

// What zelvik-sim answers to a command line: its exit status and both of its outputs. The game
// state is put back to its start afterwards, for the next case.
struct TResultatSimulation {
    int Code;
    std::string Sortie;
    std::string Erreurs;
};

inline TResultatSimulation LancerSimulationCapturee(const std::vector<std::string>& args) {
    const std::vector<std::string_view> vues(args.begin(), args.end());
    std::ostringstream sortie;
    std::ostringstream erreurs;
    const int code = sim::LancerSimulation(vues, sortie, erreurs);
    ReinitialiserEtat();
    return {code, sortie.str(), erreurs.str()};
}

} // namespace zelvik::test
