/*
 * Provides the window and the components that the game's screens are built from. A TFiche sizes
 * itself to the screen less its frame, and corrects that on show and move events once the frame is
 * known. Shown modally, it runs a local event loop that its own hide event ends. TImage repaints a
 * shared bitmap, while TDecor gathers drawings in a canvas and repaints only the parts touched.
 */
#include "ecrans/plateforme/fiche.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cstring>

namespace zelvik::ecrans {

namespace {

constexpr Qt::WindowFlags DrapeauxFiche = Qt::Window | Qt::CustomizeWindowHint |
                                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                          Qt::WindowCloseButtonHint;

// A child widget does not paint its palette's Window colour by itself; the auto-fill flag makes it
// do so.
void ColorerFond(QWidget* widget, QColor fond) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, fond);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// The style hint lets Qt pick another sans-serif face where this one is not installed. A size in
// pixels, unlike one in points, does not vary with the screen's resolution setting.
QFont PoliceSans(int pixels) {
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setStyleHint(QFont::SansSerif);
    police.setPixelSize(pixels);
    return police;
}

TFiche::TFiche(const QString& titre, QColor fond) {
    setWindowFlags(DrapeauxFiche);
    setWindowTitle(titre);
    ColorerFond(this, fond);
    setFont(PoliceSans(11));
}

void TFiche::MontrerMaximisee() {
    // Set before show(), whose events reach SuivreLeCadre: without it the frame would never be
    // taken into account.
    remplitEcran_ = true;
    AjusterAuCadre();
    show();
}

void TFiche::AjusterAuCadre() {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (ecran == nullptr) {
        return;
    }
    const QRect zone = ecran->availableGeometry();
    // Before the first show there is usually no native window yet, so the margins count as zero.
    // With an area of 1920 x 1080 and a frame of 1 left, right and below and 25 above, the later
    // call gives a client area of 1918 x 1054.
    const QMargins cadre = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    // Remembered before the window is resized and moved: the move event can come back through
    // SuivreLeCadre, which then finds the margins unchanged and stops.
    cadre_ = cadre;
    setFixedSize(zone.size().shrunkBy(cadre));
    // The frame's corner, not the client area's: a window manager then lays its frame over the
    // area's top-left corner.
    move(zone.topLeft());
}

void TFiche::SuivreLeCadre() {
    // The window manager tells the frame's thickness only once it has framed the window.
    if (remplitEcran_ && isVisible() && windowHandle() != nullptr &&
        windowHandle()->frameMargins() != cadre_) {
        AjusterAuCadre();
    }
}

void TFiche::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    SuivreLeCadre();
}

void TFiche::moveEvent(QMoveEvent* evenement) {
    QWidget::moveEvent(evenement);
    SuivreLeCadre();
}

void TFiche::MontrerModal() {
    // One loop at a time: a call made while the window is already modal returns at once.
    if (boucle_ != nullptr) {
        return;
    }
    // Qt applies a change of modality when the window is shown, so this comes before
    // MontrerMaximisee.
    setWindowModality(Qt::ApplicationModal);
    MontrerMaximisee();
    SurAffichage();
    // The show handler may already have closed it.
    if (!isVisible()) {
        return;
    }
    // The loop lives on this stack frame and `boucle_` only borrows it, hence the reset as soon as
    // exec returns. During SurAffichage the pointer is still null, so EstModale is false there and
    // a hide has no loop to quit; the visibility test above covers that case.
    QEventLoop boucle;
    boucle_ = &boucle;
    boucle.exec(QEventLoop::DialogExec);
    boucle_ = nullptr;
}

void TFiche::hideEvent(QHideEvent* evenement) {
    QWidget::hideEvent(evenement);
    // Minimising also sends a hide event but leaves isVisible() true, so only a real hide or close
    // ends the modal loop.
    if (boucle_ != nullptr && !isVisible()) {
        boucle_->quit();
    }
}

TImage::TImage(QWidget* parent, QRect rectangle, bool transparent)
    : QWidget(parent), transparent_(transparent) {
    setGeometry(rectangle);
    // An opaque image tells Qt not to paint what lies beneath it; a see-through one needs that
    // background painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    show();
}

void TImage::DonnerImage(const TBitmap& bitmap) {
    // Copies of a bitmap share their pixels and so their cache key: giving the same picture again
    // costs no repaint.
    if (bitmap.Opaque().cacheKey() == image_.Opaque().cacheKey()) {
        return;
    }
    image_ = bitmap;
    update();
}

void TImage::paintEvent(QPaintEvent* evenement) {
    if (image_.Vide()) {
        return;
    }
    QPainter peintre(this);
    peintre.setClipRegion(evenement->region());
    // A bitmap filled by PrendreOpaque has no see-through form, so a transparent component given
    // one draws nothing.
    peintre.drawImage(0, 0, transparent_ ? image_.Transparente() : image_.Opaque());
}

TDecor::TDecor(QWidget* parent, QRect rectangle) : QWidget(parent) {
    setGeometry(rectangle);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    show();
}

void TDecor::Dessiner(QPoint position, const QImage& image) {
    if (canevas_.isNull()) {
        // The canvas takes the component's size at this moment and is not resized later. From here
        // on every pixel is covered, so the widget can be declared opaque; until then what lies
        // below shows through.
        canevas_ = QImage(size(), QImage::Format_RGB32);
        canevas_.fill(Qt::black);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    const QRect cible = QRect(position, image.size()) & canevas_.rect();
    if (cible.isEmpty()) {
        return;
    }
    if (image.format() == canevas_.format()) {
        // A level start draws all 240 cells in one tick: rows copied as they are, rather than
        // a painter set up for each cell, keep that tick as short as the others.
        const auto octets = static_cast<std::size_t>(cible.width()) * sizeof(QRgb);
        // Only the clipped part is copied. A 40 x 40 picture at x = -10 leaves a target 30 wide
        // from x = 0, so each source row starts at pixel 0 - (-10) = 10 and 120 bytes are copied.
        for (int y = cible.top(); y <= cible.bottom(); ++y) {
            const auto* source =
                reinterpret_cast<const QRgb*>(image.constScanLine(y - position.y())) +
                (cible.left() - position.x());
            std::memcpy(reinterpret_cast<QRgb*>(canevas_.scanLine(y)) + cible.left(), source,
                        octets);
        }
    } else {
        QPainter peintre(&canevas_);
        // Source mode replaces the canvas pixels instead of blending with them, to match the row
        // copy above.
        peintre.setCompositionMode(QPainter::CompositionMode_Source);
        peintre.drawImage(position, image);
    }
    update(cible);
}

void TDecor::paintEvent(QPaintEvent* evenement) {
    if (canevas_.isNull()) {
        return;
    }
    QPainter peintre(this);
    // Canvas and widget share the same coordinates, so each damaged rectangle is copied from its
    // own place.
    for (const QRect& morceau : evenement->region()) {
        peintre.drawImage(morceau.topLeft(), canevas_, morceau);
    }
}

QLabel* CreerLabel(QWidget* parent, QPoint position, const QString& texte, const QFont& police,
                   QColor couleur, QColor fond) {
    auto* label = new QLabel(texte, parent);
    label->setFont(police);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, couleur);
    palette.setColor(QPalette::Window, fond);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setContentsMargins(0, 0, 0, 0);
    label->setMargin(0);
    label->move(position);
    // Comes after the font and margins, which decide the size. The label is not shown here: one
    // added to a window already visible stays hidden until its caller shows it.
    label->adjustSize();
    return label;
}

void ChangerTexte(QLabel* label, const QString& texte) {
    // An unchanged text skips the new layout, so callers may set it as often as they like.
    if (label->text() == texte) {
        return;
    }
    label->setText(texte);
    label->adjustSize();
}

} // namespace zelvik::ecrans
