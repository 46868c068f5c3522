#include "editeur/outil_ligne.h"

#include "editeur/document.h"
#include "editeur/edition.h"

namespace zelvik::editeur {

void Ligne::Appuyer(Edition&, QPoint cellule, bool effacer) {
    actif_ = true;
    effacer_ = effacer;
    debut_ = fin_ = cellule;
}

void Ligne::Deplacer(Edition&, QPoint cellule) {
    if (actif_) {
        fin_ = cellule;
    }
}

void Ligne::Relacher(Edition& edition, QPoint cellule) {
    if (!actif_) {
        return;
    }
    fin_ = cellule;
    actif_ = false;
    // A start is in one cell: it goes where the line began, as the other fills put it.
    const bool depart = !effacer_ && EstUnDepart(edition.Piece());
    edition.Appliquer(depart ? QList<QPoint>{debut_} : CasesEntre(debut_, fin_), effacer_,
                      edition.Document().NouveauTrait(), Nom());
}

QRect Ligne::Apercu() const {
    if (!actif_) {
        return {};
    }
    return RectangleEntre(debut_, fin_);
}

QList<QPoint> Ligne::CasesApercu() const {
    return actif_ ? CasesEntre(debut_, fin_) : QList<QPoint>{};
}

} // namespace zelvik::editeur
