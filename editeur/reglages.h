#pragma once

#include "editeur/essai.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMainWindow;

namespace zelvik::editeur {

// What the editor keeps from one session to the next, in the user's configuration folder
// ($XDG_CONFIG_HOME/zelvik/editeur.conf): the files last opened, the folder last used, the
// window's size and docks, the try's settings. Read and written at each use, so two editors
// open at once share them.
class Reglages {
  public:
    static constexpr int NbRecents = 8;

    // The file, where the environment says now.
    static QString Fichier();

    // The level files last opened or saved, the latest first.
    QStringList Recents() const;
    void AjouterRecent(const QString& fichier);
    void OterRecent(const QString& fichier);
    void ViderRecents();

    QString DernierDossier() const;
    void ChoisirDernierDossier(const QString& dossier);

    TReglagesEssai Essai() const;
    void ChoisirEssai(const TReglagesEssai& essai);

    void GarderFenetre(const QMainWindow& fenetre);
    // The size, place and docks kept last time; false when there were none.
    bool RendreFenetre(QMainWindow& fenetre) const;
};

} // namespace zelvik::editeur
