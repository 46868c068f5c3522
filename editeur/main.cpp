#include "ecrans/demarrage.h"
#include "editeur/fenetre.h"
#include "jeu/chemins.h"

#include <QApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* Usage = "usage : zelvik-editeur [FICHIER]\n"
                              "  FICHIER  le fichier de niveaux à modifier (par défaut\n"
                              "           zelvdata/Niveaux.Dat du dossier courant)\n"
                              "  --aide   affiche ce texte\n";

} // namespace

// The level editor. Like the game, it finds zelvdata/ in the folder it is started from.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    zelvik::ecrans::InitialiserApplication(application);
    std::filesystem::path fichier;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--aide") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (argv[i][0] == '-' || !fichier.empty()) {
            std::fprintf(stderr, "zelvik-editeur : argument inattendu « %s »\n%s", argv[i], Usage);
            return 2;
        }
        fichier = argv[i];
    }

    zelvik::editeur::FenetreEditeur fenetre(".");
    if (fenetre.RendreDisposition()) {
        fenetre.show();
    } else {
        // Room for the whole grid at the game's size beside the levels and the palette, on a
        // screen that has it with the window's frame around; a smaller screen gets the window
        // maximised, its frame within the screen, and the grid shrinks to fit.
        const QSize ecran = fenetre.screen()->availableGeometry().size();
        const QSize voulue(1400, 880);
        constexpr int Cadre = 48;
        if (ecran.width() >= voulue.width() + Cadre && ecran.height() >= voulue.height() + Cadre) {
            fenetre.resize(voulue);
            fenetre.show();
        } else {
            fenetre.showMaximized();
        }
    }
    QTimer::singleShot(0, &fenetre, [&fenetre, fichier] {
        if (const auto& erreur = fenetre.ErreurImages()) {
            zelvik::editeur::Dialogues().Avertir(&fenetre,
                                                 QStringLiteral("Des images du jeu manquent : %1")
                                                     .arg(QString::fromStdString(*erreur)));
        }
        if (!fichier.empty()) {
            fenetre.OuvrirFichier(fichier);
            return;
        }
        const auto parDefaut = zelvik::ResoudreChemin(zelvik::CheminNiveaux, ".");
        std::error_code erreur;
        if (std::filesystem::exists(parDefaut, erreur)) {
            fenetre.OuvrirFichier(parDefaut);
        } else {
            fenetre.statusBar()->showMessage(
                QStringLiteral("Pas de zelvdata/Niveaux.Dat ici : 18 niveaux vides, à "
                               "enregistrer où vous voulez."));
        }
    });
    return application.exec();
}
