/*
 * Gives the straight line's cells during a drag; the inherited release paints them.
 */
#include "editeur/outil_ligne.h"

namespace zelvik::editeur {

QList<QPoint> Ligne::CasesApercu() const {
    return actif_ ? CasesEntre(debut_, fin_) : QList<QPoint>{};
}

} // namespace zelvik::editeur
