#pragma once

#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

namespace zelvik::editeur {

class Edition;
class ImagesEditeur;
class Outil;

// The level being edited at the game's size: its 22 x 14 cells, the ring shaded, with the gifts
// and the starts over them. The mouse goes to the chosen tool; Alt+click takes the piece under
// the cursor. A change repaints only the cells it touched. From the keyboard, the arrows move a
// cell cursor (Shift held: they stretch the selected area from it), Space or Enter puts the
// piece there, Escape drops the selected area.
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
    // The player's figure drawn in a cell over everything (a solution being played).
    void MontrerFigure(std::optional<QPoint> cellule);
    std::optional<QPoint> Figure() const { return figure_; }

    // The pixels of a cell (x, y of the stored grid).
    static QRect RectangleCase(QPoint cellule);
    // The cell under a pixel.
    static QPoint CaseSous(QPoint pixel);
    QSize sizeHint() const override;

  signals:
    void CaseSurvolee(QPoint cellule);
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
    void DeplacerCurseur(QPoint pas, bool etendre);

    Edition& edition_;
    const ImagesEditeur& images_;
    std::unique_ptr<Outil> outil_;
    bool grille_ = true;
    bool boutonTenu_ = false;
    std::optional<QPoint> selection_;
    std::optional<QPoint> figure_;
    QPoint survolee_{0, 0};
    QPoint ancre_; // the corner the area stretched by Shift+arrows keeps
};

} // namespace zelvik::editeur
