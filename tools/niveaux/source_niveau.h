#pragma once

#include "jeu/niveaux.h"

#include <string>
#include <string_view>
#include <variant>

namespace zelvik::niveaux {

// The text form of one level, as the level sources are written and as a level file is printed
// back. One statement a line:
//
//   ; any comment            lines starting with ';' and blank lines are skipped
//   joueur X Y               the player's start cell (once)
//   ennemi X Y               the start cells of enemies 1 to 4, in order (four times)
//   cadeau X Y               the gift cells, in order (up to 20 times; a level being drawn
//                            may have none yet, which the checks report)
//   inutilise X Y            after the gifts: the next entries of the gift table, which the
//                            game never reads (those left out are zero bytes)
//   plan                     then 14 lines of 22 characters: rows -1 to 12, each from
//                            column -1 to 20, one character per cell kind (tools/plan_texte.h)
//
// X is the column (0..19 on screen), Y the row (0..11, growing downward). A record these cannot
// describe (more than 20 gifts, a cell kind above 14) is written instead as its 359 bytes in
// lower-case hexadecimal, up to 32 a line:
//
//   octets 0a0b...           the record's bytes, in order; no other statement in the level
struct TErreurSource {
    int Ligne = 0; // 1-based; 0 when the error is about the whole text
    std::string Texte;
};

std::variant<TNiveau, TErreurSource> LireSourceNiveau(std::string_view texte);

// The text form of a level; LireSourceNiveau gives back the same 359 bytes.
std::string EcrireSourceNiveau(const TNiveau& niveau, std::string_view commentaire = {});

} // namespace zelvik::niveaux
