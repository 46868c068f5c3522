/*
 * Translates key characters to and from the Touche, DemandeFeu and Abandon fields of the shared
 * Etat. A character's position in either string is its direction code, so both must keep the same
 * order: 'u' is at 2, as 'U' is.
 */
#include "tools/partie/touches.h"

#include "jeu/etat.h"

#include <string_view>

namespace zelvik::partie {

namespace {

// By direction code: alone, and with a space-bar press.
constexpr std::string_view Fleches = ".LURD";
constexpr std::string_view FlechesEtFeu = "Flurd";

} // namespace

bool EstToucheValide(char c) {
    return c != '\0' && (Fleches.find(c) != std::string_view::npos ||
                         FlechesEtFeu.find(c) != std::string_view::npos || c == ToucheAbandon);
}

void AppliquerTouche(char c) {
    if (c == ToucheAbandon) {
        Etat.Touche = DirAucune;
        Etat.Abandon = true;
        return;
    }
    const auto seule = Fleches.find(c);
    const auto avecFeu = FlechesEtFeu.find(c);
    const auto direction = seule != std::string_view::npos     ? seule
                           : avecFeu != std::string_view::npos ? avecFeu
                                                               : 0;
    Etat.Touche = static_cast<std::uint8_t>(direction);
    // Only ever set here: a plain arrow applied afterwards leaves a pending press in place.
    if (avecFeu != std::string_view::npos) {
        Etat.DemandeFeu = true;
    }
}

char ToucheLue() {
    if (Etat.Abandon) {
        return ToucheAbandon;
    }
    // A code beyond the table reads as no arrow.
    const std::size_t direction = Etat.Touche < Fleches.size() ? Etat.Touche : 0;
    return Etat.DemandeFeu ? FlechesEtFeu[direction] : Fleches[direction];
}

} // namespace zelvik::partie
