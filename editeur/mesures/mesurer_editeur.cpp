// Prints what the editor's pieces cost: opening a level file, and the checks run after every
// change. Run it from the folder that holds zelvdata/, like the editor:
// zelvik-editeur-mesures [FICHIER]
#include "ecrans/demarrage.h"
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

    const auto lireFichier = [&] { ouvert = zelvik::niveaux::OuvrirFichierNiveaux(fichier); };
    lireFichier();
    if (ouvert.ErreurLecture) {
        std::fprintf(stderr, "%s: %s\n", fichier.c_str(), ouvert.ErreurLecture->c_str());
        return EXIT_FAILURE;
    }
    std::printf("level file: %s, %d levels, %d refused by the game; %d runs each\n\n",
                fichier.c_str(), ouvert.NiveauxLus, static_cast<int>(ouvert.Endommages.size()),
                Repetitions);
    std::printf("%-52s %11s  %11s\n", "", "median", "slowest");
    const TTemps lecture = Chronometrer(lireFichier);
    Ligne("reading and checking the file", lecture);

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
    return EXIT_SUCCESS;
}
