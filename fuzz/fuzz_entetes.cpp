// Any bytes as a picture or a sound of the data folder: the header checks read only the bytes
// they are given, and a bitmap they pass holds the pixels its headers announce.
#include "ecrans/plateforme/entete_bitmap.h"
#include "ecrans/plateforme/entete_wav.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace zelvik::ecrans;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto octets = std::as_bytes(std::span(data, size));
    if (EnteteBitmapCoherente(octets, 40, 40)) {
        const std::uint64_t debut =
            data[10] | data[11] << 8 | data[12] << 16 | static_cast<std::uint64_t>(data[13]) << 24;
        if (size < 54 || debut > size) {
            std::abort();
        }
    }
    if (const auto mensonge = VerifierTaillesWav(octets); mensonge && mensonge->empty()) {
        std::abort();
    }
    return 0;
}
