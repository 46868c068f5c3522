#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "jeu/etat.h"
#include "support/donnees.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zelvik::ecrans::test {
namespace {

// Whole games on the real screens, driven by the real clock at its fastest pace.
class PartieEcran : public testing::Test {
  protected:
    void Preparer(const TNiveaux& niveaux) {
        PreparerEcrans(donnees, niveaux, formMain, formJeu, formInst);
    }
    void TearDown() override { ReinitialiserEtat(); }

    // Clicks "Jouer" and returns when the game screen has closed, or closes it after `limite`
    // milliseconds so that a game that never ends fails instead of hanging.
    bool Jouer(int limite = 15000) {
        bool arrete = false;
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, &formJeu, [&] {
            arrete = true;
            formJeu.close();
        });
        garde.start(limite);
        QTest::mouseClick(formMain->BoutonJeu, Qt::LeftButton);
        return !arrete;
    }

    void Appuyer(int touche) {
        QKeyEvent evenement(QEvent::KeyPress, touche, Qt::NoModifier);
        QApplication::sendEvent(&formJeu, &evenement);
    }

    TDonneesJeu donnees;
    std::optional<TFormMain> formMain;
    TFormJeu formJeu;
    TFormInst formInst;
};

TEST_F(PartieEcran, TheLastLevelPlayedToItsDoorEndsTheGame) {
    Preparer(NiveauxCourts());
    TBoitesEnregistrees boites;
    QTest::keyClick(&*formMain, 'r');
    QCoreApplication::sendPostedEvents(); // its box comes once the key is delivered
    // The right arrow pressed once the game is up, and held.
    QTimer::singleShot(0, &formJeu, [this] { Appuyer(Qt::Key_Right); });
    ASSERT_TRUE(Jouer());

    EXPECT_EQ(boites.Boites,
              (std::vector<std::string>{
                  "Information: Mode triche enclenché sur niveau 18\rDésenclenchez par la touche a",
                  "Information: Bravo ! Vous avez réussi le DERNIER niveau !"}));
    EXPECT_EQ(formJeu.Lecteur(TSon::Cadeau).Departs(), 0) << "the last gift plays the door sound";
    EXPECT_EQ(formJeu.Lecteur(TSon::PorteOuv).Departs(), 1);
    EXPECT_EQ(formJeu.Lecteur(TSon::ToutFini).Departs(), 1);
    EXPECT_EQ(formJeu.LabelNiveau->text(), "18");
    EXPECT_EQ(formJeu.LabelCadeaux->text(), "0");
    EXPECT_EQ(formJeu.ImagePorteOuv->pos(), QPoint(PixelColonne(5), PixelLigne(10)));
    EXPECT_EQ(formJeu.ImagesCadeaux[1]->pos(), QPoint(Cache, Cache));
    EXPECT_FALSE(formJeu.isVisible());
    EXPECT_FALSE(formJeu.Horloge.isActive());
    EXPECT_EQ(Etat.NiveauCourant, 0);
}

TEST_F(PartieEcran, ClosingTheGameScreenStopsTheClockAtOnce) {
    Preparer(NiveauxCourts());
    int cycleALaFermeture = -1;
    bool horlogeArretee = false;
    QTimer observateur;
    QObject::connect(&observateur, &QTimer::timeout, &formJeu, [&] {
        if (formJeu.isVisible() && Etat.Cycle >= 4) {
            formJeu.close(); // the close box
            horlogeArretee = !formJeu.Horloge.isActive();
            cycleALaFermeture = Etat.Cycle;
        }
    });
    observateur.start(5);
    ASSERT_TRUE(Jouer());
    observateur.stop();
    EXPECT_TRUE(horlogeArretee);
    QTest::qWait(250);
    EXPECT_EQ(Etat.Cycle, cycleALaFermeture) << "no tick after the close";
    EXPECT_EQ(Etat.NiveauCourant, 0);

    // The next game is a new one.
    Etat.Vies = 2;
    std::string vies;
    int niveau = 0;
    QTimer::singleShot(0, &formJeu, [&] {
        vies = formJeu.LabelVies->text().toStdString();
        niveau = Etat.NiveauCourant;
        formJeu.close();
    });
    ASSERT_TRUE(Jouer());
    EXPECT_EQ(vies, "5");
    EXPECT_EQ(niveau, 1);
}

TEST_F(PartieEcran, NoTickRunsWhileThePauseBoxIsUpAndTheGameGoesOnAfterIt) {
    Preparer(NiveauxCourts());
    int cyclesPendantLaPause = -1;
    int cycleApresLaPause = -1;
    TBoitesEnregistrees boites([&](const TBoite&) {
        const int avant = Etat.Cycle;
        QTest::qWait(250); // the player takes a while to close the box
        cyclesPendantLaPause = Etat.Cycle - avant;
        cycleApresLaPause = Etat.Cycle;
    });
    QTimer observateur;
    QObject::connect(&observateur, &QTimer::timeout, &formJeu, [&] {
        if (!formJeu.isVisible()) {
            return;
        }
        if (cyclesPendantLaPause < 0 && Etat.Cycle >= 2) {
            Appuyer(Qt::Key_Pause);
        } else if (cyclesPendantLaPause >= 0 && Etat.Cycle >= cycleApresLaPause + 2) {
            formJeu.close();
        }
    });
    observateur.start(5);
    ASSERT_TRUE(Jouer());
    EXPECT_EQ(boites.Boites, std::vector<std::string>{"Information: Jeu en pause."});
    EXPECT_EQ(cyclesPendantLaPause, 0);
}

TEST_F(PartieEcran, CaughtOnTheLastLifeTheGameIsOver) {
    TNiveaux niveaux = NiveauxCourts();
    for (int i = 1; i <= NbNiveaux; ++i) {
        niveaux[i].DepartEnnemis[1] = {2, 10}; // next to the player, in his row
    }
    Preparer(niveaux);
    formMain->ItemsDifficulte[2]->setChecked(true);
    TBoitesEnregistrees boites;
    ASSERT_TRUE(Jouer(30000));

    const std::vector<std::string> attendues = {
        "Avertissement: Etes-vous prêt ?", "Avertissement: Etes-vous prêt ?",
        "Avertissement: Etes-vous prêt ?", "Avertissement: Etes-vous prêt ?",
        "Information: Hélas ! Jeu terminé !"};
    EXPECT_EQ(boites.Boites, attendues);
    EXPECT_EQ(formJeu.LabelVies->text(), "0");
    EXPECT_GE(formJeu.Lecteur(TSon::PerduVie).Departs(), 1);
    EXPECT_EQ(formJeu.Lecteur(TSon::GameOver).Departs(), 1);
    EXPECT_FALSE(formJeu.Horloge.isActive());
    EXPECT_EQ(Etat.NiveauCourant, 0);
}

// A damaged record refuses only the game that reaches it: "Jouer" is offered, the level start
// shows the reason in an error box, and the home screen is back.
TEST_F(PartieEcran, ADamagedLevelEndsOnlyTheGameThatReachesIt) {
    TNiveaux niveaux = NiveauxCourts();
    niveaux[18].DepartEnnemis[4] = {60, 3};
    Preparer(niveaux);
    TBoitesEnregistrees boites;
    formMain->TrackEnnemis->setValue(4);
    QTest::keyClick(&*formMain, 'r');
    QCoreApplication::sendPostedEvents(); // its box comes once the key is delivered
    ASSERT_TRUE(Jouer());
    EXPECT_EQ(boites.Boites,
              (std::vector<std::string>{
                  "Information: Mode triche enclenché sur niveau 18\rDésenclenchez par la touche a",
                  "Zelvik 2.0: Niveau 18 endommagé : départ de l'adversaire 4 (60, 3) hors de la "
                  "grille."}));
    EXPECT_FALSE(formJeu.isVisible());
    EXPECT_FALSE(formJeu.Horloge.isActive());
    EXPECT_EQ(Etat.NiveauCourant, 0);

    // With three enemies the fourth start is never read: the game plays.
    boites.Boites.clear();
    formMain->TrackEnnemis->setValue(3);
    QTest::keyClick(&*formMain, 'r');
    QCoreApplication::sendPostedEvents();
    int cycles = 0;
    QTimer::singleShot(300, &formJeu, [&] {
        cycles = Etat.Cycle;
        formJeu.close();
    });
    ASSERT_TRUE(Jouer());
    EXPECT_GT(cycles, 1) << "the clock ran";
    EXPECT_EQ(boites.Boites.size(), 1u);
}

} // namespace
} // namespace zelvik::ecrans::test
