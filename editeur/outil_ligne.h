#pragma once

#include "editeur/outils.h"

namespace zelvik::editeur {

// Puts the piece on the straight line from the pressed cell to the released one, in one step.
class Ligne final : public OutilEntreDeuxCases {
  public:
    QString Nom() const override { return QStringLiteral("Ligne"); }
    QList<QPoint> CasesApercu() const override;
};

} // namespace zelvik::editeur
