#pragma once

#include "editeur/pieces.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

namespace zelvik::editeur {

class DocumentNiveaux;

// What the tools work on: the document, the level being edited and the piece chosen in the
// palette. A tool names the cells; the palette's rules decide what happens to them.
class Edition : public QObject {
    Q_OBJECT

  public:
    explicit Edition(DocumentNiveaux& document, QObject* parent = nullptr);

    DocumentNiveaux& Document() { return document_; }
    const DocumentNiveaux& Document() const { return document_; }
    int Numero() const { return numero_; }
    void ChoisirNiveau(int numero);
    const TPiece& Piece() const { return piece_; }
    void ChoisirPiece(const TPiece& piece);

    // Puts the chosen piece into each cell, or clears each cell, as one change of the level;
    // changes of one stroke number make one undo step. A 21st gift is refused with a message.
    void Appliquer(const QList<QPoint>& cases, bool effacer, int trait, const QString& outil);

    // The area selected for copying, moving or clearing, in the stored grid; empty when none.
    // It stays when another level is chosen, to paste at the same place there.
    const QRect& Zone() const { return zone_; }
    void ChoisirZone(const QRect& zone);

  signals:
    void NiveauChoisi(int numero);
    void PieceChoisie(const zelvik::editeur::TPiece& piece);
    void ZoneChoisie(const QRect& avant, const QRect& apres);
    // A word for the status bar: why the click did nothing.
    void Message(const QString& texte);

  private:
    DocumentNiveaux& document_;
    int numero_ = 1;
    TPiece piece_ = PieceCase(tcMur);
    QRect zone_;
};

} // namespace zelvik::editeur
