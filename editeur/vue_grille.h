#pragma once

#include "jeu/grille.h"
#include "tools/niveaux/rejeu.h"

#include <QList>

#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

class QPainter;

namespace zelvik::editeur {

class Edition;
class ImagesEditeur;
class Outil;

// The level being edited at the game's size: its 22 x 14 cells, the ring shaded, with the gifts
// and the starts over them, at any size (the game's pictures scaled). The mouse goes to the chosen
// tool; the middle button (or Alt+click, where the desktop leaves it) takes the piece under the
// cursor. A change repaints only the cells it touched. From the keyboard, the arrows move a cell
// cursor (Shift held: they stretch the selected area from it), Space or Enter puts the piece
// there, Escape drops the selected area.
class VueGrille final : public QWidget {
    Q_OBJECT

  public:
    VueGrille(Edition& edition, const ImagesEditeur& images, QWidget* parent = nullptr);
    ~VueGrille() override;

    void ChoisirOutil(std::unique_ptr<Outil> outil);
    const Outil& OutilCourant() const { return *outil_; }
    void MontrerGrille(bool montrer);
    bool GrilleMontree() const { return grille_; }
    // A cell framed for the eye (a check's cell), which the arrows then move on; nothing to clear
    // the frame.
    void Selectionner(std::optional<QPoint> cellule);
    std::optional<QPoint> Selection() const { return selection_; }
    // A solution being played: the level as the game shows it at one tick, drawn instead of the
    // level being edited (its cells as they stand, the fires, the gifts left, the door open,
    // the player alone), with the player's path so far; nothing to show the level again.
    void MontrerImage(std::optional<niveaux::TImageRejeu> image, QList<QPoint> trace = {});
    const std::optional<niveaux::TImageRejeu>& ImageMontree() const { return image_; }

    // The pixels of a cell (x, y of the stored grid) at the game's size.
    static QRect RectangleCase(QPoint cellule);
    // The cell under a pixel at the game's size.
    static QPoint CaseSous(QPoint pixel);
    QSize sizeHint() const override;

    // The side of a cell on the screen, in pixels: TailleCase at the game's size. The grid takes
    // the size of its cells.
    int TaillePixels() const { return taille_; }
    void ChoisirTaillePixels(int taille);
    // The same as RectangleCase and CaseSous at the size shown.
    QRect RectangleEcran(QPoint cellule) const;
    QPoint CaseSousEcran(QPoint pixel) const;
    // The grid's size in pixels for cells of `taille` pixels.
    static QSize TaillePour(int taille);

  signals:
    void CaseSurvolee(QPoint cellule);
    // The eyedropper tool took a piece, button released: the tool used before it may come back
    // (the view's tool may be replaced from here).
    void PieceReprise();
    // The keyboard's cursor moved to this cell.
    void CurseurDeplace(QPoint cellule);

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    // Nothing on the grid shows the focus: taking it repaints nothing.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

  private:
    void RedessinerCases(int numero, const QList<QPoint>& cases);
    void RedessinerApercu(const QRect& avant);
    void RedessinerCase(std::optional<QPoint> cellule);
    // A rectangle at the game's size, on the screen: every pixel it touches.
    QRect VersEcran(const QRect& zone) const;
    // The player's path so far, from cell centre to cell centre.
    void DessinerTrace(QPainter& peintre) const;
    void DeplacerCurseur(QPoint pas, bool etendre);

    Edition& edition_;
    const ImagesEditeur& images_;
    std::unique_ptr<Outil> outil_;
    bool grille_ = true;
    int taille_ = TailleCase;
    bool boutonTenu_ = false;
    std::optional<QPoint> selection_;
    std::optional<niveaux::TImageRejeu> image_;
    QList<QPoint> trace_;
    QPoint survolee_{0, 0};
    QPoint ancre_; // the corner the area stretched by Shift+arrows keeps
};

} // namespace zelvik::editeur
