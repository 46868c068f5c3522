#include "ecrans/demarrage.h"

#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/plateforme/guetteur_peinture.h"
#include "ecrans/plateforme/messages.h"
#include "jeu/etat.h"

#include <QIcon>
#include <QPixmap>

#include <cstdlib>

// The resources live in a static library: they must be named once to be linked in.
static void InitialiserRessources() {
    Q_INIT_RESOURCE(ressources);
}

namespace zelvik::ecrans {

namespace {

void SignalerErreur(const std::string& texte) {
    AfficherBoite(TSorteBoite::Erreur, QString::fromStdString(texte));
}

} // namespace

void InitialiserApplication(QApplication& application) {
    InitialiserRessources();
    // The title names the program where its own window has no caption (the home screen). It is
    // not set as the display name, which would be appended to every caption ("Information").
    application.setApplicationName(TitreProgramme);
    application.setWindowIcon(QIcon(QPixmap(QStringLiteral(":/icone.bmp"))));
}

int Demarrer(QApplication& application, const TOptionsDemarrage& options) {
    InitialiserApplication(application);

    TFormMain formMain(options.Base, options.FichierNiveaux);

    TFormJeu formJeu;
    if (auto erreur = formJeu.OuvrirSons(options.Base)) {
        SignalerErreur(*erreur);
        return EXIT_FAILURE;
    }
    if (auto erreur = formJeu.FormCreate(options.Base)) {
        SignalerErreur(*erreur);
    }

    TFormInst formInst;
    formMain.Relier(formJeu, formInst);

    TGuetteurPeinture guetteur(formMain, [&formMain, &options] {
        if (options.AccueilAffiche) {
            options.AccueilAffiche(formMain);
        }
    });
    formMain.MontrerMaximisee();
    if (formMain.FinDemandee()) {
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    } else if (options.NiveauDepart != 0) {
        // Once the message loop runs, as if the level had been chosen and "Jouer" clicked.
        QMetaObject::invokeMethod(
            &formMain,
            [&formMain, niveau = options.NiveauDepart] {
                Etat.NiveauCourant = static_cast<std::uint8_t>(niveau - 1);
                formMain.BoutonJeuClick();
            },
            Qt::QueuedConnection);
    }
    return application.exec();
}

} // namespace zelvik::ecrans
