// The robot on the game screen: the help the player asks for with F1 and takes back with a key,
// and the demonstration that a key ends.
#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/demo.h"
#include "jeu/etat.h"
#include "support/donnees.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zelvik::ecrans::test {
namespace {

// A long floor: the gift at column 15, the door at 18, the player from column 1 and the enemies
// shut away, so that only the keys decide where the player goes.
TNiveaux NiveauxLongs() {
    TNiveaux niveaux = NiveauxCourts();
    for (int i = 1; i <= NbNiveaux; ++i) {
        niveaux[i].Plan.Ecrire(5, 10, tcVide);
        niveaux[i].Plan.Ecrire(18, 10, tcPorteFer);
        niveaux[i].Cadeaux[1] = {15, 10};
    }
    return niveaux;
}

class AideRobot : public testing::Test {
  protected:
    void SetUp() override {
        PreparerEcrans(donnees, NiveauxLongs(), formMain, formJeu, formInst);
        formJeu.AideCommencee = [this] { ++aides; };
        // No game here may outlast this: a robot that never ends fails instead of hanging.
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, &formJeu, [this] {
            arrete = true;
            formJeu.close();
        });
        garde.start(15000);
    }
    void TearDown() override { ReinitialiserEtat(); }

    void Appuyer(int touche) {
        QKeyEvent evenement(QEvent::KeyPress, touche, Qt::NoModifier);
        QApplication::sendEvent(&formJeu, &evenement);
    }
    // Runs `etape` every few milliseconds while the game screen is up.
    void Observer(std::function<void()> etape) {
        QObject::connect(&observateur, &QTimer::timeout, &formJeu, [this, etape] {
            if (formJeu.isVisible()) {
                etape();
            }
        });
        observateur.start(5);
    }

    TDonneesJeu donnees;
    std::optional<TFormMain> formMain;
    TFormJeu formJeu;
    TFormInst formInst;
    QTimer garde;
    QTimer observateur;
    bool arrete = false;
    int aides = 0;
};

// F1 hands the figure to the robot, which walks it on; an arrow takes it back on that tick.
TEST_F(AideRobot, F1ThenAnArrowHandsTheFigureBack) {
    TBoitesEnregistrees boites;
    int etape = 0;
    std::optional<TModeRobot> modeAuRetour;
    std::uint8_t toucheAuRetour = 0;
    int colonneAuRetour = -1;
    int cycleAuRetour = 0;
    int colonneFinale = -1;
    Observer([&] {
        if (etape == 0 && Etat.Cycle >= 2) {
            Appuyer(Qt::Key_F1);
            EXPECT_EQ(formJeu.Pilote().Mode(), TModeRobot::Aide);
            Appuyer(Qt::Key_F1); // asked again while it helps: nothing more
            etape = 1;
        } else if (etape == 1 && Etat.JoueurX >= 5) {
            Appuyer(Qt::Key_Left);
            modeAuRetour = formJeu.Pilote().Mode();
            toucheAuRetour = Etat.Touche;
            colonneAuRetour = Etat.JoueurX;
            cycleAuRetour = Etat.Cycle;
            etape = 2;
        } else if (etape == 2 && Etat.Cycle >= cycleAuRetour + 6) {
            colonneFinale = Etat.JoueurX;
            formJeu.close();
        }
    });
    QTest::mouseClick(formMain->BoutonJeu, Qt::LeftButton);
    ASSERT_FALSE(arrete);
    EXPECT_EQ(aides, 1);
    EXPECT_EQ(modeAuRetour, TModeRobot::Joueur);
    EXPECT_EQ(toucheAuRetour, DirGauche);
    EXPECT_LT(colonneFinale, colonneAuRetour) << "the player's left arrow leads";
    EXPECT_TRUE(boites.Boites.empty()) << "the robot never reached the door";
}

// Help lasts until the level is won: the next level is the player's again.
TEST_F(AideRobot, HelpEndsWithTheLevelWon) {
    TBoitesEnregistrees boites;
    bool demandee = false;
    int colonneNiveau2 = -1;
    std::optional<TModeRobot> modeNiveau2;
    Observer([&] {
        if (!demandee && Etat.Cycle >= 2) {
            Appuyer(Qt::Key_F1);
            demandee = true;
        } else if (Etat.NiveauCourant == 2 && Etat.Cycle >= 10) {
            colonneNiveau2 = Etat.JoueurX;
            modeNiveau2 = formJeu.Pilote().Mode();
            formJeu.close();
        }
    });
    QTest::mouseClick(formMain->BoutonJeu, Qt::LeftButton);
    ASSERT_FALSE(arrete);
    EXPECT_EQ(aides, 1);
    EXPECT_EQ(boites.Boites, (std::vector<std::string>{"Information: Niveau réussi !",
                                                       "Avertissement: Etes-vous prêt ?"}));
    EXPECT_EQ(modeNiveau2, TModeRobot::Joueur);
    EXPECT_EQ(colonneNiveau2, 1) << "nobody walks the player of level 2";
}

// The demonstration plays from the level asked for, under its own caption, with no key; a key
// pressed while a box is up ends it, and the screens are as they were.
TEST_F(AideRobot, TheDemonstrationPlaysUntilAKey) {
    std::vector<int> niveaux;
    std::vector<QString> titres;
    TBoitesEnregistrees boites([&](const TBoite& boite) {
        niveaux.push_back(Etat.NiveauCourant);
        titres.push_back(formJeu.windowTitle());
        if (boite.Texte == QStringLiteral("Niveau réussi !") && Etat.NiveauCourant == 3) {
            Appuyer(Qt::Key_A);
        }
    });
    JouerDemonstration(*formMain, formJeu, 2);
    ASSERT_FALSE(arrete);
    EXPECT_EQ(boites.Boites, (std::vector<std::string>{"Information: Niveau réussi !",
                                                       "Avertissement: Etes-vous prêt ?",
                                                       "Information: Niveau réussi !"}));
    EXPECT_EQ(niveaux, (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(titres, std::vector<QString>(3, TitreDemonstration));
    EXPECT_FALSE(formJeu.isVisible());
    EXPECT_EQ(formJeu.windowTitle(), TitreProgramme);
    EXPECT_EQ(formJeu.Pilote().Mode(), TModeRobot::Joueur);
    EXPECT_EQ(aides, 0) << "a demonstration is no help";
    EXPECT_EQ(Etat.NiveauCourant, 0);

    // The next game is the player's: nobody walks for him.
    int colonne = -1;
    Observer([&] {
        if (Etat.Cycle >= 10) {
            colonne = Etat.JoueurX;
            formJeu.close();
        }
    });
    QTest::mouseClick(formMain->BoutonJeu, Qt::LeftButton);
    EXPECT_EQ(colonne, 1);
}

// A demonstration whose robot can take no gift, sealed in or not, gives each life up after a
// while, so that the game ends by itself instead of playing on until somebody comes back.
TEST_F(AideRobot, TheDemonstrationGivesUpALifeThatGetsNowhere) {
    TNiveaux niveaux = NiveauxCourts();
    for (int i = 1; i <= NbNiveaux; ++i) {
        niveaux[i].Cadeaux[1] = {17, 1}; // in the closed room at the top
    }
    ReinitialiserEtat();
    PreparerEcrans(donnees, niveaux, formMain, formJeu, formInst);
    formJeu.Pilote().ToursSansCadeauAvantAbandon = 5;
    TBoitesEnregistrees boites;
    JouerDemonstration(*formMain, formJeu, 1);
    ASSERT_FALSE(arrete) << "the demonstration never ended";
    std::vector<std::string> attendues(4, "Avertissement: Etes-vous prêt ?");
    attendues.push_back("Information: Hélas ! Jeu terminé !");
    EXPECT_EQ(boites.Boites, attendues);
    EXPECT_FALSE(formJeu.isVisible());
    EXPECT_EQ(Etat.NiveauCourant, 0);
}

} // namespace
} // namespace zelvik::ecrans::test
