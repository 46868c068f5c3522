#include "editeur/dialogues.h"

#include "ecrans/plateforme/messages.h"
#include "jeu/niveaux.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <vector>

namespace zelvik::editeur {

namespace {

QString Filtre(Dialogues::TSorteFichier sorte) {
    return sorte == Dialogues::TSorteFichier::Niveaux
               ? QStringLiteral(
                     "Recueils et fichiers de niveaux (*.zelvik *.Dat *.dat);;Recueils "
                     "(*.zelvik);;Fichiers de niveaux (*.Dat *.dat);;Tous les fichiers (*)")
               : QStringLiteral("Niveaux en texte (*.txt);;Tous les fichiers (*)");
}

struct TBouton {
    QString Texte;
    QMessageBox::ButtonRole Role;
};

// A question over the window with these buttons, the first the default and the last taken by
// Escape; the index of the button clicked, the last one when the box was closed otherwise.
std::size_t Demander(QWidget* fenetre, const QString& texte, const std::vector<TBouton>& boutons,
                     std::size_t parDefaut = 0) {
    QMessageBox boite(QMessageBox::Warning, QStringLiteral("Éditeur de niveaux Zelvik"), texte,
                      QMessageBox::NoButton, fenetre);
    std::vector<QPushButton*> poses;
    for (const TBouton& bouton : boutons) {
        poses.push_back(boite.addButton(bouton.Texte, bouton.Role));
    }
    boite.setDefaultButton(poses[parDefaut]);
    boite.setEscapeButton(poses.back());
    boite.exec();
    const auto clique = std::find(poses.begin(), poses.end(), boite.clickedButton());
    return clique == poses.end() ? poses.size() - 1
                                 : static_cast<std::size_t>(clique - poses.begin());
}

} // namespace

Dialogues::TReponse Dialogues::DemanderEnregistrer(QWidget* fenetre, const QString& texte) {
    constexpr std::array reponses = {TReponse::Enregistrer, TReponse::NePasEnregistrer,
                                     TReponse::Annuler};
    return reponses[Demander(fenetre, texte,
                             {{QStringLiteral("Enregistrer"), QMessageBox::AcceptRole},
                              {QStringLiteral("Ne pas enregistrer"), QMessageBox::DestructiveRole},
                              {QStringLiteral("Annuler"), QMessageBox::RejectRole}})];
}

Dialogues::TRemplacement Dialogues::DemanderRemplacement(QWidget* fenetre, const QString& texte) {
    constexpr std::array reponses = {TRemplacement::EnregistrerSous, TRemplacement::Remplacer,
                                     TRemplacement::Annuler};
    return reponses[Demander(fenetre, texte,
                             {{QStringLiteral("Enregistrer sous…"), QMessageBox::AcceptRole},
                              {QStringLiteral("Remplacer"), QMessageBox::DestructiveRole},
                              {QStringLiteral("Annuler"), QMessageBox::RejectRole}})];
}

bool Dialogues::Confirmer(QWidget* fenetre, const QString& texte, const QString& oui) {
    return Demander(fenetre, texte,
                    {{oui, QMessageBox::AcceptRole},
                     {QStringLiteral("Annuler"), QMessageBox::RejectRole}},
                    1) == 0;
}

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
    return QFileDialog::getSaveFileName(fenetre, titre, propose, Filtre(sorte));
}

std::optional<int> Dialogues::NiveauCible(QWidget* fenetre, int source) {
    bool ok = false;
    const int cible = QInputDialog::getInt(
        fenetre, QStringLiteral("Copier le niveau"),
        QStringLiteral("Copier le niveau %1 à la place du niveau :").arg(source),
        source == NbNiveaux ? 1 : source + 1, 1, NbNiveaux, 1, &ok);
    if (!ok || cible == source) {
        return std::nullopt;
    }
    return cible;
}

} // namespace zelvik::editeur
