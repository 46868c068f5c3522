/*
 * Starts the whole game on a screen one pixel too narrow and checks that the warning is shown
 * while no window is visible, then that Demarrer returns 0 with the levels loaded.
 */
#include "ecrans/demarrage.h"
#include "jeu/etat.h"
#include "support/donnees.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace zelvik::ecrans::test {
namespace {

// This program runs on a screen 799 pixels wide (see the test's environment).
TEST(PetitEcran, TheWarningComesBeforeAnyWindowAndTheProgramEnds) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(799, 600));
    ReinitialiserEtat();
    TDonneesJeu donnees;
    donnees.EcrireNiveaux(NiveauxCourts());
    bool fenetreVisible = false;
    // Called as a box is recorded, so it sees the windows as they stand at that moment. The "or"
    // keeps an earlier sighting even if a later window is hidden.
    TBoitesEnregistrees boites([&](const TBoite&) {
        for (const QWidget* fenetre : QApplication::topLevelWidgets()) {
            fenetreVisible = fenetreVisible || fenetre->isVisible();
        }
    });
    TOptionsDemarrage options;
    options.Base = donnees.Base();
    EXPECT_EQ(Demarrer(*qApp, options), 0) << "the message loop ends as soon as it starts";
    EXPECT_EQ(boites.Boites,
              std::vector<std::string>{"Avertissement: Passez en résolution 800x600 minimum\ret "
                                       "en 256 couleurs au moins\ravant de lancer ce programme"});
    EXPECT_FALSE(fenetreVisible);
    EXPECT_TRUE(Etat.NiveauxJouables) << "the rest of the start-up still ran";
    ReinitialiserEtat();
}

} // namespace
} // namespace zelvik::ecrans::test
