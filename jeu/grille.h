#pragma once

#include <array>
#include <cstdint>

namespace zelvik {

// A cell kind; also the index of its picture. Valid values are 0..14.
enum TTypeCase : std::uint8_t {
    tcMur,
    tcFenetre,
    tcTourelle,
    tcVide,
    tcEchelle,
    tcCorde,
    tcEscaGD,
    tcEscaDG,
    tcBeton,
    tcPlanDEau,
    tcBarreSus,
    tcPorteFer,
    tcBoutCord,
    tcBoutEch,
    tcCordeSus,
};

inline constexpr int NbTypesCase = 15;

using TProprietes = std::array<bool, NbTypesCase>;

// clang-format off
//                                            Mur Fen Tou Vid Ech Cor EGD EDG Bet Eau Bar Por BCo BEc CSu
inline constexpr TProprietes CasesBloquantes = {1,  1,  1,  0,  0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0};
inline constexpr TProprietes CasesRetenantes = {0,  0,  1,  0,  1,  1,  1,  1,  0,  1,  1,  0,  1,  1,  1};
inline constexpr TProprietes CasesPorteuses  = {1,  1,  0,  0,  0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0};
inline constexpr TProprietes CasesMontantes  = {0,  0,  0,  1,  1,  1,  0,  0,  0,  1,  1,  0,  1,  1,  1};
inline constexpr TProprietes CasesBrulables  = {1,  1,  1,  0,  1,  1,  1,  1,  1,  0,  1,  0,  1,  1,  1};
// clang-format on

// The grid: columns -1..20, rows -1..12, stored column by column. Columns 0..19 and rows 0..11
// are the visible area; the rest is the ring, stored and read but never drawn.
inline constexpr int ColonneMin = -1;
inline constexpr int ColonneMax = 20;
inline constexpr int LigneMin = -1;
inline constexpr int LigneMax = 12;
inline constexpr int NbLignesStockees = LigneMax - LigneMin + 1;                         // 14
inline constexpr int NbCasesStockees = (ColonneMax - ColonneMin + 1) * NbLignesStockees; // 308
inline constexpr int NbColonnesVisibles = 20;
inline constexpr int NbLignesVisibles = 12;
inline constexpr int TailleCase = 40;

constexpr bool EstVisible(int x, int y) {
    return x >= 0 && x < NbColonnesVisibles && y >= 0 && y < NbLignesVisibles;
}

constexpr bool EstStockee(int x, int y) {
    return x >= ColonneMin && x <= ColonneMax && y >= LigneMin && y <= LigneMax;
}

// Byte number of cell (x, y) in the stored grid.
constexpr int IndiceCase(int x, int y) {
    return NbLignesStockees * (x + 1) + (y + 1);
}

// Top-left pixel of a cell on the level picture.
constexpr int PixelColonne(int x) {
    return TailleCase * x;
}
constexpr int PixelLigne(int y) {
    return TailleCase * y;
}

// A figure that the level lets into the ring reads one cell further, outside the stored grid.
// Such cells read as HorsGrille: for the cell kinds a wall, which blocks every step and carries,
// so no figure can ever go past the ring and no read or write leaves the storage.
template <typename T, T HorsGrille>
struct TGrille {
    std::array<T, NbCasesStockees> Octets{};

    constexpr T operator()(int x, int y) const {
        return EstStockee(x, y) ? Octets[static_cast<std::size_t>(IndiceCase(x, y))] : HorsGrille;
    }
    // Cells outside the stored grid do not exist: writing there changes nothing.
    constexpr void Ecrire(int x, int y, T valeur) {
        if (EstStockee(x, y)) {
            Octets[static_cast<std::size_t>(IndiceCase(x, y))] = valeur;
        }
    }
    friend constexpr bool operator==(const TGrille&, const TGrille&) = default;
};

using TGrilleCases = TGrille<TTypeCase, tcMur>;
using TGrilleFeux = TGrille<bool, false>;

static_assert(sizeof(TGrilleCases) == 308);
static_assert(sizeof(TGrilleFeux) == 308);

} // namespace zelvik
