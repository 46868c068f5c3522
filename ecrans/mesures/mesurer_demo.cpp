// Prints how long the robot's decisions take in demonstrations on the game screen: the tick
// waits for each one, so the slowest are what a watcher could see stutter. Run it from the folder
// that holds zelvdata/, like the game.
//   zelvik-mesure-demo [parties [niveau [adversaires]]]
//       that many demonstrations (20 by default) from that level (12) with that many enemies (4)
//       on "Ardu", each to its end; the clock ticks as fast as it can, which changes nothing to
//       a decision; the count of decisions, their median, p99, p99.9 and the slowest.
#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/demarrage.h"
#include "ecrans/demo.h"
#include "ecrans/plateforme/messages.h"
#include "jeu/etat.h"

#include <QApplication>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[]) {
    using namespace zelvik;
    using namespace zelvik::ecrans;
    QApplication application(argc, argv);
    InitialiserApplication(application);
    const int parties = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int niveau = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, NbNiveaux) : 12;
    const int ennemis = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, MaxEnnemis) : 4;

    // Boxes are answered at once: only the decisions are timed.
    ChoisirAfficheurBoites([](const TBoite&) {});
    TFormMain formMain(".");
    TFormJeu formJeu;
    if (formJeu.OuvrirSons(".") || formJeu.FormCreate(".") || !Etat.NiveauxJouables) {
        std::fprintf(stderr, "no game to play: run it from the folder that holds zelvdata/\n");
        return EXIT_FAILURE;
    }
    TFormInst formInst;
    formMain.Relier(formJeu, formInst);
    formMain.TrackEnnemis->setValue(ennemis);
    formMain.ItemsDifficulte[2]->setChecked(true);
    formMain.MontrerMaximisee();

    std::vector<double> durees;
    formJeu.Pilote().DureeDecision = [&](std::chrono::nanoseconds duree) {
        durees.push_back(std::chrono::duration<double, std::milli>(duree).count());
    };
    std::vector<int> niveauxAtteints;
    for (int k = 0; k < parties; ++k) {
        int plusLoin = niveau;
        // After the tick the home screen's speed set: the next ones as fast as they can.
        const auto suivi = QObject::connect(&formJeu.Horloge, &QTimer::timeout, &formJeu, [&] {
            plusLoin = std::max<int>(plusLoin, Etat.NiveauCourant);
            if (formJeu.Horloge.interval() != 1) {
                formJeu.Horloge.setInterval(1);
            }
        });
        JouerDemonstration(formMain, formJeu, niveau);
        QObject::disconnect(suivi);
        niveauxAtteints.push_back(plusLoin);
        std::fprintf(stderr, "game %d: %zu decisions so far\n", k + 1, durees.size());
    }
    if (durees.empty()) {
        std::fprintf(stderr, "the robot made no decision\n");
        return EXIT_FAILURE;
    }
    std::sort(durees.begin(), durees.end());
    const auto centile = [&](double p) {
        return durees[std::min(durees.size() - 1, static_cast<std::size_t>(p * durees.size()))];
    };
    std::printf("%d demonstrations from level %d, %d enemies, Ardu: %zu decisions\n", parties,
                niveau, ennemis, durees.size());
    std::printf("decision: median %.3f ms, p99 %.3f ms, p99.9 %.3f ms, max %.3f ms\n", centile(0.5),
                centile(0.99), centile(0.999), durees.back());
    std::printf("furthest level of each game:");
    for (const int n : niveauxAtteints) {
        std::printf(" %d", n);
    }
    std::printf("\n");
    return EXIT_SUCCESS;
}
