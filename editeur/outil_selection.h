#pragma once

#include "editeur/outils.h"

namespace zelvik::editeur {

// Selects an area: a drag draws it; a drag that starts inside it moves its cells, gifts and
// starts in one step. A right click drops it. The edit menu copies, cuts, pastes and clears it.
class OutilSelection final : public Outil {
  public:
    QString Nom() const override { return QStringLiteral("Sélection"); }
    void Appuyer(Edition& edition, QPoint cellule, bool effacer) override;
    void Deplacer(Edition& edition, QPoint cellule) override;
    void Relacher(Edition& edition, QPoint cellule) override;
    QRect Apercu() const override;

  private:
    enum class TGeste {
        Aucun,
        Tracer,   // drawing a new area
        Deplacer, // dragging the selected one
    };
    TGeste geste_ = TGeste::Aucun;
    QRect zone_; // the area being moved, as it was when pressed
    QPoint debut_;
    QPoint fin_;
};

} // namespace zelvik::editeur
