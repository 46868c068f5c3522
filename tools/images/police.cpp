/*
 * Turns UTF-8 text into lit units of a small bitmap font, for measuring or drawing. Suivant
 * decodes one character at a time and Glyphe finds its rows in a table built from the drawings
 * below on first use. The template PourChaquePixelDuTexte joins the two and hands each lit unit to
 * its caller; DessinerTexte makes a square of it. LargeurTexte needs only the decoding, and its
 * result agrees with the drawing as long as both advance by the same step per character.
 */
#include "tools/images/police.h"

#include <array>
#include <cstdint>
#include <map>

namespace zelvik::images {

namespace {

// The readable source form of a glyph; Glyphes packs it into bits.
struct TDessinGlyphe {
    char32_t Code;
    // Top row first. Each string must have at least LargeurGlyphe characters, since they are read
    // by index without a length test. Only a capital X is lit.
    std::array<const char*, HauteurGlyphe> Lignes;
};

// clang-format off
constexpr TDessinGlyphe Dessins[] = {
    {U'A', {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
    {U'B', {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."}},
    {U'C', {".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."}},
    {U'D', {"XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."}},
    {U'E', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
    {U'F', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."}},
    {U'G', {".XXX.", "X...X", "X....", "X.XXX", "X...X", "X...X", ".XXXX"}},
    {U'H', {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
    {U'I', {".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
    {U'J', {"..XXX", "...X.", "...X.", "...X.", "...X.", "X..X.", ".XX.."}},
    {U'K', {"X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"}},
    {U'L', {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"}},
    {U'M', {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}},
    {U'N', {"X...X", "X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X"}},
    {U'O', {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
    {U'P', {"XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."}},
    {U'Q', {".XXX.", "X...X", "X...X", "X...X", "X.X.X", "X..X.", ".XX.X"}},
    {U'R', {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
    {U'S', {".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."}},
    {U'T', {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}},
    {U'U', {"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
    {U'V', {"X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."}},
    {U'W', {"X...X", "X...X", "X...X", "X.X.X", "X.X.X", "X.X.X", ".X.X."}},
    {U'X', {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"}},
    {U'Y', {"X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."}},
    {U'Z', {"XXXXX", "....X", "...X.", "..X..", ".X...", "X....", "XXXXX"}},
    {U'É', {"..XX.", "XXXXX", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
    {U'a', {".....", ".....", ".XXX.", "....X", ".XXXX", "X...X", ".XXXX"}},
    {U'b', {"X....", "X....", "XXXX.", "X...X", "X...X", "X...X", "XXXX."}},
    {U'c', {".....", ".....", ".XXX.", "X....", "X....", "X...X", ".XXX."}},
    {U'd', {"....X", "....X", ".XXXX", "X...X", "X...X", "X...X", ".XXXX"}},
    {U'e', {".....", ".....", ".XXX.", "X...X", "XXXXX", "X....", ".XXX."}},
    {U'f', {"..XX.", ".X..X", ".X...", "XXX..", ".X...", ".X...", ".X..."}},
    {U'g', {".....", ".XXXX", "X...X", "X...X", ".XXXX", "....X", ".XXX."}},
    {U'h', {"X....", "X....", "X.XX.", "XX..X", "X...X", "X...X", "X...X"}},
    {U'i', {"..X..", ".....", ".XX..", "..X..", "..X..", "..X..", ".XXX."}},
    {U'j', {"...X.", ".....", "..XX.", "...X.", "...X.", "X..X.", ".XX.."}},
    {U'k', {"X....", "X....", "X..X.", "X.X..", "XX...", "X.X..", "X..X."}},
    {U'l', {".XX..", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
    {U'm', {".....", ".....", "XX.X.", "X.X.X", "X.X.X", "X...X", "X...X"}},
    {U'n', {".....", ".....", "X.XX.", "XX..X", "X...X", "X...X", "X...X"}},
    {U'o', {".....", ".....", ".XXX.", "X...X", "X...X", "X...X", ".XXX."}},
    {U'p', {".....", "XXXX.", "X...X", "X...X", "XXXX.", "X....", "X...."}},
    {U'q', {".....", ".XXXX", "X...X", "X...X", ".XXXX", "....X", "....X"}},
    {U'r', {".....", ".....", "X.XX.", "XX..X", "X....", "X....", "X...."}},
    {U's', {".....", ".....", ".XXXX", "X....", ".XXX.", "....X", "XXXX."}},
    {U't', {".X...", ".X...", "XXX..", ".X...", ".X...", ".X..X", "..XX."}},
    {U'u', {".....", ".....", "X...X", "X...X", "X...X", "X..XX", ".XX.X"}},
    {U'v', {".....", ".....", "X...X", "X...X", "X...X", ".X.X.", "..X.."}},
    {U'w', {".....", ".....", "X...X", "X...X", "X.X.X", "X.X.X", ".X.X."}},
    {U'x', {".....", ".....", "X...X", ".X.X.", "..X..", ".X.X.", "X...X"}},
    {U'y', {".....", ".....", "X...X", "X...X", ".XXXX", "....X", ".XXX."}},
    {U'z', {".....", ".....", "XXXXX", "...X.", "..X..", ".X...", "XXXXX"}},
    {U'é', {"...X.", "..X..", ".XXX.", "X...X", "XXXXX", "X....", ".XXX."}},
    {U'è', {".X...", "..X..", ".XXX.", "X...X", "XXXXX", "X....", ".XXX."}},
    {U'ê', {"..X..", ".X.X.", ".XXX.", "X...X", "XXXXX", "X....", ".XXX."}},
    {U'à', {".X...", "..X..", ".XXX.", "....X", ".XXXX", "X...X", ".XXXX"}},
    {U'â', {"..X..", ".X.X.", ".XXX.", "....X", ".XXXX", "X...X", ".XXXX"}},
    {U'ç', {".....", ".XXX.", "X....", "X....", "X...X", ".XXX.", "..X.."}},
    {U'ô', {"..X..", ".X.X.", ".XXX.", "X...X", "X...X", "X...X", ".XXX."}},
    {U'û', {"..X..", ".X.X.", "X...X", "X...X", "X...X", "X..XX", ".XX.X"}},
    {U'î', {"..X..", ".X.X.", ".XX..", "..X..", "..X..", "..X..", ".XXX."}},
    {U'0', {".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."}},
    {U'1', {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
    {U'2', {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"}},
    {U'3', {"XXXXX", "...X.", "..X..", "...X.", "....X", "X...X", ".XXX."}},
    {U'4', {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."}},
    {U'5', {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."}},
    {U'6', {"..XX.", ".X...", "X....", "XXXX.", "X...X", "X...X", ".XXX."}},
    {U'7', {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."}},
    {U'8', {".XXX.", "X...X", "X...X", ".XXX.", "X...X", "X...X", ".XXX."}},
    {U'9', {".XXX.", "X...X", "X...X", ".XXXX", "....X", "...X.", ".XX.."}},
    {U'.', {".....", ".....", ".....", ".....", ".....", ".XX..", ".XX.."}},
    {U',', {".....", ".....", ".....", ".....", ".XX..", "..X..", ".X..."}},
    {U':', {".....", ".XX..", ".XX..", ".....", ".XX..", ".XX..", "....."}},
    {U';', {".....", ".XX..", ".XX..", ".....", ".XX..", "..X..", ".X..."}},
    {U'!', {"..X..", "..X..", "..X..", "..X..", "..X..", ".....", "..X.."}},
    {U'?', {".XXX.", "X...X", "....X", "...X.", "..X..", ".....", "..X.."}},
    {U'\'', {"..X..", "..X..", ".X...", ".....", ".....", ".....", "....."}},
    {U'-', {".....", ".....", ".....", "XXXXX", ".....", ".....", "....."}},
    {U'(', {"...X.", "..X..", ".X...", ".X...", ".X...", "..X..", "...X."}},
    {U')', {".X...", "..X..", "...X.", "...X.", "...X.", "..X..", ".X..."}},
    {U'/', {".....", "....X", "...X.", "..X..", ".X...", "X....", "....."}},
    {U'©', {".XXX.", "X...X", "X.XXX", "X.X.X", "X.XXX", "X...X", ".XXX."}},
};
// clang-format on

using TGlyphe = std::array<std::uint8_t, HauteurGlyphe>;

// Gives the packed table, one byte per row. It is built by the first call and never changed
// afterwards, so the pointers that Glyphe takes into it stay valid while the program runs.
const std::map<char32_t, TGlyphe>& Glyphes() {
    static const auto glyphes = [] {
        std::map<char32_t, TGlyphe> table;
        for (const auto& dessin : Dessins) {
            TGlyphe g{};
            for (int y = 0; y < HauteurGlyphe; ++y) {
                for (int x = 0; x < LargeurGlyphe; ++x) {
                    // Column 0 goes to bit 4 and column 4 to bit 0, the order
                    // PourChaquePixelDuTexte tests. The row "X..X." gives 0x10 | 0x02 = 0x12.
                    if (dessin.Lignes[static_cast<std::size_t>(y)][x] == 'X') {
                        g[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x10 >> x);
                    }
                }
            }
            // If a character were drawn twice in Dessins, the later drawing would silently replace
            // the earlier.
            table[dessin.Code] = g;
        }
        // The space has no drawing, but counts as a known character with nothing lit, so Glyphe
        // does not answer nullptr for it.
        table[U' '] = TGlyphe{};
        return table;
    }();
    return glyphes;
}

} // namespace

namespace detail {

// The result points to HauteurGlyphe bytes owned by the table; the caller must not free it.
const std::uint8_t* Glyphe(char32_t c) {
    const auto& glyphes = Glyphes();
    const auto it = glyphes.find(c);
    return it == glyphes.end() ? nullptr : it->second.data();
}

// Decodes the character at i and moves i past it. It advances by at least one byte even on bad
// input, so loops over a text end. After a sequence cut short, i can lie beyond the end of the
// text, so callers must test i < size rather than equality.
char32_t Suivant(std::string_view texte, std::size_t& i) {
    // Reads a zero past the end, so a sequence cut short is decoded with zero bits instead of
    // reading outside the text. A lone 0xC3 at the end gives U+00C0, which the font lacks and
    // which is left blank.
    const auto octet = [&](std::size_t k) {
        return k < texte.size() ? static_cast<std::uint8_t>(texte[k]) : std::uint8_t{0};
    };
    const std::uint8_t premier = octet(i);
    // A plain ASCII byte is its own code point.
    if (premier < 0x80) {
        i += 1;
        return premier;
    }
    // Two bytes: five bits from the first and six from the second. For é, 0xC3 0xA9 gives 3 << 6 |
    // 0x29 = 0xE9.
    if ((premier & 0xE0) == 0xC0) {
        const char32_t c = (premier & 0x1Fu) << 6 | (octet(i + 1) & 0x3Fu);
        i += 2;
        return c;
    }
    // Three bytes: four, six and six bits. The euro sign, 0xE2 0x82 0xAC, gives 0x20AC.
    if ((premier & 0xF0) == 0xE0) {
        const char32_t c =
            (premier & 0x0Fu) << 12 | (octet(i + 1) & 0x3Fu) << 6 | (octet(i + 2) & 0x3Fu);
        i += 3;
        return c;
    }
    // A stray continuation byte or the start of a four-byte sequence. Only this byte is skipped,
    // so a well-formed four-byte character comes out as four question marks.
    i += 1;
    return U'?';
}

} // namespace detail

// Counts characters, not bytes, so an accented letter weighs the same as a plain one. Characters
// the font lacks count too, since the drawing leaves their space blank.
int LargeurTexte(std::string_view texte, int echelle) {
    int n = 0;
    // Suivant moves i, while the loop header counts the characters.
    for (std::size_t i = 0; i < texte.size(); ++n) {
        detail::Suivant(texte, i);
    }
    // Each character takes five units and a gap of one, less the gap after the last: "Niveau" is 6
    // * 6 - 1 = 35 units wide. An empty text is handled apart, as the formula would give -1 unit.
    return n == 0 ? 0 : (n * (LargeurGlyphe + 1) - 1) * echelle;
}

// Paints only the lit units, so whatever lies behind the text stays visible between them.
void DessinerTexte(TToile& toile, int x, int y, std::string_view texte, int echelle, TCouleur c) {
    // Units are counted from the text's top left corner. At scale 3, unit (6, 2), in the second
    // character's first column, lands 18 pixels right of x and 6 below y.
    PourChaquePixelDuTexte(texte, [&](int px, int py) {
        toile.Rectangle(x + px * echelle, y + py * echelle, echelle, echelle, c);
    });
}

} // namespace zelvik::images
