/*
 * Wraps a text in French quotation marks for error messages.
 */
#include "tools/nombres.h"

namespace zelvik {

std::string Cite(std::string_view texte) {
    return "« " + std::string(texte) + " »";
}

} // namespace zelvik
