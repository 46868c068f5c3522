#pragma once

#include <cstdlib>

// A property of the code under fuzzing that failed: the fuzzer keeps the input that did it.
inline void Verifier(bool condition) {
    if (!condition) {
        std::abort();
    }
}
