/*
 * Turns mouse gestures on cells into lists of cells that the edition applies with the current
 * piece. The brush applies them during the drag, under one stroke number taken at the press; the
 * two-cell tools wait for the release and the bucket acts on the press, each with a new number.
 * The pipette changes no cell, only the chosen piece. The free functions work out the rectangles,
 * lines and connected areas the tools need.
 */
#include "editeur/outils.h"

#include "editeur/document.h"
#include "editeur/edition.h"

#include <algorithm>
#include <cstdlib>

namespace zelvik::editeur {

// A null rectangle has its right edge one less than its left, so the loops don't run and the list
// is empty.
QList<QPoint> Outil::CasesApercu() const {
    const QRect zone = Apercu();
    QList<QPoint> cases;
    for (int x = zone.left(); x <= zone.right(); ++x) {
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            cases.append({x, y});
        }
    }
    return cases;
}

// Both corners belong to the result: (5, 2) and (3, 4) give columns 3 to 5 and rows 2 to 4, 3
// cells each way.
QRect RectangleEntre(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Bresenham's line, with one error term for both axes and dy kept negative so that every direction
// uses the same tests. From (0, 0) to (3, 1) it gives (0, 0), (1, 0), (2, 1), (3, 1).
QList<QPoint> CasesEntre(QPoint a, QPoint b) {
    QList<QPoint> cases;
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int pasX = a.x() < b.x() ? 1 : -1;
    const int pasY = a.y() < b.y() ? 1 : -1;
    int ecart = dx + dy;
    QPoint p = a;
    for (;;) {
        cases.append(p);
        if (p == b) {
            return cases;
        }
        // Taken once, before either step changes the error: both tests can then pass in one turn,
        // which makes a diagonal step.
        const int double_ = 2 * ecart;
        if (double_ >= dy) {
            ecart += dy;
            p.rx() += pasX;
        }
        if (double_ <= dx) {
            ecart += dx;
            p.ry() += pasY;
        }
    }
}

QList<QPoint> Region(const TNiveau& niveau, QPoint depart) {
    if (!EstStockee(depart.x(), depart.y())) {
        return {};
    }
    const TTypeCase kind = niveau.Plan(depart.x(), depart.y());
    std::array<bool, NbCasesStockees> vue{};
    QList<QPoint> region{depart};
    vue[static_cast<std::size_t>(IndiceCase(depart.x(), depart.y()))] = true;
    // The list is both the result and the queue: cells appended here are visited later by this
    // same loop.
    for (qsizetype k = 0; k < region.size(); ++k) {
        // A copy, because appending below may move the list's storage.
        const QPoint p = region[k];
        for (const QPoint pas : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + pas;
            if (!EstStockee(q.x(), q.y()) || niveau.Plan(q.x(), q.y()) != kind) {
                continue;
            }
            // Cells are marked when queued, not when visited, so one reached from two neighbours
            // is listed once.
            auto& deja = vue[static_cast<std::size_t>(IndiceCase(q.x(), q.y()))];
            if (!deja) {
                deja = true;
                region.append(q);
            }
        }
    }
    return region;
}

void Pinceau::Appuyer(Edition& edition, QPoint cellule, bool effacer) {
    actif_ = true;
    effacer_ = effacer;
    trait_ = edition.Document().NouveauTrait();
    derniere_ = cellule;
    edition.Appliquer({cellule}, effacer_, trait_, Nom());
}

void Pinceau::Deplacer(Edition& edition, QPoint cellule) {
    if (!actif_ || cellule == derniere_) {
        return;
    }
    QList<QPoint> cases = CasesEntre(derniere_, cellule);
    cases.removeFirst(); // painted by the step before
    derniere_ = cellule;
    edition.Appliquer(cases, effacer_, trait_, Nom());
}

void Pinceau::Relacher(Edition&, QPoint) {
    actif_ = false;
}

void OutilEntreDeuxCases::Appuyer(Edition&, QPoint cellule, bool effacer) {
    actif_ = true;
    effacer_ = effacer;
    debut_ = fin_ = cellule;
}

void OutilEntreDeuxCases::Deplacer(Edition&, QPoint cellule) {
    if (actif_) {
        fin_ = cellule;
    }
}

void OutilEntreDeuxCases::Relacher(Edition& edition, QPoint cellule) {
    if (!actif_) {
        return;
    }
    fin_ = cellule;
    // Read before actif_ is cleared, since an inactive tool previews no cells.
    const QList<QPoint> cases = CasesApercu();
    actif_ = false;
    if (!effacer_ && EstUnDepart(edition.Piece())) {
        edition.Appliquer({debut_}, false, edition.Document().NouveauTrait(), Nom());
        return;
    }
    edition.Appliquer(cases, effacer_, edition.Document().NouveauTrait(), Nom());
}

QRect OutilEntreDeuxCases::Apercu() const {
    if (!actif_) {
        return {};
    }
    return RectangleEntre(debut_, fin_);
}

void PotDePeinture::Appuyer(Edition& edition, QPoint cellule, bool effacer) {
    const TNiveau& niveau = edition.Document().Niveau(edition.Numero());
    // A start has a single position, so it goes to the clicked cell and not to the whole region.
    const bool depart = !effacer && EstUnDepart(edition.Piece());
    edition.Appliquer(depart ? QList<QPoint>{cellule} : Region(niveau, cellule), effacer,
                      edition.Document().NouveauTrait(), Nom());
}

void Pipette::Appuyer(Edition& edition, QPoint cellule, bool) {
    if (!EstStockee(cellule.x(), cellule.y())) {
        return;
    }
    const TPiece piece =
        PieceSous(edition.Document().Niveau(edition.Numero()), cellule.x(), cellule.y());
    if (piece.Sorte == TSortePiece::Case && piece.Kind >= NbTypesCase) {
        return; // a damaged cell's kind is nothing the palette can paint
    }
    edition.ChoisirPiece(piece);
}

} // namespace zelvik::editeur
