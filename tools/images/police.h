#pragma once

#include "tools/images/toile.h"

#include <cstdint>
#include <string_view>

namespace zelvik::images {

// Our own 5 x 7 pixel font: letters with the French accents, digits and common punctuation.
// Each glyph pixel becomes a square of `echelle` pixels; glyphs are one unit apart.
inline constexpr int LargeurGlyphe = 5;
inline constexpr int HauteurGlyphe = 7;

// Width in pixels of a UTF-8 text at this scale.
int LargeurTexte(std::string_view texte, int echelle);

// Draws a UTF-8 text with its top left corner at (x, y). Characters the font lacks are drawn as
// blanks.
void DessinerTexte(TToile& toile, int x, int y, std::string_view texte, int echelle, TCouleur c);

// Calls `pixel(x, y)` for every lit unit of the text at scale 1, for effects such as outlines.
template <typename F>
void PourChaquePixelDuTexte(std::string_view texte, F pixel);

namespace detail {
// The rows of a glyph, top first, bit 4 the leftmost column; nullptr if the font lacks it.
const std::uint8_t* Glyphe(char32_t c);
char32_t Suivant(std::string_view texte, std::size_t& i);
} // namespace detail

template <typename F>
void PourChaquePixelDuTexte(std::string_view texte, F pixel) {
    int gauche = 0;
    for (std::size_t i = 0; i < texte.size();) {
        const char32_t c = detail::Suivant(texte, i);
        if (const std::uint8_t* lignes = detail::Glyphe(c)) {
            for (int y = 0; y < HauteurGlyphe; ++y) {
                for (int x = 0; x < LargeurGlyphe; ++x) {
                    if (lignes[y] & (0x10 >> x)) {
                        pixel(gauche + x, y);
                    }
                }
            }
        }
        gauche += LargeurGlyphe + 1;
    }
}

} // namespace zelvik::images
