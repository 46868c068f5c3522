#pragma once

#include "jeu/niveaux.h"

#include <QUndoCommand>

namespace zelvik::editeur {

class DocumentNiveaux;

// A change of one level: the level before and after. Painting, the pieces, clearing, copying
// over and importing are all such a swap; the paint of one stroke merges into one step. Undone
// or redone, the level is shown first: a change is never made out of sight.
class CommandeModifierNiveau final : public QUndoCommand {
  public:
    CommandeModifierNiveau(DocumentNiveaux& document, int numero, const TNiveau& avant,
                           const TNiveau& apres, const QString& texte, int trait);

    void undo() override;
    void redo() override;
    int id() const override { return trait_ == 0 ? -1 : IdTrait; }
    bool mergeWith(const QUndoCommand* autre) override;

  private:
    static constexpr int IdTrait = 1;

    DocumentNiveaux& document_;
    int numero_;
    TNiveau avant_;
    TNiveau apres_;
    int trait_;
};

// Two levels trade places (move up or down): the level at `a` goes to `b`, and is shown where it
// lands, undone or redone.
class CommandeEchangerNiveaux final : public QUndoCommand {
  public:
    CommandeEchangerNiveaux(DocumentNiveaux& document, int a, int b, const QString& texte);

    void undo() override;
    void redo() override;

  private:
    DocumentNiveaux& document_;
    int a_;
    int b_;
};

} // namespace zelvik::editeur
