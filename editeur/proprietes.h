#pragma once

#include "tools/niveaux/recueil.h"

#include <QUndoCommand>

#include <optional>

class QWidget;

namespace zelvik::editeur {

class DocumentNiveaux;

// A change of the pack's texts (its name, author, description, licence, the levels' names and
// hints): the texts before and after.
class CommandeTextesRecueil final : public QUndoCommand {
  public:
    CommandeTextesRecueil(DocumentNiveaux& document, niveaux::TTextesRecueil avant,
                          niveaux::TTextesRecueil apres);

    void undo() override;
    void redo() override;

  private:
    DocumentNiveaux& document_;
    niveaux::TTextesRecueil avant_;
    niveaux::TTextesRecueil apres_;
};

// Fichier › Propriétés du recueil: the pack's name, author, licence and description, and the
// name and hint of level `numero`. The texts as changed, or nothing when the user gave up.
std::optional<niveaux::TTextesRecueil>
DemanderProprietes(QWidget* fenetre, const niveaux::TTextesRecueil& textes, int numero);

} // namespace zelvik::editeur
