// Any bytes as the title picture: the decoder gives a picture or an error, never a crash, and a
// picture it gives has the size it claims.
#include "ecrans/plateforme/jpeg.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decode = zelvik::ecrans::DecoderJpeg(
        std::span<const std::byte>(reinterpret_cast<const std::byte*>(data), size));
    if (decode.Image.isNull() == decode.Erreur.empty()) {
        std::abort(); // exactly one of a picture and an error
    }
    if (!decode.Image.isNull() && (decode.Image.width() <= 0 || decode.Image.height() <= 0)) {
        std::abort();
    }
    return 0;
}
