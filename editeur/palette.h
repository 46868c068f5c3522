#pragma once

#include "editeur/pieces.h"

#include <QListWidget>

namespace zelvik::editeur {

class Edition;
class ImagesEditeur;

// The pieces under their names with their pictures: the 15 cell kinds, the gift, the player's
// start and each enemy's start. Choosing one makes it the piece the tools put down.
class Palette final : public QListWidget {
    Q_OBJECT

  public:
    Palette(Edition& edition, const ImagesEditeur& images, QWidget* parent = nullptr);

    // The palette's entries, in order.
    static QList<TPiece> Pieces();
    void Montrer(const TPiece& piece);
};

} // namespace zelvik::editeur
