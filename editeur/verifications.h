#pragma once

#include "jeu/niveaux.h"

#include <QWidget>

#include <optional>
#include <utility>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace zelvik::editeur {

// The checks of the level being edited, listed beside the grid: first what makes the game refuse
// it, then what makes it bad to play, each naming its cell. Clicking an entry that names a cell
// asks for that cell to be selected.
class PanneauVerifications : public QWidget {
    Q_OBJECT

  public:
    explicit PanneauVerifications(QWidget* parent = nullptr);

    // Runs every check on the level; cheap enough to be called after each change. `numero` is
    // the level's number, which the game's refusal names. The same level again leaves the list
    // as it is, with the entry the user is on.
    void Afficher(const TNiveau& niveau, int numero);

  signals:
    // The cell of the entry clicked, in stored-grid coordinates: column + 1 (0..21) and
    // row + 1 (0..13), so that the ring's cells have theirs too.
    void CaseChoisie(int x, int y);

  private:
    void SurEntree(QListWidgetItem* entree);

    QLabel* resume_;
    QListWidget* liste_;
    std::optional<std::pair<TNiveau, int>> affiche_;
};

} // namespace zelvik::editeur
