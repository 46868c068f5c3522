#pragma once

#include <cstdlib>

// What a fuzz target holds true of every input: when it does not, the run stops here and the
// fuzzer keeps the input that broke it.
inline void Verifier(bool condition) {
    if (!condition) {
        std::abort();
    }
}
