// Prints what the screens cost: the start-up up to the painted home screen and its memory, then
// the painting of a whole game screen and of one tick. Run it from the folder that holds
// zelvdata/, like the game: zelvik-mesures [nombre de peintures]
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/demarrage.h"
#include "ecrans/plateforme/messages.h"
#include "jeu/etat.h"
#include "jeu/niveaux.h"
#include "jeu/partie.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A memory figure of this process ("VmRSS"), in kilobytes.
long MemoireKo(const std::string& champ) {
    std::ifstream etat("/proc/self/status");
    std::string ligne;
    while (std::getline(etat, ligne)) {
        if (ligne.rfind(champ + ":", 0) == 0) {
            return std::strtol(ligne.c_str() + champ.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

// Milliseconds since the kernel started this process (to 10 ms), loading of the libraries
// included.
double DepuisLeLancement() {
    std::ifstream stat("/proc/self/stat");
    std::string champ;
    for (int k = 0; k < 22 && stat >> champ; ++k) {
    }
    std::ifstream uptime("/proc/uptime");
    double secondes = 0;
    uptime >> secondes;
    const double debut =
        std::strtod(champ.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (secondes - debut) * 1000.0;
}

double Millisecondes(const QElapsedTimer& chrono) {
    return static_cast<double>(chrono.nsecsElapsed()) / 1e6;
}

// The level `numero` laid out with four enemies, as a game's first tick leaves it.
bool PreparerPartie(zelvik::ecrans::TFormJeu& formJeu, int numero) {
    using zelvik::Etat;
    if (auto erreur = formJeu.OuvrirSons()) {
        std::fprintf(stderr, "%s\n", erreur->c_str());
        return false;
    }
    if (auto erreur = formJeu.FormCreate()) {
        std::fprintf(stderr, "%s\n", erreur->c_str());
        return false;
    }
    Etat.NbEnnemis = 4;
    Etat.FacteurDifficulte = 4;
    Etat.NiveauCourant = static_cast<std::uint8_t>(numero - 1);
    zelvik::NouveauJeu();
    formJeu.Horloge.stop();
    return Etat.NiveauCourant == numero;
}

// Counts the paint events of the widgets it watches.
class TCompteurPeintures final : public QObject {
  public:
    int Peintures = 0;

  protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) {
            ++Peintures;
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer depuisLeDebut;
    depuisLeDebut.start();
    QApplication application(argc, argv);
    const int peintures = argc > 1 ? std::atoi(argv[1]) : 200;

    double demarrage = 0;
    double depuisLancement = 0;
    long rss = 0;
    zelvik::ecrans::TOptionsDemarrage options;
    options.AccueilAffiche = [&](zelvik::ecrans::TFormMain& formMain) {
        demarrage = Millisecondes(depuisLeDebut);
        depuisLancement = DepuisLeLancement();
        rss = MemoireKo("VmRSS");
        formMain.close();
    };
    if (zelvik::ecrans::Demarrer(application, options) != 0 || demarrage == 0) {
        std::fprintf(stderr, "the start-up did not reach the home screen\n");
        return EXIT_FAILURE;
    }
    std::printf("start-up to the painted home screen: %.1f ms from main, %.0f ms from exec\n",
                demarrage, depuisLancement);
    std::printf("memory then: RSS %ld kB\n", rss);

    // Boxes (a capture, the ready prompt) are answered at once: only the painting is timed.
    zelvik::ecrans::ChoisirAfficheurBoites([](const zelvik::ecrans::TBoite&) {});
    zelvik::ecrans::TFormJeu formJeu;
    if (!zelvik::Etat.NiveauxJouables || !PreparerPartie(formJeu, 1)) {
        std::fprintf(stderr, "no game to paint\n");
        return EXIT_FAILURE;
    }
    formJeu.resize(800, 600);
    QImage image(formJeu.size(), QImage::Format_RGB32);

    QElapsedTimer chrono;
    chrono.start();
    for (int k = 0; k < peintures; ++k) {
        formJeu.render(&image);
    }
    std::printf("painting the whole game screen once: %.3f ms (mean of %d)\n",
                Millisecondes(chrono) / peintures, peintures);

    // Ticks on the shown screen, each followed by the repaint of what it moved.
    formJeu.show();
    QCoreApplication::processEvents();
    TCompteurPeintures compteur;
    for (QObject* enfant : formJeu.children()) {
        enfant->installEventFilter(&compteur);
    }
    int ticks = 0;
    chrono.restart();
    for (; ticks < peintures && formJeu.isVisible(); ++ticks) {
        zelvik::HorlogeTimer();
        formJeu.Horloge.stop();
        // The repaint is asked for by the tick and made by the message loop.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    std::printf("one tick of level 1 with four enemies, repaint included: %.3f ms (mean of %d, "
                "%.1f components painted per tick)\n",
                Millisecondes(chrono) / ticks, ticks,
                static_cast<double>(compteur.Peintures) / ticks);
    return EXIT_SUCCESS;
}
