/*
 * Shows the pieces as a list of icons and names, and keeps the selected row and the edition's
 * current piece in step both ways. A row change hands its piece to the edition, and the edition's
 * signal selects the matching row. Row numbers are indexes into Pieces(), so the items must be
 * added in that order.
 */
#include "editeur/palette.h"

#include "editeur/edition.h"
#include "editeur/images.h"

#include <QPainter>

namespace zelvik::editeur {

namespace {

constexpr int TailleIcone = 32;

QIcon Icone(const TPiece& piece, const ImagesEditeur& images) {
    QImage image(TailleCase, TailleCase, QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&image);
    // The figures and the gift are seen as in an empty cell.
    images.DessinerCase(peintre, {0, 0}, piece.Sorte == TSortePiece::Case ? piece.Kind : tcVide);
    switch (piece.Sorte) {
    case TSortePiece::Case:
        break;
    case TSortePiece::Cadeau:
        images.DessinerCadeau(peintre, {0, 0});
        break;
    case TSortePiece::Joueur:
        images.DessinerJoueur(peintre, {0, 0}, tcVide);
        break;
    case TSortePiece::Ennemi:
        images.DessinerEnnemi(peintre, {0, 0}, tcVide, piece.Ennemi);
        break;
    }
    // Painting has to be finished before the image is turned into a pixmap.
    peintre.end();
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

// Kind k is at index k, so with 15 kinds the gift is at 15, the player at 16 and enemy i at 16 +
// i.
QList<TPiece> Palette::Pieces() {
    QList<TPiece> pieces;
    for (int kind = 0; kind < NbTypesCase; ++kind) {
        pieces.append(PieceCase(static_cast<TTypeCase>(kind)));
    }
    pieces.append(PieceCadeau());
    pieces.append(PieceJoueur());
    for (int i = 1; i <= MaxEnnemis; ++i) {
        pieces.append(PieceEnnemi(i));
    }
    return pieces;
}

Palette::Palette(Edition& edition, const ImagesEditeur& images, QWidget* parent)
    : QListWidget(parent) {
    // A little smaller than in the grid, so the 21 pieces are all in sight at once.
    setIconSize({TailleIcone, TailleIcone});
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    for (const TPiece& piece : Pieces()) {
        addItem(new QListWidgetItem(Icone(piece, images), NomPiece(piece)));
    }
    // Measured once the items are in, since the column's width hint comes from their contents.
    setMinimumWidth(sizeHintForColumn(0) + 2 * frameWidth() + 8);
    connect(this, &QListWidget::currentRowChanged, this, [this, &edition](int ligne) {
        // Qt reports row -1 when no row is current.
        if (ligne >= 0 && ligne < Pieces().size()) {
            edition.ChoisirPiece(Pieces()[ligne]);
        }
    });
    connect(&edition, &Edition::PieceChoisie, this, &Palette::Montrer);
    // The signal tells only of later changes, so the piece already chosen is shown here.
    Montrer(edition.Piece());
}

// Leaving a row that is already current alone stops the two connections from calling each other
// again. A piece absent from the palette leaves the selection as it is.
void Palette::Montrer(const TPiece& piece) {
    const qsizetype ligne = Pieces().indexOf(piece);
    if (ligne >= 0 && ligne != currentRow()) {
        setCurrentRow(static_cast<int>(ligne));
    }
}

} // namespace zelvik::editeur
