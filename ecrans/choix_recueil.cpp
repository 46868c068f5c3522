/*
 * Fills the home screen's list of level packs, keeps the chosen pack's path in an INI file between
 * runs, and loads a pack's levels into the shared game state. When a pack is offered for keeping,
 * it is opened for its name and author, the player is asked, and the path of the copy, not of the
 * original, becomes the remembered choice. Questions pass through one replaceable function, with a
 * message box when none is set.
 */
#include "ecrans/choix_recueil.h"

#include "ecrans/plateforme/messages.h"
#include "jeu/etat.h"
#include "tools/niveaux/niveaux_ouverts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QSettings>

namespace zelvik::ecrans {

namespace {

const QString CleRecueil = QStringLiteral("accueil/recueil");

// QSettings cannot be copied: the object is built directly in the caller, a new one at each call.
QSettings Reglages() {
    const auto fichier = niveaux::DossierReglagesJoueur() / "zelvik.ini";
    return QSettings(QString::fromStdString(fichier.string()), QSettings::IniFormat);
}

QString Libelle(const niveaux::TRecueilDisponible& recueil) {
    const QString nom = QString::fromStdString(recueil.Nom);
    if (recueil.Auteur.empty()) {
        return nom;
    }
    // Both values go into a single arg call, so a "%2" inside the pack's name is not replaced by
    // the author.
    return QStringLiteral("%1 (%2)").arg(nom, QString::fromStdString(recueil.Auteur));
}

// Starts empty, which PoserQuestion takes as "show the message box".
TQuestion& Repondeur() {
    static TQuestion repondeur;
    return repondeur;
}

} // namespace

QComboBox* CreerListeRecueils(QWidget* parent,
                              const std::vector<niveaux::TRecueilDisponible>& recueils) {
    auto* liste = new QComboBox(parent);
    liste->setGeometry(20, 546, 140, 22);
    for (const auto& recueil : recueils) {
        liste->addItem(Libelle(recueil));
        liste->setItemData(liste->count() - 1, Libelle(recueil), Qt::ToolTipRole);
    }
    // The names may be longer than the room under the buttons: the open list shows them whole.
    liste->view()->setMinimumWidth(liste->view()->sizeHintForColumn(0) + 20);
    liste->setToolTip(QStringLiteral("Recueil de niveaux"));
    return liste;
}

std::optional<std::filesystem::path> RecueilRetenu() {
    const QString chemin = Reglages().value(CleRecueil).toString();
    // A key never written reads as an empty string, so it counts as no choice.
    if (chemin.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(chemin.toStdString());
}

void RetenirRecueil(const std::filesystem::path& recueil) {
    QSettings reglages = Reglages();
    reglages.setValue(CleRecueil, QString::fromStdString(recueil.string()));
    reglages.sync();
}

TChargementNiveaux ChargerRecueil(const std::filesystem::path& recueil) {
    return niveaux::ChargerNiveauxJeu(recueil, Etat);
}

bool PoserQuestion(const QString& texte) {
    if (Repondeur()) {
        return Repondeur()(texte);
    }
    QMessageBox question(QMessageBox::Question, QStringLiteral("Information"), texte,
                         QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // The text can hold a name read from a pack: as plain text, any tags in it are shown, not
    // interpreted.
    question.setTextFormat(Qt::PlainText);
    question.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
    question.button(QMessageBox::No)->setText(QStringLiteral("Non"));
    question.setDefaultButton(QMessageBox::Yes);
    // Escape or the close box counts as "Non", the only button with the No role.
    return question.exec() == QMessageBox::Yes;
}

void ChoisirRepondeurQuestions(TQuestion repondeur) {
    Repondeur() = std::move(repondeur);
}

void ProposerGarderRecueil(const std::filesystem::path& recueil) {
    const auto dossier = niveaux::DossierRecueilsJoueur();
    if (niveaux::RecueilDejaChezLeJoueur(recueil, dossier)) {
        return;
    }
    const niveaux::TNiveauxOuverts ouverts = niveaux::OuvrirNiveaux(recueil);
    if (ouverts.Fichier.ErreurLecture) {
        return; // the home screen has said why it cannot be played
    }
    const niveaux::TRecueilDisponible lu{recueil, ouverts.Textes.Nom, ouverts.Textes.Auteur};
    if (!PoserQuestion(QStringLiteral("Garder le recueil « %1 » parmi vos recueils de niveaux, "
                                      "pour le retrouver sur l'écran d'accueil ?")
                           .arg(Libelle(lu)))) {
        return;
    }
    const auto copie = niveaux::CopierDansRecueilsJoueur(recueil, dossier);
    // The result holds either an error text or the copy's path; after a refusal or a failed copy,
    // the earlier choice stays remembered.
    if (const auto* erreur = std::get_if<std::string>(&copie)) {
        AfficherBoite(TSorteBoite::Erreur, QString::fromStdString(*erreur));
        return;
    }
    RetenirRecueil(std::get<std::filesystem::path>(copie));
}

} // namespace zelvik::ecrans
