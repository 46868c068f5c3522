#pragma once

#include "jeu/niveaux.h"
#include "tools/niveaux/solveur.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace zelvik::editeur {

// The solver run on a level in the background, so that the window never waits for it. The
// points of a path are cells in stored-grid coordinates, column + 1 and row + 1, as the checks
// panel names them.
class Resolution : public QObject {
    Q_OBJECT

  public:
    explicit Resolution(QObject* parent = nullptr,
                        niveaux::TLimitesRecherche limites = niveaux::TLimitesRecherche{});
    // Stops the search under way, if any, before going.
    ~Resolution() override;

    // Searches the level on a thread of its own; a search under way is dropped first, without a
    // word from it. The outcome comes as one of Trouvee, Introuvable or Annulee. `numero` names
    // the level in the game's refusal.
    void Lancer(const TNiveau& niveau, int numero = 1);
    // Stops the search under way within a few milliseconds; Annulee follows.
    void Annuler();
    bool EnCours() const { return travail_ != nullptr; }

  signals:
    void Progression(int pourcent);
    // The player's cell at the level's start, then after each tick of the solution.
    void Trouvee(QList<QPoint> chemin);
    void Introuvable(QString raison);
    void Annulee();

  private:
    struct TTravail {
        std::atomic<bool> Annuler{false};
        std::thread Fil;
    };

    void Arreter();
    void Terminer(unsigned generation);

    niveaux::TLimitesRecherche limites_;
    std::unique_ptr<TTravail> travail_;
    unsigned generation_ = 0;
    int pourcent_ = -1;
};

// A path walked cell by cell at the pace of the game's clock.
class AnimationChemin : public QObject {
    Q_OBJECT

  public:
    explicit AnimationChemin(QObject* parent = nullptr);

    // The first cell at once, then one cell per tick; Finie after the last.
    void Demarrer(QList<QPoint> chemin);
    // Stops where it is, without Finie.
    void Arreter();
    bool EnCours() const { return horloge_.isActive(); }
    int Intervalle() const { return horloge_.interval(); }

  signals:
    void Pas(QPoint cellule);
    void Finie();

  private:
    void Avancer();

    QTimer horloge_;
    QList<QPoint> chemin_;
    qsizetype suivant_ = 0;
};

// The search followed in a box with its progress and an « Annuler » button; the box closes by
// itself on the outcome. One box for one search.
class DialogueResolution : public QProgressDialog {
    Q_OBJECT

  public:
    DialogueResolution(Resolution& resolution, QWidget* parent = nullptr);
};

} // namespace zelvik::editeur
