/*
 * Turns a drag into a new selected area or a move of the current one, depending on whether the
 * press falls inside that area. Moves only record the end cell, from which the preview is worked
 * out; the edition is changed on release.
 */
#include "editeur/outil_selection.h"

#include "editeur/edition.h"
#include "editeur/selection.h"

namespace zelvik::editeur {

void OutilSelection::Appuyer(Edition& edition, QPoint cellule, bool effacer) {
    if (effacer) {
        geste_ = TGeste::Aucun;
        edition.ChoisirZone({});
        return;
    }
    debut_ = fin_ = cellule;
    zone_ = edition.Zone();
    geste_ = zone_.contains(cellule) ? TGeste::Deplacer : TGeste::Tracer;
}

void OutilSelection::Deplacer(Edition&, QPoint cellule) {
    if (geste_ != TGeste::Aucun) {
        fin_ = cellule;
    }
}

void OutilSelection::Relacher(Edition& edition, QPoint cellule) {
    if (geste_ == TGeste::Aucun) {
        return;
    }
    fin_ = cellule;
    // The gesture is over before the edition changes, so a preview asked for meanwhile is empty.
    const TGeste geste = geste_;
    geste_ = TGeste::Aucun;
    if (geste == TGeste::Tracer) {
        edition.ChoisirZone(DansLaGrille(RectangleEntre(debut_, fin_)));
    } else {
        DeplacerZone(edition, fin_ - debut_);
    }
}

QRect OutilSelection::Apercu() const {
    switch (geste_) {
    case TGeste::Tracer:
        return DansLaGrille(RectangleEntre(debut_, fin_));
    case TGeste::Deplacer:
        // Pressed at (4, 5) with the mouse now at (6, 4), the area shows shifted by (2, -1).
        return DansLaGrille(zone_.translated(fin_ - debut_));
    case TGeste::Aucun:
        break;
    }
    return {};
}

} // namespace zelvik::editeur
