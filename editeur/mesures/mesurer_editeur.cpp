// Prints what the editor's pieces cost: opening a level file with the small pictures of its 18
// levels (the editor's wait before it shows a file), and the checks run after every change. Run
// it from the folder that holds zelvdata/, like the editor: zelvik-editeur-mesures [FICHIER]
#include "ecrans/demarrage.h"
#include "ecrans/images_jeu.h"
#include "editeur/miniature.h"
#include "jeu/chemins.h"
#include "tools/niveaux/diagnostic.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

constexpr int Repetitions = 20;

double Millisecondes(const QElapsedTimer& chrono) {
    return static_cast<double>(chrono.nsecsElapsed()) / 1e6;
}

// The median and the slowest of several runs, in milliseconds.
struct TTemps {
    double Mediane = 0;
    double Pire = 0;
};
TTemps Chronometrer(const std::function<void()>& travail) {
    std::vector<double> temps;
    for (int k = 0; k < Repetitions; ++k) {
        QElapsedTimer chrono;
        chrono.start();
        travail();
        temps.push_back(Millisecondes(chrono));
    }
    std::sort(temps.begin(), temps.end());
    return {temps[temps.size() / 2], temps.back()};
}

void Ligne(const char* quoi, TTemps t, const char* cible = "") {
    std::printf("%-52s %8.2f ms  %8.2f ms  %s\n", quoi, t.Mediane, t.Pire, cible);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    zelvik::ecrans::InitialiserApplication(application);
    const std::filesystem::path fichier =
        argc > 1 ? std::filesystem::path(argv[1]) : zelvik::ResoudreChemin(zelvik::CheminNiveaux);

    zelvik::niveaux::TFichierOuvert ouvert;
    zelvik::ecrans::TImagesCases cases;
    zelvik::ecrans::TBitmap cadeau;
    zelvik::ecrans::TBitmap joueur;
    zelvik::editeur::TImagesMiniature reduites;
    std::vector<QImage> miniatures;
    bool imagesLues = true;

    const auto lireFichier = [&] { ouvert = zelvik::niveaux::OuvrirFichierNiveaux(fichier); };
    const auto chargerImages = [&] {
        imagesLues = !zelvik::ecrans::ChargerImagesCases(cases) &&
                     !cadeau.Charger(zelvik::ecrans::FichierCadeau) &&
                     joueur.ChargerRessource(QStringLiteral(":/joueur.bmp"));
    };
    const auto faireMiniatures = [&] {
        std::array<QImage, zelvik::NbTypesCase> opaques;
        for (std::size_t kind = 0; kind < cases.size(); ++kind) {
            opaques[kind] = cases[kind].Opaque();
        }
        reduites =
            zelvik::editeur::ReduireImages(opaques, cadeau.Transparente(), joueur.Transparente());
        miniatures.clear();
        for (int i = 1; i <= zelvik::NbNiveaux; ++i) {
            miniatures.push_back(zelvik::editeur::Miniature(ouvert.Niveaux[i], reduites));
        }
    };

    lireFichier();
    if (ouvert.ErreurLecture) {
        std::fprintf(stderr, "%s: %s\n", fichier.c_str(), ouvert.ErreurLecture->c_str());
        return EXIT_FAILURE;
    }
    chargerImages();
    if (!imagesLues) {
        std::fprintf(stderr, "the pictures of zelvdata/ could not be read from here\n");
        return EXIT_FAILURE;
    }

    std::printf("level file: %s, %d levels, %d refused by the game; %d runs each\n\n",
                fichier.c_str(), ouvert.NiveauxLus, static_cast<int>(ouvert.Endommages.size()),
                Repetitions);
    std::printf("%-52s %11s  %11s\n", "", "median", "slowest");
    const TTemps lecture = Chronometrer(lireFichier);
    const TTemps images = Chronometrer(chargerImages);
    const TTemps petites = Chronometrer(faireMiniatures);
    Ligne("reading and checking the file", lecture);
    Ligne("loading the 15 cell pictures, the gift, the player", images);
    Ligne("the 18 small pictures", petites);
    const TTemps ouverture = Chronometrer([&] {
        lireFichier();
        chargerImages();
        faireMiniatures();
    });
    Ligne("opening a file with its 18 small pictures", ouverture, "target <= 100 ms");

    // The checks panel runs every check after each change of the level shown.
    TTemps pireNiveau;
    int lent = 0;
    for (int i = 1; i <= zelvik::NbNiveaux; ++i) {
        const TTemps t =
            Chronometrer([&] { (void)zelvik::niveaux::DiagnostiquerNiveau(ouvert.Niveaux[i], i); });
        if (t.Mediane > pireNiveau.Mediane) {
            pireNiveau = t;
            lent = i;
        }
    }
    char quoi[64];
    std::snprintf(quoi, sizeof quoi, "the checks after a change (slowest: level %d)", lent);
    Ligne(quoi, pireNiveau, "one change, one check: well under a frame");
    return ouverture.Mediane <= 100 ? EXIT_SUCCESS : EXIT_FAILURE;
}
