#pragma once

#include "ecrans/plateforme/fiche.h"

#include <QStringList>

class QPlainTextEdit;

namespace zelvik::ecrans {

// The rules of the game and the use of its screens, one entry per line of the memo.
const QStringList& LignesInstructions();

// The instructions screen: a read-only, word-wrapped text on navy, scrolled vertically.
class TFormInst final : public TFiche {
  public:
    TFormInst();

    QPlainTextEdit* Instructions;

  protected:
    void SurAffichage() override;
};

} // namespace zelvik::ecrans
