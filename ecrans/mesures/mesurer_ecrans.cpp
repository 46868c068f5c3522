// Prints what the screens cost. Run it from the folder that holds zelvdata/, like the game.
//   zelvik-mesures [nombre de peintures]
//       the start-up up to the painted home screen and its memory, then the painting of a whole
//       game screen and of one tick;
//   zelvik-mesures --demarrage [nombre de tours]
//       the game's start-up against the least Qt window (zelvik-fenetre-minimale, beside this
//       program), empty and with a line of text, each started afresh in turn, from exec to its
//       first paint, and their memory; on a real display (under Xvfb with a window manager:
//       scripts/mesurer-ecrans.sh);
//   zelvik-mesures --accueil
//       one start-up of the game up to its painted home screen, as the comparison starts it.
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/demarrage.h"
#include "ecrans/mesures/premiere_peinture.h"
#include "ecrans/plateforme/messages.h"
#include "jeu/etat.h"
#include "jeu/niveaux.h"
#include "jeu/partie.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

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

// One start of a program, from exec to its first paint.
struct TDemarrage {
    double Millisecondes;
    long RssKo;
};

// Starts `programme` with `arguments` and reads the line it prints at its first paint; nothing
// when it did not print one or did not end well.
std::optional<TDemarrage> Lancer(const std::string& programme,
                                 const std::vector<std::string>& arguments) {
    int tube[2];
    if (pipe(tube) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
    posix_spawn_file_actions_addclose(&actions, tube[1]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programme.c_str()));
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t enfant = 0;
    const long long lancement = zelvik::mesures::HorlogeMonotone();
    const int erreur =
        posix_spawn(&enfant, programme.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(tube[1]);
    std::string sortie;
    if (erreur == 0) {
        char tampon[256];
        for (ssize_t lus; (lus = read(tube[0], tampon, sizeof tampon)) > 0;) {
            sortie.append(tampon, static_cast<std::size_t>(lus));
        }
    }
    close(tube[0]);
    int statut = 0;
    if (erreur != 0 || waitpid(enfant, &statut, 0) != enfant || !WIFEXITED(statut) ||
        WEXITSTATUS(statut) != 0) {
        return std::nullopt;
    }
    long long peinte = 0;
    long rss = 0;
    const auto debut = sortie.find("peinte ");
    if (debut == std::string::npos ||
        std::sscanf(sortie.c_str() + debut, "peinte %lld %ld", &peinte, &rss) != 2) {
        return std::nullopt;
    }
    return TDemarrage{static_cast<double>(peinte - lancement) / 1e6, rss};
}

double Mediane(std::vector<double> valeurs) {
    std::sort(valeurs.begin(), valeurs.end());
    const std::size_t n = valeurs.size();
    return n % 2 == 1 ? valeurs[n / 2] : (valeurs[n / 2 - 1] + valeurs[n / 2]) / 2;
}

struct TSerie {
    std::vector<double> Millisecondes;
    std::vector<double> RssMo;

    void Ajouter(const TDemarrage& d) {
        Millisecondes.push_back(d.Millisecondes);
        RssMo.push_back(static_cast<double>(d.RssKo) / 1024.0);
    }
    void Imprimer(const char* nom) const {
        std::printf("  %-26s median %6.1f ms (min %6.1f, max %6.1f), RSS median %5.1f MB\n", nom,
                    Mediane(Millisecondes),
                    *std::min_element(Millisecondes.begin(), Millisecondes.end()),
                    *std::max_element(Millisecondes.begin(), Millisecondes.end()), Mediane(RssMo));
    }
};

constexpr double RapportVise = 1.3;
constexpr double SurplusMemoireVise = 15.0; // MB

// The game's start-up against the least Qt window, with and without a line of text, in turn, so
// that a drift of the machine's speed weighs on all alike.
int ComparerDemarrages(const char* soiMeme, int paires) {
    const std::filesystem::path ici = std::filesystem::absolute(soiMeme).parent_path();
    const std::string jeu = std::filesystem::absolute(soiMeme).string();
    const std::string minimale = (ici / "zelvik-fenetre-minimale").string();
    struct TProgramme {
        const char* Nom;
        std::string Chemin;
        std::vector<std::string> Arguments;
        TSerie Serie;
    };
    std::vector<TProgramme> programmes = {
        {"game, home screen:", jeu, {"--accueil"}, {}},
        {"least Qt window:", minimale, {}, {}},
        {"least Qt window with text:", minimale, {"--texte"}, {}},
    };
    std::vector<std::vector<double>> rapports(programmes.size());
    // The first start of each fills the file cache; it is not counted.
    for (int k = -1; k < paires; ++k) {
        std::vector<double> tour(programmes.size());
        // Each goes first in its turn.
        for (std::size_t n = 0; n < programmes.size(); ++n) {
            const std::size_t p = (n + static_cast<std::size_t>(k + 1)) % programmes.size();
            TProgramme& programme = programmes[p];
            const auto d = Lancer(programme.Chemin, programme.Arguments);
            if (!d) {
                std::fprintf(stderr, "%s %s did not reach its first paint\n",
                             programme.Chemin.c_str(),
                             programme.Arguments.empty() ? "" : programme.Arguments[0].c_str());
                return EXIT_FAILURE;
            }
            tour[p] = d->Millisecondes;
            if (k >= 0) {
                programme.Serie.Ajouter(*d);
            }
        }
        if (k >= 0) {
            for (std::size_t p = 1; p < programmes.size(); ++p) {
                rapports[p].push_back(tour[0] / tour[p]);
            }
        }
    }
    const char* affichage = std::getenv("DISPLAY");
    std::printf("exec to the first paint, %d runs of each in turn, on DISPLAY=%s:\n", paires,
                affichage != nullptr ? affichage : "(none)");
    for (const TProgramme& programme : programmes) {
        programme.Serie.Imprimer(programme.Nom);
    }
    const TSerie& serieJeu = programmes[0].Serie;
    for (std::size_t p = 1; p < programmes.size(); ++p) {
        const TSerie& serie = programmes[p].Serie;
        const double rapport = Mediane(serieJeu.Millisecondes) / Mediane(serie.Millisecondes);
        const double surplus = Mediane(serieJeu.RssMo) - Mediane(serie.RssMo);
        std::printf("  against the %s\n", programmes[p].Nom);
        std::printf("    ratio of the medians %.2f (median of the runs' ratios %.2f; aim <= %.1f: "
                    "%s)\n",
                    rapport, Mediane(rapports[p]), RapportVise,
                    rapport <= RapportVise ? "met" : "missed");
        std::printf("    RSS %+.1f MB (aim <= +%.0f MB: %s)\n", surplus, SurplusMemoireVise,
                    surplus <= SurplusMemoireVise ? "met" : "missed");
    }
    return EXIT_SUCCESS;
}

// One start-up of the game to its painted home screen, which then closes: the program ends.
int AccueilSeul(QApplication& application) {
    zelvik::ecrans::TOptionsDemarrage options;
    options.AccueilAffiche = [](zelvik::ecrans::TFormMain& formMain) {
        zelvik::mesures::ImprimerPeinture();
        formMain.close();
    };
    return zelvik::ecrans::Demarrer(application, options);
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer depuisLeDebut;
    depuisLeDebut.start();
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "--demarrage") {
        return ComparerDemarrages(argv[0], argc > 2 ? std::max(1, std::atoi(argv[2])) : 25);
    }
    QApplication application(argc, argv);
    if (mode == "--accueil") {
        return AccueilSeul(application);
    }
    const int peintures = argc > 1 ? std::atoi(argv[1]) : 200;

    double demarrage = 0;
    double depuisLancement = 0;
    long rss = 0;
    zelvik::ecrans::TOptionsDemarrage options;
    options.AccueilAffiche = [&](zelvik::ecrans::TFormMain& formMain) {
        demarrage = Millisecondes(depuisLeDebut);
        depuisLancement = DepuisLeLancement();
        rss = zelvik::mesures::MemoireKo("VmRSS");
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
