// Prints what the screens cost. Run it from the folder that holds zelvdata/, like the game.
//   zelvik-mesures [nombre de peintures]
//       the start-up up to the painted home screen and its memory, then the painting of a whole
//       game screen and of one tick;
//   zelvik-mesures --demarrage [nombre de tours]
//       the game's start-up against the least Qt window (zelvik-fenetre-minimale, beside this
//       program), empty and with a line of text, each started afresh in turn, from exec to its
//       first paint, and their memory; on a real display (under Xvfb with a window manager:
//       scripts/mesurer-ecrans.sh);
//   zelvik-mesures --horloge [nombre de ticks]
//       the game clock's regularity in a real window at each of the five speeds: the time from
//       the start of one tick to the next, its median, p1, p99 and the share within 2 ms of the
//       set interval (under Xvfb with a window manager: scripts/mesurer-ecrans.sh);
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
#include "tools/nombres.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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

// The value below which a fraction `p` of the values lie (nearest rank).
double Centile(std::vector<double> valeurs, double p) {
    std::sort(valeurs.begin(), valeurs.end());
    const auto rang = static_cast<std::size_t>(p * static_cast<double>(valeurs.size() - 1) + 0.5);
    return valeurs[std::min(rang, valeurs.size() - 1)];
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

// Milliseconds between two readings of the monotonic clock.
double Ecart(long long avant, long long apres) {
    return static_cast<double>(apres - avant) / 1e6;
}

// Watches the game clock: when each tick starts (the clock's event, before the tick handler)
// and when it ends (after the handler, the clock switched on again).
class TChronoTicks final : public QObject {
  public:
    std::vector<long long> Debuts;
    std::vector<long long> Fins;

  protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Timer) {
            Debuts.push_back(zelvik::mesures::HorlogeMonotone());
        }
        return false;
    }
};

// The game clock in a real window: at each of the five speeds, `ticks` ticks of games played
// by nobody (the enemies catch the player, the boxes are answered at once, a lost game is
// followed by another), and the spread of the time from the start of one tick to the next.
int MesurerHorloge(int ticks) {
    using zelvik::Etat;
    zelvik::ecrans::ChoisirAfficheurBoites([](const zelvik::ecrans::TBoite&) {});
    const auto niveaux = zelvik::ChargerNiveaux(Etat.Niveaux);
    Etat.NiveauxJouables = niveaux.Jouables;
    zelvik::ecrans::TFormJeu formJeu;
    if (!niveaux.Jouables) {
        std::fprintf(stderr, "%s\n", niveaux.Erreur.c_str());
        return EXIT_FAILURE;
    }
    if (auto erreur = formJeu.OuvrirSons()) {
        std::fprintf(stderr, "%s\n", erreur->c_str());
        return EXIT_FAILURE;
    }
    if (auto erreur = formJeu.FormCreate()) {
        std::fprintf(stderr, "%s\n", erreur->c_str());
        return EXIT_FAILURE;
    }
    TChronoTicks chrono;
    formJeu.Horloge.installEventFilter(&chrono);
    // Connected after the game's own handler: runs once the tick is over.
    QObject::connect(&formJeu.Horloge, &QTimer::timeout, &formJeu, [&] {
        chrono.Fins.push_back(zelvik::mesures::HorlogeMonotone());
        if (static_cast<int>(chrono.Fins.size()) > ticks) {
            formJeu.close();
        }
    });
    const char* affichage = std::getenv("DISPLAY");
    std::printf("the game clock, %d ticks at each speed, one enemy, on DISPLAY=%s, timer %s:\n",
                ticks, affichage != nullptr ? affichage : "(none)",
                formJeu.Horloge.timerType() == Qt::PreciseTimer ? "precise" : "coarse");
    // From the start of a tick to the next: what the player sees. The clock counts its interval
    // from the end of a tick's update, so a long tick (a level drawn again after a capture)
    // lengthens that one period; the timer's wait, from the end of a tick to the next, is the
    // clock's own accuracy.
    std::printf("  %-8s %9s %9s %9s %9s %11s %12s %11s %12s\n", "interval", "median", "p1", "p99",
                "max", "within 2 ms", "wait median", "wait 2 ms", "tick max");
    bool atteint = true;
    for (int position = 0; position <= 4; ++position) {
        const int intervalle = zelvik::ecrans::IntervalleHorloge(position);
        formJeu.Horloge.setInterval(intervalle);
        std::vector<double> periodes;
        std::vector<double> attentes;
        std::vector<double> durees;
        while (static_cast<int>(periodes.size()) < ticks) {
            chrono.Debuts.clear();
            chrono.Fins.clear();
            Etat.NbEnnemis = 1;
            Etat.FacteurDifficulte = 7;
            Etat.NiveauCourant = 0;
            // Until the game is lost or enough ticks are counted; the gap to a new game is not
            // a tick's.
            formJeu.MontrerModal();
            const std::size_t n = std::min(chrono.Debuts.size(), chrono.Fins.size());
            for (std::size_t k = 0; k < n; ++k) {
                durees.push_back(Ecart(chrono.Debuts[k], chrono.Fins[k]));
                if (k + 1 < chrono.Debuts.size() && static_cast<int>(periodes.size()) < ticks) {
                    periodes.push_back(Ecart(chrono.Debuts[k], chrono.Debuts[k + 1]));
                    attentes.push_back(Ecart(chrono.Fins[k], chrono.Debuts[k + 1]));
                }
            }
            Etat.NiveauCourant = 0;
        }
        const auto partA2ms = [intervalle](const std::vector<double>& valeurs) {
            const auto dedans = std::count_if(valeurs.begin(), valeurs.end(), [&](double v) {
                return std::abs(v - intervalle) <= 2.0;
            });
            return 100.0 * static_cast<double>(dedans) / static_cast<double>(valeurs.size());
        };
        const double part = partA2ms(periodes);
        atteint = atteint && part >= 99.0;
        std::printf("  %5d ms %6.2f ms %6.2f ms %6.2f ms %6.2f ms %10.1f %% %9.2f ms %9.1f %% "
                    "%9.3f ms\n",
                    intervalle, Mediane(periodes), Centile(periodes, 0.01), Centile(periodes, 0.99),
                    *std::max_element(periodes.begin(), periodes.end()), part, Mediane(attentes),
                    partA2ms(attentes), *std::max_element(durees.begin(), durees.end()));
    }
    std::printf("  aim: 99 %% of the ticks within 2 ms of the interval at every speed: %s\n",
                atteint ? "met" : "missed");
    return EXIT_SUCCESS;
}

// The count of argument `indice`, or `defaut` when it is not given; anything but a whole number
// from `min` to a million ends the program with the reason.
int Compte(int argc, char* argv[], int indice, int min, int defaut) {
    if (argc <= indice) {
        return defaut;
    }
    constexpr int Max = 1'000'000;
    const auto n = zelvik::LireNombre<int>(argv[indice], min, Max);
    if (!n) {
        std::fprintf(stderr, "zelvik-mesures : nombre de %d à %d attendu, pas « %s ».\n", min, Max,
                     argv[indice]);
        std::exit(2);
    }
    return *n;
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer depuisLeDebut;
    depuisLeDebut.start();
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "--demarrage") {
        return ComparerDemarrages(argv[0], Compte(argc, argv, 2, 1, 25));
    }
    QApplication application(argc, argv);
    if (mode == "--accueil") {
        return AccueilSeul(application);
    }
    if (mode == "--horloge") {
        return MesurerHorloge(Compte(argc, argv, 2, 2, 1000));
    }
    const int peintures = Compte(argc, argv, 1, 1, 200);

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
