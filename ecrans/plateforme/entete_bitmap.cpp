#include "ecrans/plateforme/entete_bitmap.h"

#include "ecrans/plateforme/octets.h"

#include <cstdint>

namespace zelvik::ecrans {

namespace {

constexpr std::uint64_t TailleEnteteFichier = 14;
constexpr std::uint64_t TailleEnteteInfo = 40; // the smallest header a Windows bitmap has
constexpr std::uint64_t TailleMasques = 12;    // three colour masks after a 40-byte header

enum : std::uint32_t {
    SansCompression = 0,
    Rle8 = 1,
    Rle4 = 2,
    Masques = 3,
};

bool CompressionPermise(std::uint32_t compression, std::uint32_t bits) {
    switch (compression) {
    case SansCompression:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case Rle8:
        return bits == 8;
    case Rle4:
        return bits == 4;
    case Masques:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

} // namespace

bool EnteteBitmapCoherente(std::span<const std::byte> octets, int largeur, int hauteur) {
    const std::uint64_t taille = octets.size();
    if (taille < TailleEnteteFichier + TailleEnteteInfo || octets[0] != std::byte{'B'} ||
        octets[1] != std::byte{'M'}) {
        return false;
    }
    const std::uint64_t debutPixels = Lire32(octets, 10);
    const std::uint64_t tailleEntete = Lire32(octets, 14);
    const auto largeurLue = static_cast<std::int32_t>(Lire32(octets, 18));
    const auto hauteurLue = static_cast<std::int32_t>(Lire32(octets, 22));
    const std::uint32_t plans = Lire16(octets, 26);
    const std::uint32_t bits = Lire16(octets, 28);
    const std::uint32_t compression = Lire32(octets, 30);
    const std::uint64_t taillePixelsDeclaree = Lire32(octets, 34);
    const std::uint64_t couleursDeclarees = Lire32(octets, 46);

    // A top-down picture gives its height as a negative number.
    if (largeurLue != largeur || (hauteurLue != hauteur && hauteurLue != -hauteur) || plans != 1 ||
        tailleEntete < TailleEnteteInfo || !CompressionPermise(compression, bits)) {
        return false;
    }

    const std::uint64_t couleursMax = bits <= 8 ? std::uint64_t{1} << bits : 0;
    if (bits <= 8 && couleursDeclarees > couleursMax) {
        return false;
    }
    const std::uint64_t couleurs =
        couleursDeclarees != 0 ? couleursDeclarees : couleursMax; // a full palette when unsaid
    const std::uint64_t masques =
        compression == Masques && tailleEntete == TailleEnteteInfo ? TailleMasques : 0;
    if (debutPixels < TailleEnteteFichier + tailleEntete + masques + 4 * couleurs ||
        debutPixels > taille) {
        return false;
    }

    // Rows are padded to whole 32-bit words; a compressed picture says how long its data is.
    const std::uint64_t octetsLigne = (static_cast<std::uint64_t>(largeur) * bits + 31) / 32 * 4;
    const std::uint64_t taillePixels = octetsLigne * static_cast<std::uint64_t>(hauteur);
    if (compression == Rle8 || compression == Rle4) {
        return taillePixelsDeclaree != 0 && debutPixels + taillePixelsDeclaree <= taille;
    }
    if (taillePixelsDeclaree != 0 && taillePixelsDeclaree != taillePixels) {
        return false; // the depth does not fit the data that the header itself announces
    }
    return debutPixels + taillePixels <= taille;
}

} // namespace zelvik::ecrans
