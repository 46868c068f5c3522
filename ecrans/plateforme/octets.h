#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zelvik::ecrans {

// Little-endian numbers in the headers of the asset files; the caller checks the bounds.
inline std::uint32_t Lire16(std::span<const std::byte> octets, std::size_t position) {
    return std::to_integer<std::uint32_t>(octets[position]) |
           std::to_integer<std::uint32_t>(octets[position + 1]) << 8;
}

inline std::uint32_t Lire32(std::span<const std::byte> octets, std::size_t position) {
    return Lire16(octets, position) | Lire16(octets, position + 2) << 16;
}

} // namespace zelvik::ecrans
