// The boxes of the try's settings, of the replacing of a cell kind and of the help.
#include "editeur/dialogues.h"
#include "editeur/pieces.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zelvik::editeur {

namespace {

// The list has no parent yet; the form takes ownership of it when the row is added.
QComboBox* ListeDesCases(TTypeCase choisie) {
    auto* liste = new QComboBox;
    for (int k = 0; k < NbTypesCase; ++k) {
        // Each entry carries its kind as data, which Remplacement reads back instead of the
        // translated name.
        liste->addItem(NomPiece(PieceCase(static_cast<TTypeCase>(k))), k);
    }
    // Entries are added from kind 0 upward, so a kind is also its index. A value past the known
    // kinds falls back to the first entry.
    liste->setCurrentIndex(choisie < NbTypesCase ? choisie : 0);
    return liste;
}

// A form with its OK button named after what it does, and « Annuler ».
QDialogButtonBox* Boutons(QDialog& boite, QFormLayout& formulaire, const QString& action) {
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A new label leaves the button's role alone, so the first button still emits accepted and the
    // second still emits rejected.
    boutons->button(QDialogButtonBox::Ok)->setText(action);
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    QObject::connect(boutons, &QDialogButtonBox::accepted, &boite, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &boite, &QDialog::reject);
    formulaire.addRow(boutons);
    return boutons;
}

} // namespace

std::optional<TReglagesEssai> Dialogues::ReglagesEssai(QWidget* fenetre,
                                                       const TReglagesEssai& actuels) {
    // The box lives on the stack and owns the fields through its layout; their values must be read
    // before the function returns.
    QDialog boite(fenetre);
    boite.setWindowTitle(QStringLiteral("Essayer le niveau"));
    auto* formulaire = new QFormLayout(&boite);
    auto* ennemis = new QSpinBox;
    // The range comes before the value, because a spin box clamps what it is given: a setting of 0
    // would show as 1.
    ennemis->setRange(1, MaxEnnemis);
    ennemis->setValue(actuels.Ennemis);
    formulaire->addRow(QStringLiteral("Nombre d'adversaires :"), ennemis);
    auto* type = new QComboBox;
    type->addItems(TypesDeJeu());
    // The setting is the position in the list, so the order of TypesDeJeu() is part of its
    // meaning.
    type->setCurrentIndex(actuels.TypeDeJeu);
    formulaire->addRow(QStringLiteral("Type de jeu :"), type);
    Boutons(boite, *formulaire, QStringLiteral("Essayer"));
    // Escape and closing the window end here too, and the caller's settings stay as they were.
    if (boite.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return TReglagesEssai{ennemis->value(), type->currentIndex()};
}

std::optional<Dialogues::TRemplacementCases>
Dialogues::Remplacement(QWidget* fenetre, const TRemplacementCases& propose, bool dansLaZone) {
    QDialog boite(fenetre);
    boite.setWindowTitle(QStringLiteral("Remplacer une sorte de case"));
    auto* formulaire = new QFormLayout(&boite);
    QComboBox* de = ListeDesCases(propose.De);
    QComboBox* par = ListeDesCases(propose.Par);
    // The flag changes only the wording; the caller is the one that limits the replacement to the
    // area.
    formulaire->addRow(dansLaZone ? QStringLiteral("Dans la sélection, remplacer :")
                                  : QStringLiteral("Dans tout le niveau, remplacer :"),
                       de);
    formulaire->addRow(QStringLiteral("par :"), par);
    Boutons(boite, *formulaire, QStringLiteral("Remplacer"));
    if (boite.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The two lists are independent, so the same kind can come back in both fields.
    return TRemplacementCases{static_cast<TTypeCase>(de->currentData().toInt()),
                              static_cast<TTypeCase>(par->currentData().toInt())};
}

// Shown without exec, so the editor stays usable while the help is open. The window must not be
// null, since it is searched for an earlier help dialog and owns the new one.
void Dialogues::Aide(QWidget* fenetre, const QString& html) {
    // One help window per editor window, brought back to the front when asked again.
    auto* aide = fenetre->findChild<QDialog*>(QStringLiteral("aide"));
    if (aide == nullptr) {
        aide = new QDialog(fenetre);
        // This name is what findChild looks for at the next call. Closing only hides the dialog,
        // so it is found again with its size and place.
        aide->setObjectName(QStringLiteral("aide"));
        aide->setWindowTitle(QStringLiteral("Aide de l'éditeur de niveaux"));
        auto* colonne = new QVBoxLayout(aide);
        auto* texte = new QTextBrowser;
        texte->setObjectName(QStringLiteral("texte"));
        colonne->addWidget(texte);
        auto* fermer = new QDialogButtonBox(QDialogButtonBox::Close);
        fermer->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fermer"));
        // A Close button has the reject role: it emits rejected, never accepted.
        QObject::connect(fermer, &QDialogButtonBox::rejected, aide, &QDialog::close);
        colonne->addWidget(fermer);
        aide->resize(620, 640);
    }
    // Set at every call, even on a reused dialog, so the page shows the text passed this time.
    aide->findChild<QTextBrowser*>(QStringLiteral("texte"))->setHtml(html);
    // show brings back a dialog that was closed; raise and activateWindow serve one that is open
    // behind another window.
    aide->show();
    aide->raise();
    aide->activateWindow();
}

} // namespace zelvik::editeur
