#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace zelvik::editeur {

class Dialogues;
class Edition;
class VueGrille;

// The edit menu's commands on the selected area and the cell cursor: copy, cut and paste through
// the system clipboard (so between two editors and two files), clear, select all or nothing,
// and replace a cell kind. Each change is one undo step.
class CommandesZone final : public QObject {
    Q_OBJECT

  public:
    CommandesZone(Edition& edition, VueGrille& vue, Dialogues& dialogues, QWidget* fenetre);

    // Puts the commands into the menu, after what it holds.
    void AjouterAuMenu(QMenu& menu);

    void Copier();
    void Couper();
    // At the selected area's corner, else at the cell cursor, else where the cells were taken.
    void Coller();
    // The selected area, else the cursor's cell as a right click would.
    void Supprimer();
    void ToutSelectionner();
    void Deselectionner();
    // Every cell of one kind in the selected area, or in the level when none is selected.
    void Remplacer();

  private:
    void Suivre();

    Edition& edition_;
    VueGrille& vue_;
    Dialogues& dialogues_;
    QWidget* fenetre_;
    QAction* copier_;
    QAction* couper_;
    QAction* coller_;
    QAction* supprimer_;
    QAction* toutSelectionner_;
    QAction* deselectionner_;
    QAction* remplacer_;
};

} // namespace zelvik::editeur
