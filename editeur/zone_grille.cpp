/*
 * Sizes the grid's cells in a scrolled area, either fitted to the space or at a step the user
 * chose. Zoom requests pass through Choisir, which records the mode, sets the size and signals it.
 * Resize and show events refit directly, without a signal, while ajustee_ holds.
 */
#include "editeur/zone_grille.h"

#include "editeur/vue_grille.h"

#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace zelvik::editeur {

namespace {

// The sizes zooming steps through, in pixels a cell; the game's own is 40.
constexpr std::array<int, 12> Paliers = {10, 15, 20, 25, 30, 35, 40, 50, 60, 70, 80, 120};

} // namespace

ZoneGrille::ZoneGrille(VueGrille& vue, QWidget* parent) : QScrollArea(parent), vue_(vue) {
    // The area becomes the view's parent and deletes it, unless the view is destroyed first.
    setWidget(&vue_);
    setAlignment(Qt::AlignCenter);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(fond);
    setBackgroundRole(QPalette::Window);
}

int ZoneGrille::TailleAjustee() const {
    // Measured as if no scroll bars were shown, so their coming and going cannot change the fit.
    const QSize place = maximumViewportSize();
    const QSize unite = VueGrille::TaillePour(1);
    return std::clamp(std::min(place.width() / unite.width(), place.height() / unite.height()),
                      TailleMin, TailleMax);
}

int ZoneGrille::Pourcentage() const {
    return vue_.TaillePixels() * 100 / TailleCase;
}

void ZoneGrille::Choisir(int taille, bool ajustee) {
    ajustee_ = ajustee;
    vue_.ChoisirTaillePixels(std::clamp(taille, TailleMin, TailleMax));
    emit ZoomChange(Pourcentage());
}

void ZoneGrille::Agrandir() {
    const int taille = vue_.TaillePixels();
    // The first step strictly larger, even from a fitted size between steps: 37 gives 40, 40 gives
    // 50.
    const auto suivant = std::upper_bound(Paliers.begin(), Paliers.end(), taille);
    Choisir(suivant == Paliers.end() ? TailleMax : *suivant, false);
}

void ZoneGrille::Reduire() {
    const int taille = vue_.TaillePixels();
    // The step before the first one not below the size is strictly smaller: 37 and 40 both give
    // 35.
    const auto premier = std::lower_bound(Paliers.begin(), Paliers.end(), taille);
    Choisir(premier == Paliers.begin() ? TailleMin : *std::prev(premier), false);
}

void ZoneGrille::Ajuster() {
    Choisir(TailleAjustee(), true);
}

void ZoneGrille::resizeEvent(QResizeEvent* evenement) {
    QScrollArea::resizeEvent(evenement);
    // Not shown yet, the area has no size of its own: the grid keeps the game's until it is.
    if (ajustee_ && isVisible()) {
        vue_.ChoisirTaillePixels(TailleAjustee());
    }
}

void ZoneGrille::showEvent(QShowEvent* evenement) {
    QScrollArea::showEvent(evenement);
    if (ajustee_) {
        vue_.ChoisirTaillePixels(TailleAjustee());
    }
}

void ZoneGrille::wheelEvent(QWheelEvent* evenement) {
    if (!(evenement->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(evenement);
        return;
    }
    const int cran = evenement->angleDelta().y();
    if (cran > 0) {
        Agrandir();
    } else if (cran < 0) {
        Reduire();
    }
    // Accepted even with no vertical movement, so a Ctrl wheel event is not passed on to the
    // parent.
    evenement->accept();
}

} // namespace zelvik::editeur
