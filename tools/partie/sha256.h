#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace zelvik::partie {

using TEmpreinte = std::array<std::uint8_t, 32>;

// The SHA-256 digest of some bytes, fed in as many pieces as wanted.
class TSha256 {
  public:
    TSha256();
    void Ajouter(std::span<const std::byte> octets);
    TEmpreinte Terminer();

  private:
    void Bloc(const std::uint8_t* bloc);

    std::array<std::uint32_t, 8> h_;
    std::array<std::uint8_t, 64> tampon_{};
    std::size_t remplis_ = 0;
    std::uint64_t longueur_ = 0; // bytes fed so far
};

// The 64 lower-case hexadecimal digits of a digest.
std::string EnHexadecimal(const TEmpreinte& empreinte);
std::string Sha256Hex(std::span<const std::byte> octets);
// The digest of a file's bytes, or nothing when it cannot be read whole. Only a regular file of
// at most `maxOctets` is read: a record may name any file, and a level file is a few kilobytes.
inline constexpr std::uintmax_t MaxOctetsEmpreinte = 64 * 1024 * 1024;
std::optional<std::string> Sha256Fichier(const std::filesystem::path& fichier,
                                         std::uintmax_t maxOctets = MaxOctetsEmpreinte);

} // namespace zelvik::partie
