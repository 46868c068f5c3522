#pragma once

#include "ecrans/plateforme/bitmap.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

class QEventLoop;
class QLabel;

namespace zelvik::ecrans {

// The game's sans-serif face at a height in pixels (11 for the forms, 16 for the instructions,
// 32 for the counters).
QFont PoliceSans(int pixels);

// A window of the game: caption, background colour, a single fixed border with a title bar and
// the close box only, filling the screen and, as a modal screen, shown over the home screen
// until it is closed.
class TFiche : public QWidget {
  public:
    TFiche(const QString& titre, QColor fond);

    // Shows the window over the screen's available area, frame included, at a fixed size: a
    // window manager offers neither resizing nor maximising, and the components stand at their
    // pixel positions from the top-left corner whatever frame it adds.
    void MontrerMaximisee();
    // Shows the window and returns when it is closed; meanwhile the other windows take no input.
    void MontrerModal();
    bool EstModale() const { return boucle_ != nullptr; }

  protected:
    // Runs each time MontrerModal has shown the window, before its first paint.
    virtual void SurAffichage() {}
    void hideEvent(QHideEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void moveEvent(QMoveEvent* evenement) override;

  private:
    // The size and place that fill the available area with the frame known so far.
    void AjusterAuCadre();
    void SuivreLeCadre();

    QEventLoop* boucle_ = nullptr;
    bool remplitEcran_ = false;
    QMargins cadre_;
};

// A picture component: a picture shown at its own size from the top-left corner, clipped to the
// component, either opaque or with its black pixels leaving what lies below visible.
class TImage final : public QWidget {
  public:
    TImage(QWidget* parent, QRect rectangle, bool transparent);

    // The picture shares the bitmap's pixels; nothing is converted.
    void DonnerImage(const TBitmap& bitmap);
    const TBitmap& Image() const { return image_; }
    bool Transparent() const { return transparent_; }

  protected:
    void paintEvent(QPaintEvent* evenement) override;

  private:
    TBitmap image_;
    bool transparent_;
};

// The level picture: an 800 x 480 canvas made on the first drawing and then kept, drawn into
// piece by piece and never cleared, so a move of the figures over it never redraws it.
class TDecor final : public QWidget {
  public:
    TDecor(QWidget* parent, QRect rectangle);

    // Copies the picture opaquely, black included, with its top-left corner at `position`.
    void Dessiner(QPoint position, const QImage& image);
    const QImage& Canevas() const { return canevas_; }

  protected:
    void paintEvent(QPaintEvent* evenement) override;

  private:
    QImage canevas_;
};

// A caption on a coloured ground that sizes itself to its text.
QLabel* CreerLabel(QWidget* parent, QPoint position, const QString& texte, const QFont& police,
                   QColor couleur, QColor fond);

// Sets the text and resizes the label to it.
void ChangerTexte(QLabel* label, const QString& texte);

} // namespace zelvik::ecrans
