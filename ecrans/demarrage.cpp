#include "ecrans/demarrage.h"

#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/choix_recueil.h"
#include "ecrans/plateforme/guetteur_peinture.h"
#include "ecrans/plateforme/messages.h"
#include "jeu/etat.h"

#include <QIcon>
#include <QPixmap>

#include <cstdlib>
#include <future>
#include <optional>

// The resources live in a static library: they must be named once to be linked in.
static void InitialiserRessources() {
    Q_INIT_RESOURCE(ressources);
}

namespace zelvik::ecrans {

namespace {

struct TSonsOuverts {
    TSonsJeu Lecteurs;
    std::optional<std::string> Erreur;
};

TSonsOuverts OuvrirSons(const std::filesystem::path& base) {
    TSonsOuverts sons;
    sons.Erreur = OuvrirSonsJeu(sons.Lecteurs, base);
    FinirFilAudio();
    return sons;
}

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

    // Loading the sound libraries, opening the device and reading the six files take as long
    // as making the home screen: both are done at once. What the player sees stays in order:
    // the home screen's errors first, then a sound that cannot be opened, which ends the
    // program before the home screen is shown, then the pictures'.
    std::future<TSonsOuverts> sons =
        std::async(std::launch::async, [base = options.Base] { return OuvrirSons(base); });

    // The title picture and the game screen's pictures are read meanwhile too, and taken by
    // their screens as they are made.
    std::future<TTitreDecode> titre = std::async(std::launch::async, DecoderTitre);
    std::future<TImagesJeu> images =
        std::async(std::launch::async, [base = options.Base] { return ChargerImagesJeu(base); });

    TFormMain formMain(options.Base, options.FichierNiveaux, [&titre] { return titre.get(); });

    TFormJeu formJeu;
    auto [lecteurs, erreurSon] = sons.get();
    if (erreurSon) {
        SignalerErreur(*erreurSon);
        return EXIT_FAILURE;
    }
    formJeu.PrendreSons(std::move(lecteurs));
    if (auto erreur = formJeu.FormCreate(images.get())) {
        SignalerErreur(*erreur);
    }

    // The instructions screen is made when it is first asked for: nobody sees it before.
    std::optional<TFormInst> formInst;
    formMain.Relier(formJeu, [&formInst]() -> TFormInst& {
        if (!formInst) {
            formInst.emplace();
        }
        return *formInst;
    });

    TGuetteurPeinture guetteur(formMain, [&formMain, &options] {
        if (options.AccueilAffiche) {
            options.AccueilAffiche(formMain);
        }
    });
    formMain.MontrerMaximisee();
    if (formMain.FinDemandee()) {
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
        return application.exec();
    }
    if (options.ProposerGarderRecueil && Etat.NiveauxJouables) {
        QMetaObject::invokeMethod(
            &formMain, [fichier = options.FichierNiveaux] { ProposerGarderRecueil(fichier); },
            Qt::QueuedConnection);
    }
    if (options.NiveauDepart != 0) {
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
