/*
 * Drives the home screen with synthetic clicks, keys and slider values, and checks what reaches
 * the shared state Etat and the game screen. The fixture puts levels on disk, builds the home
 * screen, loads the game screen's sounds and pictures, then joins the screens with Relier; a click
 * on the play button is refused with a box when levels or pictures failed to load. That click and
 * the one on the instructions button return only when the opened screen closes, so whatever must
 * happen meanwhile is queued on a zero-delay timer beforehand.
 */
#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "jeu/etat.h"
#include "support/donnees.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zelvik::ecrans::test {
namespace {

TEST(Resolution, TheScreenMustBeAtLeast800By600) {
    // Exactly 800 by 600 passes and one pixel less on either side fails. 600x800 has the same area
    // as 800x600 yet fails, so width and height are judged separately.
    const std::vector<std::pair<QSize, bool>> cas = {
        {{800, 600}, true},   {{799, 600}, false}, {{800, 599}, false},
        {{1920, 1080}, true}, {{640, 480}, false}, {{600, 800}, false},
    };
    for (const auto& [taille, suffisante] : cas) {
        EXPECT_EQ(ResolutionSuffisante(taille), suffisante)
            << taille.width() << "x" << taille.height();
    }
}

// The home screen with the levels of `donnees`, and the other two screens made after it.
class Accueil : public testing::Test {
  protected:
    // The order matters: the home screen must find the level file when it is built, and the game
    // screen must have its pictures before a click on play. OuvrirSons and FormCreate return an
    // empty optional on success; a failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ReinitialiserEtat();
        donnees.EcrireNiveaux(NiveauxCourts());
        formMain.emplace(donnees.Base());
        ASSERT_EQ(formJeu.OuvrirSons(donnees.Base()), std::nullopt);
        ASSERT_EQ(formJeu.FormCreate(donnees.Base()), std::nullopt);
        formMain->Relier(formJeu, formInst);
    }
    void TearDown() override { ReinitialiserEtat(); }

    // Clicks "Jouer" and closes the game screen as soon as it is up, as the user would.
    void JouerEtFermer() {
        // The timer fires inside the event loop that runs while the game is up. The level has to
        // be copied there, because Etat.NiveauCourant is back to 0 once the click returns.
        QTimer::singleShot(0, &formJeu, [this] {
            niveauPendantLaPartie = Etat.NiveauCourant;
            formJeu.close();
        });
        QTest::mouseClick(formMain->BoutonJeu, Qt::LeftButton);
    }

    TDonneesJeu donnees;
    // Optional, so that SetUp can write the levels before the constructor runs.
    std::optional<TFormMain> formMain;
    TFormJeu formJeu;
    TFormInst formInst;
    // No game runs at -1, so a game that never opened fails the comparison.
    int niveauPendantLaPartie = -1;
};

TEST_F(Accueil, ControlsStartWithTheirRangesDefaultsAndTabOrder) {
    EXPECT_TRUE(Etat.NiveauxJouables);
    EXPECT_EQ(formMain->TrackVitesse->minimum(), 0);
    EXPECT_EQ(formMain->TrackVitesse->maximum(), 4);
    EXPECT_EQ(formMain->TrackVitesse->value(), 2);
    EXPECT_EQ(formMain->TrackEnnemis->minimum(), 1);
    EXPECT_EQ(formMain->TrackEnnemis->maximum(), 4);
    EXPECT_EQ(formMain->TrackEnnemis->value(), 1);
    EXPECT_EQ(formMain->ItemDifficulte(), 0);
    EXPECT_EQ(formMain->Difficulte->title(), "Type de jeu");
    EXPECT_EQ(formMain->BoutonJeu->geometry(), QRect(680, 500, 100, 40));
    EXPECT_EQ(formMain->TrackVitesse->geometry(), QRect(200, 520, 150, 45));
    EXPECT_EQ(formMain->LabelEnnemis->pos(), QPoint(474, 503));
    EXPECT_EQ(formMain->ImageTitre->Image().Opaque().size(), QSize(800, 480));
    EXPECT_EQ(formMain->ImageTitre->geometry(), QRect(0, 0, 800, 480));
    EXPECT_TRUE(qApp->windowIcon().availableSizes().contains(QSize(32, 32)));

    formMain->MontrerMaximisee();
    // QApplication::focusWidget() is null while no window of the program is active, so the tab
    // walk has to wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*formMain));
    // The last entry repeats the first to show that the tab chain wraps around. The radio buttons
    // count as one stop, reached at the checked one.
    const std::vector<QWidget*> ordre = {
        formMain->BoutonInstructions, formMain->BoutonJeu,          formMain->TrackVitesse,
        formMain->TrackEnnemis,       formMain->ItemsDifficulte[0], formMain->BoutonInstructions};
    for (std::size_t k = 0; k < ordre.size(); ++k) {
        EXPECT_EQ(QApplication::focusWidget(), ordre[k]) << "tab stop " << k;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    formMain->close();
}

// Vitesse, Ennemis and Item are set on the controls; Intervalle, NbEnnemis and Facteur are what
// the game must then hold.
struct CasReglages {
    int Vitesse;
    int Ennemis;
    int Item;
    int Intervalle;
    std::uint8_t NbEnnemis;
    std::uint8_t Facteur;
};

// The tick marks a track bar shows: runs of columns holding a pixel of the form's text colour.
int Graduations(QSlider* barre) {
    const QImage vue = barre->grab().toImage();
    const QRgb encre = barre->palette().color(QPalette::WindowText).rgb();
    int graduations = 0;
    bool dansUne = false;
    for (int x = 0; x < vue.width(); ++x) {
        bool encree = false;
        for (int y = 0; y < vue.height(); ++y) {
            // One matching pixel is enough to mark the whole column. The colour must match
            // exactly, so blended pixels do not count.
            encree = encree || vue.pixel(x, y) == encre;
        }
        // Counts only the step from a blank column to an inked one, so a mark two pixels wide
        // counts once: columns 0 1 1 0 1 give 2.
        graduations += encree && !dansUne ? 1 : 0;
        dansUne = encree;
    }
    return graduations;
}

TEST_F(Accueil, TheControlsUseTheFormsFontAndTheirTickMarksShowOnTheRed) {
    formMain->MontrerMaximisee();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*formMain));
    // QFontInfo reports the font really in use, which may differ from the one requested.
    const int taille = QFontInfo(formMain->font()).pixelSize();
    EXPECT_EQ(taille, 11);
    for (QWidget* controle : std::initializer_list<QWidget*>{
             formMain->Difficulte, formMain->ItemsDifficulte[0], formMain->ItemsDifficulte[1],
             formMain->ItemsDifficulte[2], formMain->LabelVitesse, formMain->BoutonJeu}) {
        EXPECT_EQ(QFontInfo(controle->font()).pixelSize(), taille)
            << controle->metaObject()->className();
    }
    for (QRadioButton* item : formMain->ItemsDifficulte) {
        // QRect::right() is the last column inside the rectangle, so equality still fits.
        EXPECT_LE(item->geometry().right(), formMain->Difficulte->contentsRect().right())
            << item->text().toStdString() << " fits in the group";
    }
    EXPECT_EQ(formMain->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // One mark per position: 0 to 4 gives five, 1 to 4 gives four.
    EXPECT_EQ(Graduations(formMain->TrackVitesse), 5);
    EXPECT_EQ(Graduations(formMain->TrackEnnemis), 4);
    formMain->close();
}

TEST_F(Accueil, PlayTurnsTheSettingsIntoTheGamesAndPutsTheStartLevelBack) {
    // The interval is 150 - 25 * Vitesse, so 2 gives 100 ms and 4 gives 50. The factor is 7 - 3 *
    // Item: 7, 4, 1. The number of enemies passes through unchanged.
    const std::vector<CasReglages> cas = {
        {2, 1, 0, 100, 1, 7}, {0, 4, 1, 150, 4, 4}, {4, 2, 2, 50, 2, 1},
        {1, 3, 0, 125, 3, 7}, {3, 1, 2, 75, 1, 1},
    };
    for (const CasReglages& c : cas) {
        SCOPED_TRACE(c.Intervalle);
        formMain->TrackVitesse->setValue(c.Vitesse);
        formMain->TrackEnnemis->setValue(c.Ennemis);
        formMain->ItemsDifficulte[static_cast<std::size_t>(c.Item)]->setChecked(true);
        // The chosen level counts from 0 and the running game from 1, hence 4 here and 5 during
        // play. It is set again for each case because the end of a game puts it back to 0.
        Etat.NiveauCourant = 4;
        JouerEtFermer();
        EXPECT_EQ(formJeu.Horloge.interval(), c.Intervalle);
        EXPECT_EQ(Etat.NbEnnemis, c.NbEnnemis);
        EXPECT_EQ(Etat.FacteurDifficulte, c.Facteur);
        EXPECT_EQ(niveauPendantLaPartie, 5) << "the game started at the chosen level";
        EXPECT_EQ(Etat.NiveauCourant, 0);
        EXPECT_FALSE(formJeu.isVisible());
        EXPECT_FALSE(formJeu.Horloge.isActive());
    }
}

// Niveau is the start level expected after the key, and Boites the boxes it must raise; an empty
// list means that the key is ignored.
struct CasTriche {
    char Touche;
    std::uint8_t Niveau;
    std::vector<std::string> Boites;
};

TEST_F(Accueil, LowerCaseLettersChooseTheStartLevel) {
    // Differs from every level the accepted letters below choose, so an ignored key can be told
    // from one that took effect.
    constexpr std::uint8_t avant = 5;
    // A letter gives its distance from 'a': 'r' is 17, announced as level 18 because the text
    // counts from 1. 's' is the first letter past the range.
    const std::vector<CasTriche> cas = {
        {'a', 0, {"Information: Mode triche désenclenché"}},
        {'b',
         1,
         {"Information: Mode triche enclenché sur niveau 2\rDésenclenchez par la touche a"}},
        {'c',
         2,
         {"Information: Mode triche enclenché sur niveau 3\rDésenclenchez par la touche a"}},
        {'r',
         17,
         {"Information: Mode triche enclenché sur niveau 18\rDésenclenchez par la touche a"}},
        {'A', avant, {}},
        {'s', avant, {}},
        {'z', avant, {}},
        {'1', avant, {}},
        {' ', avant, {}},
    };
    for (const CasTriche& c : cas) {
        SCOPED_TRACE(std::string(1, c.Touche));
        Etat.NiveauCourant = avant;
        TBoitesEnregistrees boites;
        QTest::keyClick(&*formMain, c.Touche);
        // Delivers what the key may have queued, so that late reactions are in before the checks.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Etat.NiveauCourant, c.Niveau);
        EXPECT_EQ(boites.Boites, c.Boites);
    }
}

TEST_F(Accueil, ALetterTypedOnAFocusedControlCountsOnceAndOnlyOnThisScreen) {
    formMain->MontrerMaximisee();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*formMain));
    {
        // A window manager may take the focus away while the box is up and give it back later:
        // the letter still counts once.
        TBoitesEnregistrees boites([](const TBoite&) { QApplication::setActiveWindow(nullptr); });
        QTest::keyClick(QApplication::focusWidget(), 'c');
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(boites.Boites.size(), 1u);
        EXPECT_EQ(Etat.NiveauCourant, 2);
    }
    // The box's callback left no window active, and the next key needs a focused control to go to.
    formMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*formMain));
    TBoitesEnregistrees boites;
    QTest::keyClick(QApplication::focusWidget(), 'd');
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(boites.Boites.size(), 1u);
    EXPECT_EQ(Etat.NiveauCourant, 3);

    // Typed on the instructions screen, a letter chooses nothing; the choice survives the visit.
    bool memoAuFocus = false;
    // Stays false if the instructions never open or never become active.
    QTimer::singleShot(0, &formInst, [&] {
        memoAuFocus = QTest::qWaitForWindowActive(&formInst) &&
                      QApplication::focusWidget() == formInst.Instructions;
        QTest::keyClick(formInst.Instructions, 'f');
        QCoreApplication::sendPostedEvents();
        formInst.close();
    });
    QTest::mouseClick(formMain->BoutonInstructions, Qt::LeftButton);
    EXPECT_TRUE(memoAuFocus) << "the instructions open with the focus on their text";
    // 'f' would have chosen 5 on the home screen; here the count of boxes and the level stay as
    // 'd' left them.
    EXPECT_EQ(boites.Boites.size(), 1u);
    EXPECT_EQ(Etat.NiveauCourant, 3);
    formMain->close();
}

TEST(AccueilSansDonnees, PlayIsRefusedAfterAStartUpError) {
    ReinitialiserEtat();
    TDonneesJeu donnees;
    TFormJeu formJeu;
    TFormInst formInst;
    {
        // The recorder is in place before the form is built, because the level error is told at
        // that point.
        TBoitesEnregistrees boites;
        TFormMain formMain(donnees.Base());
        formMain.Relier(formJeu, formInst);
        EXPECT_EQ(boites.Boites, std::vector<std::string>{"Zelvik 2.0: Fichier introuvable."});
        QTest::mouseClick(formMain.BoutonJeu, Qt::LeftButton);
        // The game screen has not loaded its pictures yet either, so the missing levels are the
        // reason told first.
        EXPECT_EQ(boites.Boites.back(),
                  "Avertissement: Impossible de jouer : les niveaux n'ont pas pu être lus au "
                  "démarrage.");
        EXPECT_FALSE(formJeu.isVisible());
    }

    donnees.EcrireNiveaux(NiveauxCourts());
    donnees.Supprimer("zelvdata/zelvIV39.bmp");
    // The optional holds an error text here, so true means that loading failed, as this half
    // needs.
    ASSERT_TRUE(formJeu.FormCreate(donnees.Base()));
    TFormMain formMain(donnees.Base());
    formMain.Relier(formJeu, formInst);
    TBoitesEnregistrees boites;
    QTest::mouseClick(formMain.BoutonJeu, Qt::LeftButton);
    EXPECT_EQ(boites.Boites, std::vector<std::string>{
                                 "Avertissement: Impossible de jouer : les images du jeu n'ont pas "
                                 "pu être chargées au démarrage."});
    EXPECT_FALSE(formJeu.isVisible());
    ReinitialiserEtat();
}

} // namespace
} // namespace zelvik::ecrans::test
