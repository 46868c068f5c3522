// The window's area commands, keyboard cursor, replacing, recent files and settings kept, and
// help: a piece passed from one window to another through the clipboard, the keys of the grid,
// the menus' shortcuts each used once.
#include "editeur/fenetre.h"
#include "editeur/pieces.h"
#include "editeur/reglages.h"
#include "editeur/vue_grille.h"
#include "support/niveaux_test.h"
#include "support_editeur.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zelvik::editeur {
namespace {

namespace fs = std::filesystem;
using test::DialoguesScriptes;
using zelvik::test::TDossierTemp;

TPosition P(int x, int y) {
    return {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
}

QPoint Centre(int x, int y) {
    return VueGrille::RectangleCase({x, y}).center();
}

// The window's action bound to these keys; fails the test when there is none.
QAction* ActionDe(QWidget& fenetre, const QKeySequence& touches) {
    for (QAction* action : fenetre.findChildren<QAction*>()) {
        if (action->shortcuts().contains(touches)) {
            return action;
        }
    }
    ADD_FAILURE() << "no action on " << touches.toString().toStdString();
    static QAction rien;
    return &rien;
}

void Declencher(QWidget& fenetre, const QKeySequence& touches) {
    ActionDe(fenetre, touches)->trigger();
}

// A window on its own dialogues, with a level file of the test's folder.
struct TFenetre {
    explicit TFenetre(const fs::path& fichier)
        : fenetre(test::FichierLivre().parent_path().parent_path(),
                  std::make_unique<DialoguesScriptes>(journal)) {
        fenetre.OuvrirFichier(fichier);
        fenetre.resize(1400, 820);
        fenetre.show();
    }
    DialoguesScriptes::TJournal journal;
    FenetreEditeur fenetre;
};

class CommandesTest : public ::testing::Test {
  protected:
    fs::path Fichier(const std::string& nom, const TNiveaux& niveaux) {
        dossier.Ecrire(nom, niveaux::OctetsNiveaux(niveaux));
        return dossier.Chemin() / nom;
    }
    TDossierTemp dossier;
};

TEST_F(CommandesTest, UnMorceauPasseDUneFenetreAUneAutreParLePressePapiers) {
    TNiveaux siens = niveaux::NiveauxVides();
    siens[1] = zelvik::test::NiveauSimple();
    TFenetre a(Fichier("a.Dat", siens));
    TFenetre b(Fichier("b.Dat", niveaux::NiveauxVides()));
    QGuiApplication::clipboard()->clear();

    // In the first window, the selection tool draws the area holding enemy 4 and the gift.
    QAction* selection = ActionDe(a.fenetre, QKeySequence(Qt::Key_S));
    selection->trigger();
    VueGrille& vueA = a.fenetre.Vue();
    QTest::mousePress(&vueA, Qt::LeftButton, {}, Centre(5, 1));
    QTest::mouseMove(&vueA, Centre(7, 2));
    QTest::mouseRelease(&vueA, Qt::LeftButton, {}, Centre(7, 2));
    EXPECT_EQ(a.fenetre.EditionCourante().Zone(), QRect(5, 1, 3, 2));
    Declencher(a.fenetre, QKeySequence::Copy);
    EXPECT_EQ(a.fenetre.Document().Pile().count(), 0);

    // In the second, at the keyboard's cursor: the arrows put it at (9, 4).
    VueGrille& vueB = b.fenetre.Vue();
    vueB.Selectionner(QPoint(9, 3));
    QTest::keyClick(&vueB, Qt::Key_Down);
    ASSERT_EQ(vueB.Selection(), QPoint(9, 4));
    const TNiveau avant = b.fenetre.Document().Niveau(1);
    Declencher(b.fenetre, QKeySequence::Paste);
    const TNiveau& colle = b.fenetre.Document().Niveau(1);
    EXPECT_EQ(b.fenetre.Document().Pile().count(), 1);
    EXPECT_EQ(b.fenetre.EditionCourante().Zone(), QRect(9, 4, 3, 2));
    EXPECT_EQ(colle.DepartEnnemis[4], P(9, 4));
    EXPECT_EQ(colle.NbCadeaux, 1);
    EXPECT_EQ(colle.Cadeaux[1], P(10, 4));
    EXPECT_EQ(colle.Plan(11, 5), tcMur);
    EXPECT_TRUE(b.journal.Avertissements.isEmpty());

    // Cut in the first: gone there, one step; undone, back.
    Declencher(a.fenetre, QKeySequence::Cut);
    EXPECT_EQ(a.fenetre.Document().Niveau(1).NbCadeaux, 0);
    EXPECT_EQ(a.fenetre.Document().Niveau(1).Plan(6, 2), tcVide);
    a.fenetre.Document().Pile().undo();
    EXPECT_EQ(a.fenetre.Document().Niveau(1), siens[1]);

    b.fenetre.Document().Pile().undo();
    EXPECT_EQ(b.fenetre.Document().Niveau(1), avant);

    // Something else on the clipboard: a word in the status bar, no change.
    QGuiApplication::clipboard()->setText(QStringLiteral("bonjour"));
    Declencher(b.fenetre, QKeySequence::Paste);
    EXPECT_EQ(b.fenetre.Document().Pile().index(), 0);
}

TEST_F(CommandesTest, LeClavierDeplaceLeCurseurPoseEtSelectionne) {
    TNiveaux siens = niveaux::NiveauxVides();
    siens[1] = zelvik::test::NiveauSimple();
    TFenetre f(Fichier("a.Dat", siens));
    VueGrille& vue = f.fenetre.Vue();
    const auto document = [&]() -> const TNiveau& { return f.fenetre.Document().Niveau(1); };
    f.fenetre.EditionCourante().ChoisirPiece(PieceCase(tcEchelle));
    QTest::mouseMove(&vue, Centre(3, 4));
    QTest::keyClick(&vue, Qt::Key_Right); // the first press shows the cursor under the mouse
    EXPECT_EQ(vue.Selection(), QPoint(3, 4));
    QTest::keyClick(&vue, Qt::Key_Right);
    QTest::keyClick(&vue, Qt::Key_Up);
    EXPECT_EQ(vue.Selection(), QPoint(4, 3));
    QTest::keyClick(&vue, Qt::Key_Space);
    EXPECT_EQ(document().Plan(4, 3), tcEchelle);
    QTest::keyClick(&vue, Qt::Key_Left);
    QTest::keyClick(&vue, Qt::Key_Return);
    EXPECT_EQ(document().Plan(3, 3), tcEchelle);
    EXPECT_EQ(f.fenetre.Document().Pile().count(), 2);

    // Shift stretches an area from the cursor; Escape drops it; Delete then clears one cell.
    QTest::keyClick(&vue, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&vue, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(f.fenetre.EditionCourante().Zone(), QRect(3, 3, 2, 2));
    QTest::keyClick(&vue, Qt::Key_Escape);
    EXPECT_TRUE(f.fenetre.EditionCourante().Zone().isEmpty());
    vue.Selectionner(QPoint(3, 3));
    Declencher(f.fenetre, QKeySequence::Delete);
    EXPECT_EQ(document().Plan(3, 3), tcVide);

    // The cursor stays in the stored grid.
    vue.Selectionner(QPoint(ColonneMin, LigneMin));
    QTest::keyClick(&vue, Qt::Key_Left);
    QTest::keyClick(&vue, Qt::Key_Up);
    EXPECT_EQ(vue.Selection(), QPoint(ColonneMin, LigneMin));

    // Ctrl+A then Delete clears the whole level, starts aside, in one step.
    const int pas = f.fenetre.Document().Pile().count();
    Declencher(f.fenetre, QKeySequence::SelectAll);
    Declencher(f.fenetre, QKeySequence::Delete);
    EXPECT_EQ(f.fenetre.Document().Pile().count(), pas + 1);
    EXPECT_EQ(document().Plan(10, 1), tcVide);
    EXPECT_EQ(document().NbCadeaux, 0);
    EXPECT_EQ(document().DepartJoueur, P(1, 1));
}

TEST_F(CommandesTest, RemplacerUneSorteDeCaseEstUnPas) {
    TNiveaux siens = niveaux::NiveauxVides();
    siens[1] = zelvik::test::NiveauSimple();
    TFenetre f(Fichier("a.Dat", siens));
    f.journal.RemplacementsCases = {{tcMur, tcBeton}};
    Declencher(f.fenetre, QKeySequence(Qt::CTRL | Qt::Key_H));
    const TNiveau& niveau = f.fenetre.Document().Niveau(1);
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            EXPECT_NE(niveau.Plan(x, y), tcMur) << x << ", " << y;
        }
    }
    EXPECT_EQ(niveau.Plan(10, 1), tcPorteFer);
    EXPECT_EQ(f.fenetre.Document().Pile().count(), 1);
    f.fenetre.Document().Pile().undo();
    EXPECT_EQ(f.fenetre.Document().Niveau(1), siens[1]);

    // Within the selected area only.
    f.fenetre.EditionCourante().ChoisirZone(QRect(0, 2, 3, 1));
    f.journal.RemplacementsCases = {{tcMur, tcEchelle}};
    Declencher(f.fenetre, QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_EQ(f.fenetre.Document().Niveau(1).Plan(2, 2), tcEchelle);
    EXPECT_EQ(f.fenetre.Document().Niveau(1).Plan(3, 2), tcMur);
}

// The settings go to the folder XDG_CONFIG_HOME names; this test names one of its own.
class ReglagesTest : public CommandesTest {
  protected:
    ReglagesTest() {
        if (const char* avant = std::getenv("XDG_CONFIG_HOME")) {
            avant_ = avant;
        }
        setenv("XDG_CONFIG_HOME", config.Chemin().c_str(), 1);
    }
    ~ReglagesTest() override {
        if (avant_) {
            setenv("XDG_CONFIG_HOME", avant_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    TDossierTemp config;

  private:
    std::optional<std::string> avant_;
};

TEST_F(ReglagesTest, LesFichiersRecentsEtLaFenetreSontGardes) {
    const fs::path x = Fichier("x.Dat", niveaux::NiveauxVides());
    const fs::path y = Fichier("y.Dat", niveaux::NiveauxVides());
    QSize taille;
    {
        TFenetre f(x);
        f.fenetre.OuvrirFichier(y);
        f.fenetre.resize(1100, 760);
        taille = f.fenetre.size();
        f.fenetre.close();
    }
    EXPECT_TRUE(fs::exists(config.Chemin() / "zelvik" / "editeur.conf"));
    EXPECT_EQ(Reglages().Recents(), (QStringList{QString::fromStdString(y.string()),
                                                 QString::fromStdString(x.string())}));

    // A new window with no file yet starts its file box in the folder last used.
    {
        DialoguesScriptes::TJournal journal;
        FenetreEditeur vide(test::FichierLivre().parent_path().parent_path(),
                            std::make_unique<DialoguesScriptes>(journal));
        journal.Fichiers = {QString()};
        vide.Ouvrir();
        EXPECT_EQ(journal.Dossiers, QStringList{QString::fromStdString(dossier.Chemin().string())});
    }

    TFenetre g(Fichier("z.Dat", niveaux::NiveauxVides()));
    g.fenetre.resize(500, 400);
    EXPECT_TRUE(g.fenetre.RendreDisposition());
    EXPECT_EQ(g.fenetre.size(), taille);

    // Fichier › Fichiers récents: z (just opened), then y, then x.
    QMenu* recents = nullptr;
    for (QMenu* menu : g.fenetre.menuBar()->findChildren<QMenu*>()) {
        if (menu->title() == QStringLiteral("Fichiers &récents")) {
            recents = menu;
        }
    }
    ASSERT_NE(recents, nullptr);
    emit recents->aboutToShow();
    QStringList noms;
    for (QAction* action : recents->actions()) {
        noms << action->text();
    }
    EXPECT_EQ(noms.mid(0, 3), (QStringList{QStringLiteral("&1 z.Dat"), QStringLiteral("&2 y.Dat"),
                                           QStringLiteral("&3 x.Dat")}));
    recents->actions()[2]->trigger();
    EXPECT_EQ(g.fenetre.Document().Chemin(), x);

    // A file gone since: said, and taken off the list.
    fs::remove(y);
    g.fenetre.OuvrirRecent(QString::fromStdString(y.string()));
    EXPECT_EQ(g.journal.Avertissements.size(), 1);
    EXPECT_FALSE(Reglages().Recents().contains(QString::fromStdString(y.string())));
    EXPECT_EQ(g.fenetre.Document().Chemin(), x);
}

TEST_F(CommandesTest, LAideDitLesRaccourcisDesMenus) {
    TFenetre f(Fichier("a.Dat", niveaux::NiveauxVides()));
    f.fenetre.EditionCourante().Appliquer({QPoint(3, 3)}, false, 0, QStringLiteral("Pinceau"));
    Declencher(f.fenetre, QKeySequence::HelpContents);
    ASSERT_EQ(f.journal.Aides.size(), 1);
    const QString& page = f.journal.Aides.front();
    for (const char* mot : {"Faire un niveau", "Ctrl+C", "Copier", "Ctrl+V", "Coller", "F5",
                            "Essayer avec…", "Ctrl+H", "Flèches", "Sélection"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(mot))) << mot;
    }
    // Undo by its own name, not by the step it would undo now.
    EXPECT_TRUE(page.contains(QStringLiteral("<td>Annuler</td>"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Annuler Pinceau")));
}

TEST_F(CommandesTest, AucunRaccourciNeSertDeuxFois) {
    TFenetre f(Fichier("a.Dat", niveaux::NiveauxVides()));
    QMap<QKeySequence, QString> vus;
    for (QAction* action : f.fenetre.findChildren<QAction*>()) {
        for (const QKeySequence& touches : action->shortcuts()) {
            if (vus.contains(touches) && vus[touches] != action->text()) {
                ADD_FAILURE() << touches.toString().toStdString() << " : "
                              << vus[touches].toStdString() << " et "
                              << action->text().toStdString();
            }
            vus[touches] = action->text();
        }
    }
}

} // namespace
} // namespace zelvik::editeur
