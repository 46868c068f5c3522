#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace zelvik {

// A fixed table that keeps the game's own index range (1..18 for levels, 1..20 for gifts,
// 1..4 for enemies, ...). The storage is a plain std::array, so a table of bytes stays bytes.
template <typename T, int Premier, int Dernier>
struct TTableau {
    static_assert(Dernier >= Premier);
    static constexpr int Min = Premier;
    static constexpr int Max = Dernier;
    static constexpr std::size_t Taille = Dernier - Premier + 1;

    std::array<T, Taille> Valeurs{};

    constexpr T& operator[](int i) {
        assert(i >= Premier && i <= Dernier);
        return Valeurs[static_cast<std::size_t>(i - Premier)];
    }
    constexpr const T& operator[](int i) const {
        assert(i >= Premier && i <= Dernier);
        return Valeurs[static_cast<std::size_t>(i - Premier)];
    }
    friend constexpr bool operator==(const TTableau&, const TTableau&) = default;
};

} // namespace zelvik
