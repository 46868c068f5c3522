#pragma once

#include "tools/niveaux/rejeu.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <QToolBar>

#include <array>
#include <vector>

class QAction;
class QComboBox;
class QLabel;

namespace zelvik::editeur {

// A solution played back picture by picture at the pace of the game's clock, times the chosen
// speed: paused, stepped one tick either way, sped up or slowed down.
class LectureSolution : public QObject {
    Q_OBJECT

  public:
    // The speeds offered, in percent of the game's own.
    static constexpr std::array<int, 6> Vitesses = {25, 50, 100, 200, 400, 800};

    explicit LectureSolution(QObject* parent = nullptr);

    // The first picture at once, then one per tick; Finie after the last.
    void Demarrer(std::vector<niveaux::TImageRejeu> images);
    // No picture any more; Arretee follows.
    void Arreter();
    void Basculer(); // pause or play on
    void Avancer();  // one tick on, paused
    void Reculer();  // one tick back, paused
    void ChoisirVitesse(int pourcentage);

    bool EnCours() const { return !images_.empty(); }
    bool EnPause() const { return !horloge_.isActive(); }
    int Vitesse() const { return vitesse_; }
    int Intervalle() const { return horloge_.interval(); }
    // The tick shown, 0 for the level's start, and the last one.
    int Tour() const { return tour_; }
    int DernierTour() const { return static_cast<int>(images_.size()) - 1; }
    const niveaux::TImageRejeu& Image() const { return images_[static_cast<std::size_t>(tour_)]; }
    // The player's cells from the start to the tick shown, without repeats in a row.
    QList<QPoint> Trace() const;

  signals:
    void ImageChangee(int tour);
    void Finie();
    void Arretee();
    // Paused or playing, or another speed.
    void AllureChangee();

  private:
    void Montrer(int tour);
    // One tick on (1) or back (-1), paused.
    void Pas(int sens);
    void Tic();

    std::vector<niveaux::TImageRejeu> images_;
    int tour_ = 0;
    int vitesse_ = 100;
    QTimer horloge_;
};

// The controls of the solution being played, with the tick shown.
class BarreSolution : public QToolBar {
    Q_OBJECT

  public:
    explicit BarreSolution(LectureSolution& lecture, QWidget* parent = nullptr);

  private:
    void Suivre();

    LectureSolution& lecture_;
    QAction* basculer_;
    QComboBox* vitesse_;
    QLabel* tour_;
};

} // namespace zelvik::editeur
