#pragma once

#include "tools/images/toile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zelvik::images {

// A Windows bitmap with a palette: BITMAPINFOHEADER, bottom-up rows, no compression. Black is
// always palette entry 0; the other colours follow in increasing order, so the same picture
// always gives the same bytes. Throws std::runtime_error when the picture has more colours than
// the palette holds.
std::string EncoderBmp8(const TToile& toile); // 256-colour palette
std::string EncoderBmp4(const TToile& toile); // 16-colour palette

// What the headers of a bitmap say; nothing when the bytes are not a bitmap this game reads.
struct TEnteteBmp {
    std::int32_t Largeur = 0;
    std::int32_t Hauteur = 0; // negative for a top-down bitmap
    std::uint16_t BitsParPixel = 0;
    std::uint32_t Compression = 0;
    std::uint32_t TailleEntete = 0;
    std::uint32_t CouleursPalette = 0;
    std::uint32_t DebutPixels = 0;
};
std::optional<TEnteteBmp> LireEnteteBmp(const std::string& octets);

// Decodes an uncompressed bitmap of 4, 8 or 24 bits per pixel.
std::optional<TToile> DecoderBmp(const std::string& octets);

} // namespace zelvik::images
