/*
 * Starts the game on one level of the set being edited, by writing all the levels to a numbered
 * file in a temporary folder and passing its path on the command line. Essayer checks the level
 * number, the program and the folder in turn, and the first failure ends it with a French text.
 * The folder is made at the first try and shared by the later ones. The start itself goes through
 * a function given to the constructor, so another can take its place.
 */
#include "editeur/essai.h"

#include "tools/niveaux/fichier_niveaux.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace zelvik::editeur {

namespace {

bool DemarrerDetache(const QString& programme, const QStringList& arguments,
                     const QString& dossier) {
    return QProcess::startDetached(programme, arguments, dossier);
}

} // namespace

QStringList TypesDeJeu() {
    return {QStringLiteral("Facile"), QStringLiteral("Normal"), QStringLiteral("Ardu")};
}

LanceurEssai::LanceurEssai() : LanceurEssai(JeuInstalle(), DemarrerDetache) {}

LanceurEssai::LanceurEssai(QString jeu, TDemarreur demarreur)
    : jeu_(std::move(jeu)), demarreur_(std::move(demarreur)) {}

LanceurEssai::~LanceurEssai() = default;

QString LanceurEssai::JeuInstalle() {
    const QFileInfo voisin(QDir(QCoreApplication::applicationDirPath()), QStringLiteral("zelvik"));
    // A folder named zelvik, or a file without the right to run, is passed over and the command
    // path is searched instead.
    if (voisin.isFile() && voisin.isExecutable()) {
        return voisin.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("zelvik"));
}

std::optional<QString> LanceurEssai::Essayer(const TNiveaux& niveaux, int numero,
                                             const TReglagesEssai& reglages) {
    if (numero < 1 || numero > NbNiveaux) {
        return QStringLiteral("Il n'y a pas de niveau %1 à essayer : les niveaux vont de 1 à %2.")
            .arg(numero)
            .arg(NbNiveaux);
    }
    if (jeu_.isEmpty()) {
        return QStringLiteral("Le jeu « zelvik » est introuvable, ni à côté de l'éditeur ni dans "
                              "le chemin des commandes.");
    }
    if (dossier_ == nullptr) {
        // With a temporary folder that does not exist, Qt names none: the try's folder would
        // land at the root.
        const QString temporaire = QDir::tempPath();
        if (temporaire.isEmpty() || !QFileInfo(temporaire).isDir()) {
            return QStringLiteral("Impossible de créer un dossier temporaire pour l'essai : le "
                                  "dossier des fichiers temporaires (TMPDIR) n'existe pas.");
        }
        // Built in a local pointer and kept only once valid, so a failed creation is tried again
        // at the next call.
        auto dossier =
            std::make_unique<QTemporaryDir>(temporaire + QStringLiteral("/zelvik-essai-XXXXXX"));
        if (!dossier->isValid()) {
            return QStringLiteral("Impossible de créer un dossier temporaire pour l'essai : %1.")
                .arg(dossier->errorString());
        }
        dossier_ = std::move(dossier);
    }
    // A new file each time: a game started earlier may still be reading its own.
    const QString fichier = dossier_->filePath(QStringLiteral("essai-%1.dat").arg(++essais_));
    if (auto erreur = niveaux::EnregistrerFichierNiveaux(fichier.toStdString(), niveaux)) {
        return QString::fromStdString(*erreur);
    }
    // An index outside the list falls back to the first type; 1 gives "normal", 7 gives "facile".
    const QString type = TypesDeJeu().value(reglages.TypeDeJeu, TypesDeJeu().first()).toLower();
    // The number of enemies is brought into 1..MaxEnnemis, so 0 is passed as 1.
    const QStringList arguments{QStringLiteral("--niveaux"),
                                fichier,
                                QStringLiteral("--niveau"),
                                QString::number(numero),
                                QStringLiteral("--une-partie"),
                                QStringLiteral("--ennemis"),
                                QString::number(std::clamp(reglages.Ennemis, 1, MaxEnnemis)),
                                QStringLiteral("--type"),
                                type};
    if (!demarreur_(jeu_, arguments, QDir::currentPath())) {
        return QStringLiteral("Impossible de démarrer le jeu « %1 ».").arg(jeu_);
    }
    // Set only after a successful start, so a failed try leaves the previous game's file here.
    dernierFichier_ = fichier;
    return std::nullopt;
}

} // namespace zelvik::editeur
