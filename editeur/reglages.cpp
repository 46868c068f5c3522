/*
 * Reads and writes the editor's settings in one INI file. Each method opens its own QSettings
 * through Ouvrir and lets it go at the end, which is when pending changes are written out. Adding
 * to the recent list or taking from it is a read, an edit and a write by EcrireRecents, which
 * holds the list to its length.
 */
#include "editeur/reglages.h"

#include <QDir>
#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace zelvik::editeur {

namespace {

const QString CleRecents = QStringLiteral("fichiers/recents");
const QString CleDossier = QStringLiteral("fichiers/dernierDossier");
const QString CleEnnemis = QStringLiteral("essai/ennemis");
const QString CleType = QStringLiteral("essai/typeDeJeu");
const QString CleGeometrie = QStringLiteral("fenetre/geometrie");
const QString CleDisposition = QStringLiteral("fenetre/disposition");

std::unique_ptr<QSettings> Ouvrir() {
    return std::make_unique<QSettings>(Reglages::Fichier(), QSettings::IniFormat);
}

void EcrireRecents(QStringList recents) {
    // The latest file is first, so the oldest is the one dropped: a ninth entry pushes out the
    // last of eight.
    while (recents.size() > Reglages::NbRecents) {
        recents.removeLast();
    }
    Ouvrir()->setValue(CleRecents, recents);
}

} // namespace

QString Reglages::Fichier() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zelvik/editeur.conf");
}

QStringList Reglages::Recents() const {
    return Ouvrir()->value(CleRecents).toStringList();
}

void Reglages::AjouterRecent(const QString& fichier) {
    // One spelling per file, or the removal below would miss a duplicate: from /jeux, both «
    // a/../b » and « b » become /jeux/b.
    const QString absolu = QDir::cleanPath(QDir::current().absoluteFilePath(fichier));
    QStringList recents = Recents();
    recents.removeAll(absolu);
    recents.prepend(absolu);
    EcrireRecents(recents);
}

// The path must be spelled as Recents() gives it, since it is compared as is.
void Reglages::OterRecent(const QString& fichier) {
    QStringList recents = Recents();
    recents.removeAll(fichier);
    EcrireRecents(recents);
}

void Reglages::ViderRecents() {
    Ouvrir()->remove(CleRecents);
}

QString Reglages::DernierDossier() const {
    return Ouvrir()->value(CleDossier).toString();
}

void Reglages::ChoisirDernierDossier(const QString& dossier) {
    Ouvrir()->setValue(CleDossier, dossier);
}

TReglagesEssai Reglages::Essai() const {
    const auto reglages = Ouvrir();
    TReglagesEssai essai;
    // A hand-edited file may hold anything: out of range is the default.
    const int ennemis = reglages->value(CleEnnemis, essai.Ennemis).toInt();
    const int type = reglages->value(CleType, essai.TypeDeJeu).toInt();
    // Text that is no number reads as 0, so the default count of enemies stands.
    if (ennemis >= 1 && ennemis <= MaxEnnemis) {
        essai.Ennemis = ennemis;
    }
    if (type >= 0 && type < TypesDeJeu().size()) {
        essai.TypeDeJeu = type;
    }
    return essai;
}

void Reglages::ChoisirEssai(const TReglagesEssai& essai) {
    const auto reglages = Ouvrir();
    reglages->setValue(CleEnnemis, essai.Ennemis);
    reglages->setValue(CleType, essai.TypeDeJeu);
}

void Reglages::GarderFenetre(const QMainWindow& fenetre) {
    const auto reglages = Ouvrir();
    reglages->setValue(CleGeometrie, fenetre.saveGeometry());
    reglages->setValue(CleDisposition, fenetre.saveState());
}

bool Reglages::RendreFenetre(QMainWindow& fenetre) const {
    const auto reglages = Ouvrir();
    const QByteArray geometrie = reglages->value(CleGeometrie).toByteArray();
    // Without a usable geometry the docks are left alone too, and false tells the caller that
    // nothing was restored.
    if (geometrie.isEmpty() || !fenetre.restoreGeometry(geometrie)) {
        return false;
    }
    // QMainWindow finds its docks and toolbars by objectName, so they must exist before this call.
    fenetre.restoreState(reglages->value(CleDisposition).toByteArray());
    return true;
}

} // namespace zelvik::editeur
