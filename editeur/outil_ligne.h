#pragma once

#include "editeur/outils.h"

namespace zelvik::editeur {

// Puts the piece on the straight line from the pressed cell to the released one, in one step.
class Ligne final : public Outil {
  public:
    QString Nom() const override { return QStringLiteral("Ligne"); }
    void Appuyer(Edition& edition, QPoint cellule, bool effacer) override;
    void Deplacer(Edition& edition, QPoint cellule) override;
    void Relacher(Edition& edition, QPoint cellule) override;
    QRect Apercu() const override;
    QList<QPoint> CasesApercu() const override;

  private:
    bool actif_ = false;
    bool effacer_ = false;
    QPoint debut_;
    QPoint fin_;
};

} // namespace zelvik::editeur
