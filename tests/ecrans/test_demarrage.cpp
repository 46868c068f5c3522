#include "ecrans/ZelvMain.h"
#include "ecrans/demarrage.h"
#include "jeu/etat.h"
#include "support/donnees.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace zelvik::ecrans::test {
namespace {

class Demarrage : public testing::Test {
  protected:
    void SetUp() override { ReinitialiserEtat(); }
    void TearDown() override { ReinitialiserEtat(); }

    // Runs the whole start-up on `donnees`; the home screen, once shown, is looked at and closed.
    int Lancer(const std::function<void(TFormMain&)>& regarder = {}) {
        TOptionsDemarrage options;
        options.Base = donnees.Base();
        options.AccueilAffiche = [&](TFormMain& formMain) {
            accueilAffiche = true;
            if (regarder) {
                regarder(formMain);
            }
            formMain.close();
        };
        return Demarrer(*qApp, options);
    }

    TDonneesJeu donnees;
    bool accueilAffiche = false;
};

TEST_F(Demarrage, TheHomeScreenFillsTheScreenFromItsTopLeftCorner) {
    donnees.EcrireNiveaux(NiveauxCourts());
    TBoitesEnregistrees boites;
    QRect geometrie;
    bool focusSurInstructions = false;
    EXPECT_EQ(Lancer([&](TFormMain& formMain) {
                  geometrie = formMain.frameGeometry();
                  focusSurInstructions = formMain.focusWidget() == formMain.BoutonInstructions;
              }),
              0);
    EXPECT_TRUE(accueilAffiche);
    EXPECT_EQ(geometrie, QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_TRUE(focusSurInstructions);
    EXPECT_TRUE(boites.Boites.empty());
    EXPECT_TRUE(Etat.NiveauxJouables);
}

TEST_F(Demarrage, LoadingErrorsAreReportedInOrderAndTheHomeScreenStillComes) {
    donnees.Supprimer("zelvdata/mur.bmp");
    TBoitesEnregistrees boites;
    EXPECT_EQ(Lancer(), 0);
    EXPECT_TRUE(accueilAffiche);
    EXPECT_EQ(boites.Boites, (std::vector<std::string>{
                                 "Zelvik 2.0: Fichier introuvable.",
                                 "Zelvik 2.0: Impossible d'ouvrir le fichier zelvdata\\mur.bmp."}));
}

TEST_F(Demarrage, ASoundThatCannotBeOpenedEndsTheProgram) {
    donnees.EcrireNiveaux(NiveauxCourts());
    donnees.Supprimer("zelvdata/toutfini.wav");
    TBoitesEnregistrees boites;
    EXPECT_EQ(Lancer(), EXIT_FAILURE);
    EXPECT_FALSE(accueilAffiche);
    EXPECT_EQ(boites.Boites,
              std::vector<std::string>{"Zelvik 2.0: Impossible d'ouvrir le fichier "
                                       "zelvdata\\toutfini.wav : fichier introuvable."});
}

} // namespace
} // namespace zelvik::ecrans::test
