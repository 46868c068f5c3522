// zelvik-fenetre-minimale [--texte]: the yardstick of the game's start-up, the least a Qt Widgets
// program does to show a window. It shows one empty window maximised, like the home screen, and
// at its first paint prints what the game's measuring tool prints for the home screen, then ends:
//     peinte <CLOCK_MONOTONIC in nanoseconds> <VmRSS in kB>
// With --texte the window shows one line of text too: the font machinery that any window with
// words in it sets up is then counted.
#include "ecrans/mesures/premiere_peinture.h"
#include "ecrans/plateforme/guetteur_peinture.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget fenetre;
    if (argc > 1 && std::strcmp(argv[1], "--texte") == 0) {
        new QLabel(QStringLiteral("Zelvik 2.0"), &fenetre);
    }
    zelvik::ecrans::TGuetteurPeinture guetteur(fenetre, [&fenetre] {
        zelvik::mesures::ImprimerPeinture();
        fenetre.close();
    });
    fenetre.showMaximized();
    return application.exec();
}
