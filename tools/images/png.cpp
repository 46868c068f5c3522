/*
 * Builds a PNG in memory: the canvas is flattened to raw rows, compressed in one go with zlib,
 * then wrapped in the three chunks a minimal file needs.
 */
#include "tools/images/png.h"

#include <stdexcept>
#include <vector>

#include <zlib.h>

namespace zelvik::images {

namespace {

// Most significant byte first, as PNG requires, whatever the machine's own byte order.
void Ajouter32(std::string& s, std::uint32_t v) {
    for (int k = 3; k >= 0; --k) {
        s += static_cast<char>((v >> (8 * k)) & 0xFF);
    }
}

// The length counts the data alone, while the checksum covers the four type letters as well, hence
// the joined string.
void Morceau(std::string& png, const char* type, const std::string& donnees) {
    Ajouter32(png, static_cast<std::uint32_t>(donnees.size()));
    std::string corps = std::string(type, 4) + donnees;
    png += corps;
    Ajouter32(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(corps.data()),
                                                    static_cast<uInt>(corps.size()))));
}

} // namespace

std::string EncoderPng(const TToile& toile) {
    std::string brut;
    for (int y = 0; y < toile.Hauteur(); ++y) {
        // Each row starts with its filter number; 0 means the bytes are stored unfiltered.
        brut += '\0';
        for (int x = 0; x < toile.Largeur(); ++x) {
            const TCouleur c = toile.Lire(x, y);
            brut += static_cast<char>(c.R);
            brut += static_cast<char>(c.V);
            brut += static_cast<char>(c.B);
        }
    }
    uLongf taille = compressBound(static_cast<uLong>(brut.size()));
    std::vector<Bytef> comprime(taille);
    // On entry taille is the buffer's capacity, on return the compressed size, which is used below
    // to cut the data.
    if (compress2(comprime.data(), &taille, reinterpret_cast<const Bytef*>(brut.data()),
                  static_cast<uLong>(brut.size()), 9) != Z_OK) {
        throw std::runtime_error("compression PNG impossible");
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string entete;
    Ajouter32(entete, static_cast<std::uint32_t>(toile.Largeur()));
    Ajouter32(entete, static_cast<std::uint32_t>(toile.Hauteur()));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    entete += std::string("\x08\x02\x00\x00\x00", 5);
    Morceau(png, "IHDR", entete);
    Morceau(png, "IDAT", std::string(reinterpret_cast<const char*>(comprime.data()), taille));
    Morceau(png, "IEND", "");
    return png;
}

} // namespace zelvik::images
