#pragma once

// What the start-up measurements share: the moment a window is first painted, said the same way
// by the game and by the yardstick window, so that one tool can compare the two.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace zelvik::mesures {

// The machine's monotonic clock, which every process reads alike, in nanoseconds.
inline long long HorlogeMonotone() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// A memory figure of this process ("VmRSS", "VmHWM"), in kilobytes; -1 when unknown.
inline long MemoireKo(const std::string& champ) {
    std::ifstream etat("/proc/self/status");
    std::string ligne;
    while (std::getline(etat, ligne)) {
        if (ligne.rfind(champ + ":", 0) == 0) {
            return std::strtol(ligne.c_str() + champ.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

// The line the comparison reads from each program it starts.
inline void ImprimerPeinture() {
    std::printf("peinte %lld %ld\n", HorlogeMonotone(), MemoireKo("VmRSS"));
    std::fflush(stdout);
}

} // namespace zelvik::mesures
