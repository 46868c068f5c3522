#include "ecrans/demarrage.h"

#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/choix_recueil.h"
#include "ecrans/demo.h"
#include "ecrans/parties.h"
#include "ecrans/plateforme/guetteur_peinture.h"
#include "ecrans/plateforme/messages.h"
#include "ecrans/plateforme/traductions.h"
#include "jeu/etat.h"

#include <QIcon>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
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
    TraduireQtEnFrancais(application);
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

    // Every game is recorded; the level file is known by its bytes, as they were when read.
    TEnregistrementJeu enregistrement(formJeu, ReconnaitreNiveaux(formMain.FichierNiveauxJoues()),
                                      options.DossierParties);
    formMain.RecueilChange = [&enregistrement](const std::filesystem::path& fichier) {
        enregistrement.ChangerNiveaux(ReconnaitreNiveaux(fichier));
    };
    formJeu.Suivre(&enregistrement);
    if (!options.FichierNiveaux.empty()) {
        formJeu.NommerFichierNiveaux(options.FichierNiveaux.string());
    }
    TRevoirPartie revoir(formJeu);

    // The instructions screen is made when it is first asked for: nobody sees it before.
    std::optional<TFormInst> formInst;
    formMain.Relier(formJeu, [&formInst]() -> TFormInst& {
        if (!formInst) {
            formInst.emplace();
        }
        return *formInst;
    });

    if (options.NbEnnemis != 0) {
        formMain.TrackEnnemis->setValue(options.NbEnnemis);
    }
    if (options.TypeDeJeu >= 0 &&
        options.TypeDeJeu < static_cast<int>(formMain.ItemsDifficulte.size())) {
        formMain.ItemsDifficulte[static_cast<std::size_t>(options.TypeDeJeu)]->setChecked(true);
    }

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
    if (options.Demonstration) {
        QMetaObject::invokeMethod(
            &formMain,
            [&formMain, &formJeu, niveau = std::max(options.NiveauDepart, 1)] {
                JouerDemonstration(formMain, formJeu, niveau);
            },
            Qt::QueuedConnection);
    } else if (options.NiveauDepart != 0) {
        // Once the message loop runs, as if the level had been chosen and "Jouer" clicked.
        QMetaObject::invokeMethod(
            &formMain,
            [&formMain, niveau = options.NiveauDepart, unePartie = options.UnePartie] {
                Etat.NiveauCourant = static_cast<std::uint8_t>(niveau - 1);
                formMain.BoutonJeuClick();
                if (unePartie) {
                    formMain.close();
                }
            },
            Qt::QueuedConnection);
    } else if (!options.FichierRevoir.empty()) {
        QMetaObject::invokeMethod(
            &formMain,
            [&revoir, &enregistrement, fichier = options.FichierRevoir] {
                if (auto erreur = revoir.Revoir(fichier, enregistrement.Niveaux())) {
                    AfficherBoite(TSorteBoite::Erreur, QString::fromStdString(*erreur));
                }
            },
            Qt::QueuedConnection);
    }
    const int code = application.exec();
    formJeu.Suivre(nullptr);
    return code;
}

} // namespace zelvik::ecrans
