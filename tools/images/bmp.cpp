/*
 * Converts between a TToile and the bytes of an uncompressed BMP file held in a string. Writing
 * goes through Encoder, which gathers the colours into a palette, lays down the headers and then
 * the rows, at 4 or 8 bits a pixel. Reading starts with LireEnteteBmp, which checks the headers,
 * and DecoderBmp then handles 4, 8 or 24 bits. The format fixes the layout on both sides:
 * little-endian numbers, blue first in each colour, and rows padded to four bytes. Writing throws
 * when there are too many colours, while reading returns none for a file it does not accept.
 */
#include "tools/images/bmp.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

namespace zelvik::images {

namespace {

constexpr std::uint32_t TailleEnteteFichier = 14;
constexpr std::uint32_t TailleEnteteInfo = 40;
constexpr std::int32_t PixelsParMetre = 2835; // 72 dots per inch

// Low byte first, whatever the byte order of the machine.
void Ajouter16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

void Ajouter32(std::string& s, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) {
        s += static_cast<char>((v >> (8 * k)) & 0xFF);
    }
}

// The casts to unsigned bytes matter: a plain char may be signed, and a byte such as 0xFF would
// then spread ones over the upper bits. The caller must make sure that i + 1 lies within the
// string.
std::uint32_t Lire16(const std::string& s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]) | static_cast<std::uint8_t>(s[i + 1]) << 8;
}

std::uint32_t Lire32(const std::string& s, std::size_t i) {
    return Lire16(s, i) | Lire16(s, i + 2) << 16;
}

// Transparent always takes entry 0, the other colours follow in the set's sorted order, and the
// end is filled up with Transparent. The same picture therefore always gives the same palette.
std::vector<TCouleur> Palette(const TToile& toile, std::size_t taille) {
    std::set<TCouleur> couleurs;
    for (int y = 0; y < toile.Hauteur(); ++y) {
        for (int x = 0; x < toile.Largeur(); ++x) {
            couleurs.insert(toile.Lire(x, y));
        }
    }
    // Removed so that it is not listed twice, then counted again by the + 1, even when the picture
    // does not use it. A 16-entry palette thus holds at most 15 other colours.
    couleurs.erase(Transparent);
    if (couleurs.size() + 1 > taille) {
        throw std::runtime_error("image de " + std::to_string(couleurs.size() + 1) +
                                 " couleurs pour une palette de " + std::to_string(taille));
    }
    std::vector<TCouleur> palette{Transparent};
    palette.insert(palette.end(), couleurs.begin(), couleurs.end());
    palette.resize(taille, Transparent);
    return palette;
}

std::string Encoder(const TToile& toile, int bits) {
    const std::size_t taillePalette = std::size_t{1} << bits;
    const auto palette = Palette(toile, taillePalette);
    std::map<TCouleur, std::uint8_t> indices;
    // Runs backwards so that the lowest index wins for a repeated colour. With three colours in a
    // 16-entry palette, entries 4 to 15 are Transparent too; going forwards, transparent pixels
    // would end up as 15 instead of 0.
    for (std::size_t i = palette.size(); i-- > 0;) {
        indices[palette[i]] = static_cast<std::uint8_t>(i);
    }
    // Rounds the row up to whole 32-bit words. Nine pixels at 4 bits are 36 bits: (36 + 31) / 32 =
    // 2 words, so 8 bytes.
    const std::uint32_t octetsLigne = ((toile.Largeur() * bits + 31) / 32) * 4;
    const std::uint32_t taillePixels = octetsLigne * toile.Hauteur();
    // The pixels follow the two headers and the palette: 14 + 40 + 4 × 16 = 118 at 4 bits, 1078 at
    // 8 bits.
    const std::uint32_t debut =
        TailleEnteteFichier + TailleEnteteInfo + 4 * static_cast<std::uint32_t>(taillePalette);

    // The fields below must keep this order and width, since LireEnteteBmp reads them back at
    // fixed offsets: the start of the pixels at 10, the width at 18, the bits at 28, the palette
    // size at 46.
    std::string s = "BM";
    Ajouter32(s, debut + taillePixels);
    Ajouter32(s, 0);
    Ajouter32(s, debut);
    Ajouter32(s, TailleEnteteInfo);
    Ajouter32(s, static_cast<std::uint32_t>(toile.Largeur()));
    Ajouter32(s, static_cast<std::uint32_t>(toile.Hauteur()));
    Ajouter16(s, 1);
    Ajouter16(s, static_cast<std::uint16_t>(bits));
    Ajouter32(s, 0);
    Ajouter32(s, taillePixels);
    Ajouter32(s, PixelsParMetre);
    Ajouter32(s, PixelsParMetre);
    Ajouter32(s, static_cast<std::uint32_t>(taillePalette));
    Ajouter32(s, 0);
    for (const TCouleur c : palette) {
        s += static_cast<char>(c.B);
        s += static_cast<char>(c.V);
        s += static_cast<char>(c.R);
        s += '\0';
    }
    // A positive height in the header means that the bottom row comes first.
    for (int y = toile.Hauteur() - 1; y >= 0; --y) {
        std::string ligne(octetsLigne, '\0');
        for (int x = 0; x < toile.Largeur(); ++x) {
            const std::uint8_t i = indices.at(toile.Lire(x, y));
            if (bits == 8) {
                ligne[static_cast<std::size_t>(x)] = static_cast<char>(i);
            } else {
                auto& octet = ligne[static_cast<std::size_t>(x / 2)];
                // Two pixels share a byte, the left one in the high half. Indices 3 and 10 give
                // 0x3A. The row starts out as zeros, so combining with OR is enough and the
                // padding stays zero.
                octet = static_cast<char>(octet | (x % 2 == 0 ? i << 4 : i));
            }
        }
        s += ligne;
    }
    return s;
}

} // namespace

std::string EncoderBmp8(const TToile& toile) {
    return Encoder(toile, 8);
}

std::string EncoderBmp4(const TToile& toile) {
    return Encoder(toile, 4);
}

std::optional<TEnteteBmp> LireEnteteBmp(const std::string& octets) {
    // 54 bytes cover every offset read below, so the reads need no check of their own.
    if (octets.size() < TailleEnteteFichier + TailleEnteteInfo || octets.compare(0, 2, "BM") != 0) {
        return std::nullopt;
    }
    TEnteteBmp e;
    e.DebutPixels = Lire32(octets, 10);
    e.TailleEntete = Lire32(octets, 14);
    e.Largeur = static_cast<std::int32_t>(Lire32(octets, 18));
    // Signed because a negative height is how the format marks rows stored from top to bottom.
    e.Hauteur = static_cast<std::int32_t>(Lire32(octets, 22));
    e.BitsParPixel = static_cast<std::uint16_t>(Lire16(octets, 28));
    e.Compression = Lire32(octets, 30);
    e.CouleursPalette = Lire32(octets, 46);
    // Longer info headers are accepted, as their first 40 bytes hold the same fields. The 4096
    // limit keeps the size computations in DecoderBmp small.
    if (e.TailleEntete < TailleEnteteInfo || e.Largeur <= 0 || e.Hauteur == 0 || e.Largeur > 4096 ||
        std::abs(e.Hauteur) > 4096) {
        return std::nullopt;
    }
    return e;
}

std::optional<TToile> DecoderBmp(const std::string& octets) {
    const auto e = LireEnteteBmp(octets);
    if (!e || e->Compression != 0 ||
        (e->BitsParPixel != 4 && e->BitsParPixel != 8 && e->BitsParPixel != 24)) {
        return std::nullopt;
    }
    const int largeur = e->Largeur;
    const int hauteur = std::abs(e->Hauteur);
    const std::size_t octetsLigne = ((largeur * e->BitsParPixel + 31) / 32) * 4;
    // Checked once for the whole picture, so the loops below can index the pixel bytes directly.
    if (e->DebutPixels + octetsLigne * hauteur > octets.size()) {
        return std::nullopt;
    }
    std::vector<TCouleur> palette;
    if (e->BitsParPixel <= 8) {
        // A count of 0 in the header stands for the full palette: 16 entries at 4 bits, 256 at 8.
        const std::size_t n = e->CouleursPalette ? e->CouleursPalette : 1u << e->BitsParPixel;
        const std::size_t debut = TailleEnteteFichier + e->TailleEntete;
        // The palette must end before the pixels begin, which also keeps it inside the file, since
        // the pixel area has already been checked.
        if (n > 256 || debut + 4 * n > e->DebutPixels) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t p = debut + 4 * i;
            palette.push_back({static_cast<std::uint8_t>(octets[p + 2]),
                               static_cast<std::uint8_t>(octets[p + 1]),
                               static_cast<std::uint8_t>(octets[p])});
        }
    }
    TToile toile(largeur, hauteur);
    for (int ligne = 0; ligne < hauteur; ++ligne) {
        // Row 0 of the file is the bottom of the picture for a positive height and the top for a
        // negative one.
        const int y = e->Hauteur > 0 ? hauteur - 1 - ligne : ligne;
        const std::size_t p = e->DebutPixels + octetsLigne * static_cast<std::size_t>(ligne);
        for (int x = 0; x < largeur; ++x) {
            if (e->BitsParPixel == 24) {
                const std::size_t q = p + 3 * static_cast<std::size_t>(x);
                toile.Point(x, y,
                            {static_cast<std::uint8_t>(octets[q + 2]),
                             static_cast<std::uint8_t>(octets[q + 1]),
                             static_cast<std::uint8_t>(octets[q])});
                continue;
            }
            std::uint8_t i =
                static_cast<std::uint8_t>(octets[p + (e->BitsParPixel == 8 ? x : x / 2)]);
            if (e->BitsParPixel == 4) {
                i = x % 2 == 0 ? i >> 4 : i & 0x0F;
            }
            // A file may declare fewer colours than its bits can number. With 10 entries at 4
            // bits, index 12 is possible, and the whole picture is then refused.
            if (i >= palette.size()) {
                return std::nullopt;
            }
            toile.Point(x, y, palette[i]);
        }
    }
    return toile;
}

} // namespace zelvik::images
