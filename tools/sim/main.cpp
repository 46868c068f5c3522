#include "tools/sim/simulation.h"

#include <iostream>
#include <string_view>
#include <vector>

// Plays a game headlessly with the real rules and prints one JSON line per tick.
int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return zelvik::sim::LancerSimulation(args, std::cout, std::cerr);
}
