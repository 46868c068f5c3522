/*
 * Undo steps that keep what reversing them needs: two whole copies of a level, or two level
 * numbers. The undo stack calls redo as soon as a command is pushed, so the push itself makes the
 * change, through the document's Remplacer or Permuter.
 */
#include "editeur/commandes.h"

#include "editeur/document.h"

namespace zelvik::editeur {

CommandeModifierNiveau::CommandeModifierNiveau(DocumentNiveaux& document, int numero,
                                               const TNiveau& avant, const TNiveau& apres,
                                               const QString& texte, int trait)
    : QUndoCommand(texte), document_(document), numero_(numero), avant_(avant), apres_(apres),
      trait_(trait) {}

void CommandeModifierNiveau::undo() {
    document_.Montrer(numero_);
    document_.Remplacer(numero_, avant_);
}

void CommandeModifierNiveau::redo() {
    document_.Montrer(numero_);
    document_.Remplacer(numero_, apres_);
}

bool CommandeModifierNiveau::mergeWith(const QUndoCommand* autre) {
    // The stack offers only a command with the same id, and never one whose id is -1.
    const auto* suite = static_cast<const CommandeModifierNiveau*>(autre);
    if (suite->trait_ != trait_ || suite->numero_ != numero_) {
        return false;
    }
    // The first avant_ stays: A to B, then B to C, becomes A to C.
    apres_ = suite->apres_;
    // A stroke that put everything back as it was leaves no step behind.
    setObsolete(apres_ == avant_);
    return true;
}

CommandeEchangerNiveaux::CommandeEchangerNiveaux(DocumentNiveaux& document, int a, int b,
                                                 const QString& texte)
    : QUndoCommand(texte), document_(document), a_(a), b_(b) {}

// A swap is its own inverse, so the same pair is permuted again.
void CommandeEchangerNiveaux::undo() {
    document_.Permuter(a_, b_);
    document_.Montrer(a_);
}

void CommandeEchangerNiveaux::redo() {
    document_.Permuter(a_, b_);
    document_.Montrer(b_);
}

} // namespace zelvik::editeur
