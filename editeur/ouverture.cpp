/*
 * Keeps the levels as read, but after a read error puts empty ones in place of those the file
 * didn't reach.
 */
#include "editeur/ouverture.h"

namespace zelvik::editeur {

TNiveaux NiveauxMontres(const niveaux::TFichierOuvert& ouvert, std::uintmax_t taille) {
    TNiveaux niveaux = ouvert.Niveaux;
    if (!ouvert.ErreurLecture) {
        return niveaux;
    }
    // With 5 whole levels read, further bytes belong to a partial level 6: it is kept and emptying
    // starts at 7.
    const bool coupe = taille > TailleNiveau * static_cast<std::uintmax_t>(ouvert.NiveauxLus);
    const TNiveau vide = niveaux::NiveauVide();
    for (int i = ouvert.NiveauxLus + (coupe ? 2 : 1); i <= NbNiveaux; ++i) {
        niveaux[i] = vide;
    }
    return niveaux;
}

} // namespace zelvik::editeur
