/*
 * Builds the picture in layers, the cells first, then the gifts, then a green mark for the
 * player's start, so what is painted later stays on top.
 */
#include "editeur/miniature.h"

#include "editeur/images.h"
#include "editeur/pieces.h"

#include <QPainter>

namespace zelvik::editeur {

QImage Miniature(const TNiveau& niveau, const ImagesEditeur& images) {
    constexpr int t = TailleCaseMiniature;
    QImage image((ColonneMax - ColonneMin + 1) * t, NbLignesStockees * t,
                 QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&image);
    // The first stored column and row land on pixel 0: a cell in column ColonneMin + 2 starts at x
    // = 16.
    const auto rectangle = [](int x, int y) {
        return QRect((x - ColonneMin) * t, (y - LigneMin) * t, t, t);
    };
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            peintre.drawImage(rectangle(x, y).topLeft(), images.PetiteCase(niveau.Plan(x, y)));
        }
    }
    for (int j = 1; j <= NbCadeauxUtilises(niveau); ++j) {
        peintre.drawImage(rectangle(niveau.Cadeaux[j].X, niveau.Cadeaux[j].Y).topLeft(),
                          images.PetitCadeau());
    }
    // One pixel is taken off each side, so the mark is 6 pixels wide and 8 high.
    peintre.fillRect(rectangle(niveau.DepartJoueur.X, niveau.DepartJoueur.Y).adjusted(1, 0, -1, 0),
                     QColor(0, 220, 0));
    return image;
}

} // namespace zelvik::editeur
