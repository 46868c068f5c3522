/*
 * Keeps the editor's current choices (level, piece, area) and signals a choice only when it
 * differs from the one held. A tool's stroke is worked out on a copy of the chosen level, which
 * then goes back to the document as one change.
 */
#include "editeur/edition.h"

#include "editeur/document.h"

namespace zelvik::editeur {

Edition::Edition(DocumentNiveaux& document, QObject* parent)
    : QObject(parent), document_(document) {
    connect(&document_, &DocumentNiveaux::NiveauMontre, this, &Edition::ChoisirNiveau);
}

void Edition::ChoisirNiveau(int numero) {
    if (numero < 1 || numero > NbNiveaux || numero == numero_) {
        return;
    }
    // Stored before the signal, so a slot that reads Numero() gets the new level.
    numero_ = numero;
    emit NiveauChoisi(numero);
}

void Edition::ChoisirPiece(const TPiece& piece) {
    if (piece == piece_) {
        return;
    }
    piece_ = piece;
    emit PieceChoisie(piece);
}

void Edition::ChoisirZone(const QRect& zone) {
    // Any invalid rectangle becomes the same null QRect, so going from one empty area to another
    // sends no signal.
    const QRect nouvelle = zone.isValid() ? zone : QRect();
    if (nouvelle == zone_) {
        return;
    }
    const QRect avant = zone_;
    zone_ = nouvelle;
    emit ZoneChoisie(avant, zone_);
}

void Edition::Appliquer(const QList<QPoint>& cases, bool effacer, int trait, const QString& outil) {
    TNiveau niveau = document_.Niveau(numero_);
    bool tropDeCadeaux = false;
    for (const QPoint& cellule : cases) {
        if (effacer) {
            Effacer(niveau, cellule.x(), cellule.y());
        } else if (Poser(niveau, piece_, cellule.x(), cellule.y()) == TPose::TropDeCadeaux) {
            tropDeCadeaux = true;
        }
    }
    const QString quoi = effacer ? QStringLiteral("effacer") : NomPiece(piece_).toLower();
    document_.Modifier(numero_, niveau, QStringLiteral("%1 (%2)").arg(outil, quoi), trait);
    if (tropDeCadeaux) {
        emit Message(QStringLiteral("Un niveau a au plus %1 cadeaux.").arg(MaxCadeaux));
    }
}

} // namespace zelvik::editeur
