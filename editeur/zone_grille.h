#pragma once

#include <QScrollArea>

namespace zelvik::editeur {

class VueGrille;

// The scrolled area that holds the grid. By default the grid fits the area whatever the window's
// size, ring included; zooming in or out gives cells of a chosen size, scrolled when larger than
// the area, until Ajuster fits them again. The wheel with Ctrl zooms.
class ZoneGrille final : public QScrollArea {
    Q_OBJECT

  public:
    explicit ZoneGrille(VueGrille& vue, QWidget* parent = nullptr);

    void Agrandir();
    void Reduire();
    void Ajuster();
    bool Ajustee() const { return ajustee_; }
    // The cells' size on the screen against the game's, in percent.
    int Pourcentage() const;
    // The largest cells with which the whole grid fits in the area.
    int TailleAjustee() const;

    static constexpr int TailleMin = 10;
    static constexpr int TailleMax = 120;

  signals:
    // A zoom asked for (not the fitting that follows the window's size).
    void ZoomChange(int pourcentage);

  protected:
    void resizeEvent(QResizeEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void wheelEvent(QWheelEvent* evenement) override;

  private:
    void Choisir(int taille, bool ajustee);

    VueGrille& vue_;
    bool ajustee_ = true;
};

} // namespace zelvik::editeur
