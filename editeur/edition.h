#pragma once

#include "editeur/pieces.h"

#include <QList>
#include <QObject>
#include <QPoint>

namespace zelvik::editeur {

class DocumentNiveaux;

// What the tools work on: the document, the level being edited and the piece chosen in the
// palette. A tool names the cells; the palette's rules decide what happens to them.
class Edition : public QObject {
    Q_OBJECT

  public:
    explicit Edition(DocumentNiveaux& document, QObject* parent = nullptr);

    DocumentNiveaux& Document() { return document_; }
    int Numero() const { return numero_; }
    void ChoisirNiveau(int numero);
    const TPiece& Piece() const { return piece_; }
    void ChoisirPiece(const TPiece& piece);

    // Puts the chosen piece into each cell, or clears each cell, as one change of the level;
    // changes of one stroke number make one undo step. A 21st gift is refused with a message.
    void Appliquer(const QList<QPoint>& cases, bool effacer, int trait, const QString& outil);

  signals:
    void NiveauChoisi(int numero);
    void PieceChoisie(const zelvik::editeur::TPiece& piece);
    // A word for the status bar: why the click did nothing.
    void Message(const QString& texte);

  private:
    DocumentNiveaux& document_;
    int numero_ = 1;
    TPiece piece_ = PieceCase(tcMur);
};

} // namespace zelvik::editeur
