#pragma once

#include "jeu/niveaux.h"
#include "tools/niveaux/rejeu.h"
#include "tools/niveaux/solveur.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QProgressDialog>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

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
    // The solution last found, replayed picture by picture with the game's own tick.
    const std::vector<niveaux::TImageRejeu>& Images() const { return images_; }
    // Whether no shorter way exists among those the search tries (see niveaux::Rechercher).
    bool LePlusCourt() const { return plusCourt_; }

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
    std::vector<niveaux::TImageRejeu> images_;
    bool plusCourt_ = false;
    int pourcent_ = -1;
};

// The search followed in a box with its progress and an « Annuler » button; the box closes by
// itself on the outcome. One box for one search.
class DialogueResolution : public QProgressDialog {
    Q_OBJECT

  public:
    DialogueResolution(Resolution& resolution, QWidget* parent = nullptr);
};

} // namespace zelvik::editeur
