/*
 * Asks the user through Qt dialogs and turns each answer into a value the caller can test: a
 * TReponse, a path that is empty on cancel, or an optional number. Nothing is remembered between
 * calls: the caller gives the starting values and acts on the answer. The file dialogs only choose
 * a path; they neither read nor write the file.
 */
#include "editeur/dialogues.h"

#include "ecrans/plateforme/messages.h"
#include "jeu/niveaux.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace zelvik::editeur {

namespace {

// Qt splits the filters at ";;" and starts on the first. Both "*.Dat" and "*.dat" are listed
// because some file systems tell them apart.
QString Filtre(Dialogues::TSorteFichier sorte) {
    return sorte == Dialogues::TSorteFichier::Niveaux
               ? QStringLiteral(
                     "Recueils et fichiers de niveaux (*.zelvik *.Dat *.dat);;Recueils "
                     "(*.zelvik);;Fichiers de niveaux (*.Dat *.dat);;Tous les fichiers (*)")
               : QStringLiteral("Niveaux en texte (*.txt);;Tous les fichiers (*)");
}

} // namespace

Dialogues::TReponse Dialogues::DemanderEnregistrer(QWidget* fenetre, const QString& texte) {
    QMessageBox boite(QMessageBox::Warning, QStringLiteral("Éditeur de niveaux Zelvik"), texte,
                      QMessageBox::NoButton, fenetre);
    auto* enregistrer = boite.addButton(QStringLiteral("Enregistrer"), QMessageBox::AcceptRole);
    auto* abandonner =
        boite.addButton(QStringLiteral("Ne pas enregistrer"), QMessageBox::DestructiveRole);
    auto* annuler = boite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    boite.setDefaultButton(enregistrer);
    // Escape and the window's close button then count as « Annuler ».
    boite.setEscapeButton(annuler);
    boite.exec();
    if (boite.clickedButton() == enregistrer) {
        return TReponse::Enregistrer;
    }
    // Whatever is neither of the first two buttons is taken as a cancel, so an unclear answer
    // never discards changes.
    return boite.clickedButton() == abandonner ? TReponse::NePasEnregistrer : TReponse::Annuler;
}

// The window goes unused: AfficherBoite is given only the kind of box and the text.
void Dialogues::Avertir(QWidget*, const QString& texte) {
    ecrans::AfficherBoite(ecrans::TSorteBoite::Avertissement, texte);
}

void Dialogues::Informer(QWidget*, const QString& texte) {
    ecrans::AfficherBoite(ecrans::TSorteBoite::Information, texte);
}

QString Dialogues::FichierAOuvrir(QWidget* fenetre, TSorteFichier sorte, const QString& dossier) {
    const QString titre = sorte == TSorteFichier::Niveaux ? QStringLiteral("Ouvrir des niveaux")
                                                          : QStringLiteral("Importer un niveau");
    return QFileDialog::getOpenFileName(fenetre, titre, dossier, Filtre(sorte));
}

QString Dialogues::FichierOuEnregistrer(QWidget* fenetre, TSorteFichier sorte,
                                        const QString& propose) {
    const QString titre = sorte == TSorteFichier::Niveaux
                              ? QStringLiteral("Enregistrer les niveaux sous")
                              : QStringLiteral("Exporter le niveau");
    // By default Qt asks for confirmation here before an existing file is chosen, so the caller
    // gets a path already agreed to.
    return QFileDialog::getSaveFileName(fenetre, titre, propose, Filtre(sorte));
}

std::optional<int> Dialogues::NiveauCible(QWidget* fenetre, int source) {
    bool ok = false;
    const int cible = QInputDialog::getInt(
        fenetre, QStringLiteral("Copier le niveau"),
        QStringLiteral("Copier le niveau %1 à la place du niveau :").arg(source),
        source == NbNiveaux ? 1 : source + 1, 1, NbNiveaux, 1, &ok);
    // Choosing the source itself is treated as giving up, so the caller never has to copy a level
    // onto itself.
    if (!ok || cible == source) {
        return std::nullopt;
    }
    return cible;
}

} // namespace zelvik::editeur
