/*
 * Lets the user edit the texts of a pack and of one level in a modal box, and makes such a change
 * undoable. DemanderProprietes fills the fields from the texts it is given and returns an edited
 * copy, leaving the document alone. CommandeTextesRecueil holds the texts before and after and
 * hands one or the other whole to the document, so undo and redo need not know which field
 * changed.
 */
#include "editeur/proprietes.h"

#include "editeur/dialogues.h"
#include "editeur/document.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zelvik::editeur {

namespace {

QString Texte(const std::string& texte) {
    return QString::fromStdString(texte);
}

QLineEdit* Ligne(const std::string& texte) {
    auto* ligne = new QLineEdit(Texte(texte));
    // The field counts UTF-16 units, while toStdString gives UTF-8 with at most three bytes for
    // each: a quarter of the limit keeps the line below LongueurMaxLigne bytes.
    ligne->setMaxLength(static_cast<int>(niveaux::LongueurMaxLigne / 4));
    return ligne;
}

QPlainTextEdit* Paragraphe(const std::string& texte) {
    auto* paragraphe = new QPlainTextEdit(Texte(texte));
    // Tab goes on to the next field instead of writing a tab into the text.
    paragraphe->setTabChangesFocus(true);
    paragraphe->setFixedHeight(80);
    return paragraphe;
}

} // namespace

// The document is kept by reference and must outlive the command.
CommandeTextesRecueil::CommandeTextesRecueil(DocumentNiveaux& document,
                                             niveaux::TTextesRecueil avant,
                                             niveaux::TTextesRecueil apres)
    : document_(document), avant_(std::move(avant)), apres_(std::move(apres)) {
    setText(QStringLiteral("Propriétés du recueil"));
}

void CommandeTextesRecueil::undo() {
    document_.RemplacerTextes(avant_);
}

// QUndoStack runs redo when a command is pushed, so the first change goes through here too.
void CommandeTextesRecueil::redo() {
    document_.RemplacerTextes(apres_);
}

std::optional<niveaux::TTextesRecueil>
DemanderProprietes(QWidget* fenetre, const niveaux::TTextesRecueil& textes, int numero) {
    QDialog dialogue(fenetre);
    dialogue.setWindowTitle(QStringLiteral("Propriétés du recueil"));
    auto* colonne = new QVBoxLayout(&dialogue);

    auto* recueil = new QGroupBox(QStringLiteral("Recueil"));
    auto* formeRecueil = new QFormLayout(recueil);
    QLineEdit* nom = Ligne(textes.Nom);
    QLineEdit* auteur = Ligne(textes.Auteur);
    QLineEdit* licence = Ligne(textes.Licence);
    QPlainTextEdit* description = Paragraphe(textes.Description);
    formeRecueil->addRow(QStringLiteral("&Nom :"), nom);
    formeRecueil->addRow(QStringLiteral("&Auteur :"), auteur);
    formeRecueil->addRow(QStringLiteral("&Description :"), description);
    formeRecueil->addRow(QStringLiteral("&Licence :"), licence);
    colonne->addWidget(recueil);

    // `numero` indexes the levels' texts directly, so the caller must give one that exists there.
    const auto& texteNiveau = textes.Niveaux[numero];
    auto* niveau = new QGroupBox(QStringLiteral("Niveau %1").arg(numero));
    auto* formeNiveau = new QFormLayout(niveau);
    QLineEdit* nomNiveau = Ligne(texteNiveau.Nom);
    QPlainTextEdit* indice = Paragraphe(texteNiveau.Indice);
    formeNiveau->addRow(QStringLiteral("N&om :"), nomNiveau);
    formeNiveau->addRow(QStringLiteral("&Indice :"), indice);
    colonne->addWidget(niveau);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &dialogue, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &dialogue, &QDialog::reject);
    colonne->addWidget(boutons);
    dialogue.resize(480, dialogue.sizeHint().height());
    if (dialogue.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Starting from a copy carries over the texts of the other levels, which have no field here.
    niveaux::TTextesRecueil changes = textes;
    changes.Nom = nom->text().trimmed().toStdString();
    changes.Auteur = auteur->text().trimmed().toStdString();
    changes.Licence = licence->text().trimmed().toStdString();
    changes.Description = description->toPlainText().trimmed().toStdString();
    changes.Niveaux[numero].Nom = nomNiveau->text().trimmed().toStdString();
    changes.Niveaux[numero].Indice = indice->toPlainText().trimmed().toStdString();
    return changes;
}

std::optional<niveaux::TTextesRecueil>
Dialogues::ProprietesRecueil(QWidget* fenetre, const niveaux::TTextesRecueil& textes, int numero) {
    return DemanderProprietes(fenetre, textes, numero);
}

} // namespace zelvik::editeur
