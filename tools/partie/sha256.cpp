/*
 * Computes SHA-256 digests of bytes in memory or of a whole file. Ajouter gathers input in the
 * 64-byte tampon_ and hands each full block to Bloc, which mixes it into h_; Terminer pads the
 * last block and reads the digest out of h_. Since Terminer does not restore h_ or longueur_, an
 * object serves for one digest, and the helpers at the end create a fresh one per call.
 */
#include "tools/partie/sha256.h"

#include <bit>
#include <fstream>

namespace zelvik::partie {

namespace {

constexpr std::array<std::uint32_t, 64> K = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<std::uint32_t, 8> Depart = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

} // namespace

TSha256::TSha256() : h_(Depart) {}

void TSha256::Bloc(const std::uint8_t* bloc) {
    std::array<std::uint32_t, 64> w{};
    for (std::size_t t = 0; t < 16; ++t) {
        // Words are big-endian: bytes 61 62 63 80 give 0x61626380. Widening to 32 bits unsigned
        // before the shift keeps a high first byte from overflowing a signed int.
        w[t] = std::uint32_t{bloc[4 * t]} << 24 | std::uint32_t{bloc[4 * t + 1]} << 16 |
               std::uint32_t{bloc[4 * t + 2]} << 8 | std::uint32_t{bloc[4 * t + 3]};
    }
    // Stretches the 16 words of the block to the 64 the rounds use; sums wrap modulo 2^32, as the
    // algorithm requires.
    for (std::size_t t = 16; t < 64; ++t) {
        const std::uint32_t s0 =
            std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 =
            std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    // A copy: h_ must keep its old value until the rounds are over, to be added to their result.
    auto [a, b, c, d, e, f, g, h] = h_;
    for (std::size_t t = 0; t < 64; ++t) {
        const std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const std::uint32_t ch = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + ch + K[t] + w[t];
        const std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        // Shifted from h down to a, so that each variable takes its neighbour's value before that
        // one is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + s0 + maj;
    }
    const std::array<std::uint32_t, 8> fin = {a, b, c, d, e, f, g, h};
    for (std::size_t k = 0; k < h_.size(); ++k) {
        h_[k] += fin[k];
    }
}

void TSha256::Ajouter(std::span<const std::byte> octets) {
    longueur_ += octets.size();
    for (const std::byte octet : octets) {
        tampon_[remplis_++] = static_cast<std::uint8_t>(octet);
        // Emptying a full block at once keeps remplis_ below 64 between calls, so Terminer has
        // room for its first padding byte.
        if (remplis_ == tampon_.size()) {
            Bloc(tampon_.data());
            remplis_ = 0;
        }
    }
}

TEmpreinte TSha256::Terminer() {
    // Taken before the padding, which also passes through Ajouter and would inflate longueur_.
    const std::uint64_t bits = longueur_ * 8;
    // A one bit, zeros up to the last 8 bytes of a block, then the length in bits.
    constexpr std::byte un{0x80};
    constexpr std::byte zero{0};
    Ajouter({&un, 1});
    // After 3 bytes, the one bit makes 4 and 52 zeros lead to 56. After 60 bytes, 3 zeros complete
    // the block, and 56 more follow in a new one.
    while (remplis_ != tampon_.size() - 8) {
        Ajouter({&zero, 1});
    }
    // Most significant byte first, written straight into the buffer; hence the explicit call to
    // Bloc below.
    for (int k = 7; k >= 0; --k) {
        tampon_[remplis_++] = static_cast<std::uint8_t>(bits >> (8 * k));
    }
    Bloc(tampon_.data());
    remplis_ = 0;
    TEmpreinte empreinte{};
    for (std::size_t k = 0; k < h_.size(); ++k) {
        for (std::size_t o = 0; o < 4; ++o) {
            empreinte[4 * k + o] = static_cast<std::uint8_t>(h_[k] >> (24 - 8 * o));
        }
    }
    return empreinte;
}

std::string EnHexadecimal(const TEmpreinte& empreinte) {
    constexpr std::string_view chiffres = "0123456789abcdef";
    std::string texte;
    texte.reserve(2 * empreinte.size());
    for (const std::uint8_t octet : empreinte) {
        texte += chiffres[octet >> 4];
        texte += chiffres[octet & 0xf];
    }
    return texte;
}

std::string Sha256Hex(std::span<const std::byte> octets) {
    TSha256 sha;
    sha.Ajouter(octets);
    return EnHexadecimal(sha.Terminer());
}

std::optional<std::string> Sha256Fichier(const std::filesystem::path& fichier,
                                         std::uintmax_t maxOctets) {
    std::error_code erreur;
    if (!std::filesystem::is_regular_file(fichier, erreur) ||
        std::filesystem::file_size(fichier, erreur) > maxOctets || erreur) {
        return std::nullopt;
    }
    std::ifstream flux(fichier, std::ios::binary);
    if (!flux) {
        return std::nullopt;
    }
    TSha256 sha;
    std::array<char, 65536> morceau{};
    while (flux) {
        flux.read(morceau.data(), morceau.size());
        // The last read usually comes up short and sets the fail bit, yet its gcount() bytes
        // belong to the file and must be hashed.
        sha.Ajouter(
            std::as_bytes(std::span(morceau.data(), static_cast<std::size_t>(flux.gcount()))));
    }
    // The loop also stops on a read error; only end of file proves that everything was read.
    if (!flux.eof()) {
        return std::nullopt;
    }
    return EnHexadecimal(sha.Terminer());
}

} // namespace zelvik::partie
