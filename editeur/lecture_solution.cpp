/*
 * Plays a list of pictures on a timer, with a tool bar to drive it. Montrer moves to a tick and
 * announces it, whether the timer, a step or a restart asks for it. An empty list means nothing is
 * being played, and the timer being active or not is the whole difference between playing and
 * paused. The bar keeps no copy of that state: its buttons call the playback, whose signals make
 * Suivre read everything again. It holds the playback by reference, so the playback must outlive
 * it.
 */
#include "editeur/lecture_solution.h"

#include "ecrans/ZelvMain.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace zelvik::editeur {

LectureSolution::LectureSolution(QObject* parent) : QObject(parent) {
    ChoisirVitesse(100);
    connect(&horloge_, &QTimer::timeout, this, &LectureSolution::Tic);
}

void LectureSolution::Demarrer(std::vector<niveaux::TImageRejeu> images) {
    horloge_.stop();
    images_ = std::move(images);
    // With no picture there is nothing to show: Finie goes out at once, without ImageChangee and
    // with the timer left stopped.
    if (images_.empty()) {
        emit Finie();
        return;
    }
    Montrer(0);
    horloge_.start();
    emit AllureChangee();
}

void LectureSolution::Arreter() {
    // Noted before the list is cleared, because EnCours looks at that list. A second call
    // therefore emits nothing.
    const bool enCours = EnCours();
    horloge_.stop();
    images_.clear();
    tour_ = 0;
    if (enCours) {
        emit Arretee();
    }
}

void LectureSolution::Basculer() {
    if (!EnCours()) {
        return;
    }
    if (horloge_.isActive()) {
        horloge_.stop();
    } else {
        // Played to the end, it starts again from the level's start.
        if (tour_ == DernierTour()) {
            Montrer(0);
        }
        horloge_.start();
    }
    emit AllureChangee();
}

void LectureSolution::Avancer() {
    Pas(1);
}

void LectureSolution::Reculer() {
    Pas(-1);
}

void LectureSolution::Pas(int sens) {
    if (!EnCours()) {
        return;
    }
    // Read before the timer stops, since stopping it makes EnPause true. At either end the picture
    // stays put but playback still pauses, and AllureChangee is then the only signal that tells
    // the bar.
    const bool enPause = EnPause();
    horloge_.stop();
    if (const int tour = tour_ + sens; tour >= 0 && tour <= DernierTour()) {
        Montrer(tour);
    }
    if (!enPause) {
        emit AllureChangee();
    }
}

void LectureSolution::ChoisirVitesse(int pourcentage) {
    // The clamp keeps the divisor between 25 and 800. A game interval of 40 ms would become 160 ms
    // at 25 and 5 ms at 800; the floor of 1 avoids a zero interval, which would fire without
    // pause.
    vitesse_ = std::clamp(pourcentage, Vitesses.front(), Vitesses.back());
    horloge_.setInterval(
        std::max(1, ecrans::IntervalleHorloge(ecrans::PositionVitesseDepart) * 100 / vitesse_));
    emit AllureChangee();
}

QList<QPoint> LectureSolution::Trace() const {
    QList<QPoint> trace;
    // Cells (3,2), (3,2), (4,2), (3,2) give (3,2), (4,2), (3,2): waiting adds nothing, but coming
    // back to a cell does. The EnCours test keeps an empty list from being read at tick 0.
    for (int t = 0; t <= tour_ && EnCours(); ++t) {
        const TPosition p = images_[static_cast<std::size_t>(t)].Joueur;
        if (trace.isEmpty() || trace.last() != QPoint(p.X, p.Y)) {
            trace.append({p.X, p.Y});
        }
    }
    return trace;
}

void LectureSolution::Montrer(int tour) {
    tour_ = tour;
    emit ImageChangee(tour_);
}

void LectureSolution::Tic() {
    // The last picture stays up for a full interval before Finie. The list is kept, so stepping
    // back or playing again remains possible.
    if (tour_ >= DernierTour()) {
        horloge_.stop();
        emit AllureChangee();
        emit Finie();
        return;
    }
    Montrer(tour_ + 1);
}

BarreSolution::BarreSolution(LectureSolution& lecture, QWidget* parent)
    : QToolBar(QStringLiteral("Solution"), parent), lecture_(lecture) {
    setObjectName(QStringLiteral("solution"));
    addAction(QStringLiteral("◀ Pas"), &lecture_, &LectureSolution::Reculer)
        ->setToolTip(QStringLiteral("Un tour en arrière"));
    basculer_ = addAction(QStringLiteral("Pause"), &lecture_, &LectureSolution::Basculer);
    addAction(QStringLiteral("Pas ▶"), &lecture_, &LectureSolution::Avancer)
        ->setToolTip(QStringLiteral("Un tour en avant"));
    vitesse_ = new QComboBox(this);
    vitesse_->setToolTip(QStringLiteral("Vitesse, par rapport à celle du jeu"));
    for (const int v : LectureSolution::Vitesses) {
        // 25 reads as 1/4 and 200 as 2; the percentage itself is stored as item data, which Suivre
        // searches to select the current speed.
        vitesse_->addItem(v < 100 ? QStringLiteral("× 1/%1").arg(100 / v)
                                  : QStringLiteral("× %1").arg(v / 100),
                          v);
    }
    addWidget(vitesse_);
    // activated comes only from the user's choice, so the index set by Suivre does not call
    // ChoisirVitesse again.
    connect(vitesse_, &QComboBox::activated, this,
            [this](int indice) { lecture_.ChoisirVitesse(vitesse_->itemData(indice).toInt()); });
    tour_ = new QLabel(this);
    tour_->setContentsMargins(8, 0, 8, 0);
    addWidget(tour_);
    addAction(QStringLiteral("Arrêter"), &lecture_, &LectureSolution::Arreter)
        ->setToolTip(QStringLiteral("Revenir au niveau"));
    connect(&lecture_, &LectureSolution::AllureChangee, this, &BarreSolution::Suivre);
    connect(&lecture_, &LectureSolution::ImageChangee, this, &BarreSolution::Suivre);
    Suivre();
}

void BarreSolution::Suivre() {
    basculer_->setText(lecture_.EnPause() ? QStringLiteral("Lecture") : QStringLiteral("Pause"));
    vitesse_->setCurrentIndex(vitesse_->findData(lecture_.Vitesse()));
    tour_->setText(
        lecture_.EnCours()
            ? QStringLiteral("Tour %1 sur %2").arg(lecture_.Tour()).arg(lecture_.DernierTour())
            : QString());
}

} // namespace zelvik::editeur
