// Prints what the editor's pieces cost: opening a level file, with the window's 18 small
// pictures, the checks run after every change, and what a paint stroke repaints. Run it from the
// folder that holds zelvdata/, like the editor:
// zelvik-editeur-mesures [FICHIER]
#include "ecrans/demarrage.h"
#include "editeur/fenetre.h"
#include "editeur/vue_grille.h"
#include "jeu/chemins.h"
#include "tools/niveaux/diagnostic.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTest>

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

// The rectangles a widget is asked to repaint.
class Repeints final : public QObject {
  public:
    QRegion Region;
    int Evenements = 0;
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) {
            Region += static_cast<QPaintEvent*>(evenement)->region();
            ++Evenements;
        }
        return false;
    }
};

long Pixels(const QRegion& region) {
    long pixels = 0;
    for (const QRect& r : region) {
        pixels += static_cast<long>(r.width()) * r.height();
    }
    return pixels;
}

// The window on the file: opened with its 18 small pictures, then one stroke of the brush along
// a row of the level shown, and what it repainted against the cells it changed.
void MesurerFenetre(const std::filesystem::path& fichier) {
    using namespace zelvik::editeur;
    QElapsedTimer chrono;
    chrono.start();
    FenetreEditeur fenetre(".");
    Ligne("the window made, the game's pictures loaded",
          {Millisecondes(chrono), Millisecondes(chrono)});
    Ligne("opening the file with its 18 small pictures", Chronometrer([&] {
              fenetre.OuvrirFichier(fichier);
              QCoreApplication::processEvents();
          }),
          "target: 100 ms");

    fenetre.resize(1400, 880);
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre)) {
        std::printf("the window was never shown: no figure for the stroke\n");
        return;
    }
    QTest::qWait(100);
    Repeints repeints;
    fenetre.Vue().installEventFilter(&repeints);
    QTest::qWait(50);
    repeints.Region = {};
    repeints.Evenements = 0;
    fenetre.EditionCourante().ChoisirPiece(PieceCase(zelvik::tcPlanDEau));
    const zelvik::TNiveau avant = fenetre.Document().Niveau(1);
    const auto centre = [](int x) { return VueGrille::RectangleCase({x, 3}).center(); };
    chrono.restart();
    QTest::mousePress(&fenetre.Vue(), Qt::LeftButton, {}, centre(0));
    for (int x = 1; x < zelvik::NbColonnesVisibles; ++x) {
        QTest::mouseMove(&fenetre.Vue(), centre(x));
    }
    QTest::mouseRelease(&fenetre.Vue(), Qt::LeftButton, {}, centre(zelvik::NbColonnesVisibles - 1));
    const double trait = Millisecondes(chrono);
    QTest::qWait(100);
    QRegion changees;
    for (const QPoint& cellule : CasesDifferentes(avant, fenetre.Document().Niveau(1))) {
        changees += VueGrille::RectangleCase(cellule);
    }
    Ligne("a stroke of the brush along row 3 (20 cells)", {trait, trait});
    std::printf(
        "  repainted: %ld pixels in %d paint events; the cells it changed: %ld pixels "
        "(%lld cells); the whole grid: %d pixels%s\n",
        Pixels(repeints.Region), repeints.Evenements, Pixels(changees),
        static_cast<long long>(CasesDifferentes(avant, fenetre.Document().Niveau(1)).size()),
        fenetre.Vue().width() * fenetre.Vue().height(),
        repeints.Region == changees ? ", the same region" : ", NOT the same region");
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
    MesurerFenetre(fichier);
    return EXIT_SUCCESS;
}
