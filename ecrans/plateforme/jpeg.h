#pragma once

#include <QImage>

#include <cstddef>
#include <span>
#include <string>

namespace zelvik::ecrans {

struct TJpegDecode {
    QImage Image;       // null when the decoding failed
    std::string Erreur; // the decoder's text when it failed
};

// Decodes a JPEG picture held in memory. A damaged picture gives an error, never a partial one.
TJpegDecode DecoderJpeg(std::span<const std::byte> octets);

} // namespace zelvik::ecrans
