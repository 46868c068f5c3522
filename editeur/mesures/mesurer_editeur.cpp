// Prints what the editor costs: opening a level file with the small pictures of its 18 levels
// (the editor's wait before it shows a file), the checks run after every change, and how much of
// the grid a paint stroke repaints. Run it from the folder that holds zelvdata/, like the editor:
// zelvik-editeur-mesures [FICHIER]
#include "ecrans/demarrage.h"
#include "editeur/dialogues.h"
#include "editeur/fenetre.h"
#include "editeur/images.h"
#include "editeur/miniature.h"
#include "editeur/pieces.h"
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
#include <memory>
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
    std::printf("%-56s %8.2f ms  %8.2f ms  %s\n", quoi, t.Mediane, t.Pire, cible);
}

// A box would stop the figures: each one is printed and answered at once.
class TDialoguesMuets final : public zelvik::editeur::Dialogues {
  public:
    TReponse DemanderEnregistrer(QWidget*, const QString&) override {
        return TReponse::NePasEnregistrer;
    }
    void Avertir(QWidget*, const QString& texte) override {
        std::fprintf(stderr, "box: %s\n", texte.toUtf8().constData());
    }
};

// The region of the view asked to repaint.
class TRepeints final : public QObject {
  public:
    QRegion Region;

  protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) {
            Region += static_cast<QPaintEvent*>(evenement)->region();
        }
        return false;
    }
};

int Cases(const QRegion& region, const zelvik::editeur::VueGrille& vue) {
    long pixels = 0;
    for (const QRect& r : region) {
        pixels += static_cast<long>(r.width()) * r.height();
    }
    const QRect une = vue.RectangleEcran({0, 0});
    return static_cast<int>(pixels / (static_cast<long>(une.width()) * une.height()));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    zelvik::ecrans::InitialiserApplication(application);
    const std::filesystem::path fichier =
        argc > 1 ? std::filesystem::path(argv[1]) : zelvik::ResoudreChemin(zelvik::CheminNiveaux);

    zelvik::niveaux::TFichierOuvert ouvert = zelvik::niveaux::OuvrirFichierNiveaux(fichier);
    if (ouvert.ErreurLecture) {
        std::fprintf(stderr, "%s: %s\n", fichier.c_str(), ouvert.ErreurLecture->c_str());
        return EXIT_FAILURE;
    }
    zelvik::editeur::ImagesEditeur images;
    if (auto erreur = images.Charger(".")) {
        std::fprintf(stderr, "the game's pictures, from here: %s\n", erreur->c_str());
        return EXIT_FAILURE;
    }
    std::printf("level file: %s, %d levels, %d refused by the game; %d runs each\n\n",
                fichier.c_str(), ouvert.NiveauxLus, static_cast<int>(ouvert.Endommages.size()),
                Repetitions);
    std::printf("%-56s %11s  %11s\n", "", "median", "slowest");

    Ligne("reading and checking the file",
          Chronometrer([&] { ouvert = zelvik::niveaux::OuvrirFichierNiveaux(fichier); }));
    Ligne("loading the game's pictures", Chronometrer([&] {
              zelvik::editeur::ImagesEditeur encore;
              (void)encore.Charger(".");
          }));
    Ligne("the 18 small pictures", Chronometrer([&] {
              for (int i = 1; i <= zelvik::NbNiveaux; ++i) {
                  (void)zelvik::editeur::Miniature(ouvert.Niveaux[i], images);
              }
          }));

    // The window as the user has it: opening the file fills the list and shows level 1.
    zelvik::editeur::FenetreEditeur fenetre(".", std::make_unique<TDialoguesMuets>());
    fenetre.resize(1400, 820);
    fenetre.show();
    (void)QTest::qWaitForWindowExposed(&fenetre);
    const TTemps ouverture = Chronometrer([&] {
        fenetre.OuvrirFichier(fichier);
        QCoreApplication::processEvents();
    });
    Ligne("opening a file with its 18 small pictures, painted", ouverture, "target <= 100 ms");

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
    char quoi[80];
    std::snprintf(quoi, sizeof quoi, "the checks after a change (slowest: level %d)", lent);
    Ligne(quoi, pireNiveau);

    // A stroke of the brush along row 5 of level 1, in water: what it changes, what it repaints.
    zelvik::editeur::VueGrille& vue = fenetre.Vue();
    TRepeints repeints;
    vue.installEventFilter(&repeints);
    QTest::qWait(50);
    repeints.Region = {};
    fenetre.EditionCourante().ChoisirPiece(zelvik::editeur::PieceCase(zelvik::tcPlanDEau));
    const zelvik::TNiveau avant = fenetre.Document().Niveau(1);
    // The grid fits the window: its cells are the size it shows them at.
    const auto centre = [&vue](int x, int y) { return vue.RectangleEcran({x, y}).center(); };
    QElapsedTimer chrono;
    chrono.start();
    QTest::mousePress(&vue, Qt::LeftButton, {}, centre(2, 6));
    for (int x = 3; x <= 12; ++x) {
        QTest::mouseMove(&vue, centre(x, 6));
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(&vue, Qt::LeftButton, {}, centre(12, 6));
    QCoreApplication::processEvents();
    const double trait = Millisecondes(chrono);
    QTest::qWait(50);
    const int changees = static_cast<int>(
        zelvik::editeur::CasesDifferentes(avant, fenetre.Document().Niveau(1)).size());
    QRegion attendue;
    for (const QPoint& c : zelvik::editeur::CasesDifferentes(avant, fenetre.Document().Niveau(1))) {
        attendue += vue.RectangleEcran(c);
    }
    std::printf("\na stroke over 11 cells of level 1: %d cells changed, %d cells' worth repainted "
                "(%s), the whole stroke with its repaints in %.2f ms; the grid has %d cells\n",
                changees, Cases(repeints.Region, vue),
                repeints.Region == attendue ? "exactly the cells changed"
                                            : "NOT only the cells changed",
                trait, (zelvik::ColonneMax - zelvik::ColonneMin + 1) * zelvik::NbLignesStockees);
    fenetre.Document().Pile().setClean();
    return ouverture.Mediane <= 100 && repeints.Region == attendue ? EXIT_SUCCESS : EXIT_FAILURE;
}
