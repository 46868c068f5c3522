/*
 * Runs the program's start-up through Demarrer and checks its exit code, the order of its message
 * boxes and the state of the home screen once shown. Files are prepared or damaged first, since
 * start-up reads them, and the box recorder is created before the launch so that it catches errors
 * told before any screen appears. Lancer passes a hook that inspects the home screen and closes
 * it, which lets Demarrer return. Missing levels or pictures are reported but still lead to the
 * home screen and exit code 0, whereas a sound that cannot be opened ends the run with
 * EXIT_FAILURE.
 */
#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/demarrage.h"
#include "jeu/etat.h"
#include "support/donnees.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvik::ecrans::test {
namespace {

// Etat outlives a run of Demarrer, so it is reset on both sides of a test to keep one start-up's
// levels out of the next.
class Demarrage : public testing::Test {
  protected:
    void SetUp() override { ReinitialiserEtat(); }
    void TearDown() override { ReinitialiserEtat(); }

    // Runs the whole start-up on `donnees`, or on `autres`; the home screen, once shown, is
    // looked at and closed.
    int Lancer(const std::function<void(TFormMain&)>& regarder = {},
               const TDonneesJeu* autres = nullptr) {
        TOptionsDemarrage options;
        options.Base = autres != nullptr ? autres->Base() : donnees.Base();
        // The hook refers to Lancer's own arguments, which holds because Demarrer returns before
        // Lancer does.
        options.AccueilAffiche = [&](TFormMain& formMain) {
            accueilAffiche = true;
            // Calling an empty std::function throws, and callers may pass none.
            if (regarder) {
                regarder(formMain);
            }
            formMain.close();
        };
        return Demarrer(*qApp, options);
    }

    TDonneesJeu donnees;
    // The hook only ever sets it to true; a test that launches several times has to clear it
    // itself.
    bool accueilAffiche = false;
};

TEST_F(Demarrage, TheHomeScreenFillsTheScreenFromItsTopLeftCorner) {
    donnees.EcrireNiveaux(NiveauxCourts());
    TBoitesEnregistrees boites;
    QRect geometrie;
    bool focusSurInstructions = false;
    EXPECT_EQ(Lancer([&](TFormMain& formMain) {
                  // The values are copied out while the form is open, for checking after Demarrer
                  // has returned.
                  geometrie = formMain.frameGeometry();
                  focusSurInstructions = formMain.focusWidget() == formMain.BoutonInstructions;
              }),
              0);
    EXPECT_TRUE(accueilAffiche);
    // frameGeometry() counts the window's frame, and availableGeometry() leaves out the space the
    // desktop keeps for itself.
    EXPECT_EQ(geometrie, QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_TRUE(focusSurInstructions);
    EXPECT_TRUE(boites.Boites.empty());
    EXPECT_TRUE(Etat.NiveauxJouables);
}

TEST_F(Demarrage, LoadingErrorsAreReportedInOrderAndTheHomeScreenStillComes) {
    // No levels are written either, so two errors are due: the level file's first, then the
    // picture's.
    donnees.Supprimer("zelvdata/mur.bmp");
    TBoitesEnregistrees boites;
    EXPECT_EQ(Lancer(), 0);
    EXPECT_TRUE(accueilAffiche);
    EXPECT_EQ(boites.Boites, (std::vector<std::string>{
                                 "Zelvik 2.0: Fichier introuvable.",
                                 "Zelvik 2.0: Impossible d'ouvrir le fichier zelvdata\\mur.bmp."}));
}

// A level file given on the command line is named in its error: the player chose it.
TEST_F(Demarrage, ALevelFileNamedOnTheCommandLineIsNamedInItsError) {
    const auto absent = donnees.Base() / "ailleurs" / "mes-niveaux.dat";
    std::filesystem::create_directories(donnees.Base() / "dossier.dat");
    // Both pairs must have the same type for the list to be deduced, hence the explicit
    // std::string. The first path does not exist and the second is a directory, which gives two
    // different reasons.
    for (const auto& [fichier, raison] :
         {std::pair{absent, std::string("Fichier introuvable.")},
          std::pair{donnees.Base() / "dossier.dat",
                    std::string("Le fichier des niveaux n'est pas un fichier ordinaire.")}}) {
        SCOPED_TRACE(fichier);
        ReinitialiserEtat();
        // Lancer does not set FichierNiveaux, so the options are filled in by hand, with a hook
        // that just closes the form.
        TOptionsDemarrage options;
        options.Base = donnees.Base();
        options.FichierNiveaux = fichier;
        options.AccueilAffiche = [](TFormMain& formMain) { formMain.close(); };
        TBoitesEnregistrees boites;
        EXPECT_EQ(Demarrer(*qApp, options), 0);
        // Indexing an empty vector is undefined, so the test stops here if nothing was reported.
        ASSERT_FALSE(boites.Boites.empty());
        EXPECT_EQ(boites.Boites[0], "Zelvik 2.0: " + fichier.string() + " : " + raison);
    }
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

// The sounds are opened while the home screen is made, yet a sound that cannot be opened is
// still told after the home screen's own errors and before the pictures', and ends the program
// before the home screen is shown.
TEST_F(Demarrage, ASoundThatCannotBeOpenedEndsTheProgramInItsTurn) {
    struct TCas {
        const char* Nom;
        std::function<void(const TDonneesJeu&)> Abimer;
        // An empty list does not mean silence: it selects the check on the start of a single box,
        // used when the end of the text comes from the mixer.
        std::vector<std::string> Boites;
    };
    const std::string sonAbsent =
        "Zelvik 2.0: Impossible d'ouvrir le fichier zelvdata\\toutfini.wav : fichier introuvable.";
    const std::vector<TCas> cas = {
        {"no level file, then the last sound missing",
         [](const TDonneesJeu& d) { d.Supprimer("zelvdata/toutfini.wav"); },
         {"Zelvik 2.0: Fichier introuvable.", sonAbsent}},
        {"the last sound and a picture missing: the picture is never reached",
         [](const TDonneesJeu& d) {
             // With levels present, the sound error is the only one that can come before the
             // picture's.
             d.EcrireNiveaux(NiveauxCourts());
             d.Supprimer("zelvdata/toutfini.wav");
             d.Supprimer("zelvdata/mur.bmp");
         },
         {sonAbsent}},
        {"the first sound damaged, the others missing: the first is told",
         [](const TDonneesJeu& d) {
             d.EcrireNiveaux(NiveauxCourts());
             d.Ecrire("zelvdata/cadeau.wav", "RIFF\x04\x00\x00\x00WAVE");
             // With the other five missing as well, only the order of opening decides which sound
             // is named, and cadeau.wav comes first.
             for (const char* nom : {"perduvie", "nivfini", "gameover", "toutfini", "porteouv"}) {
                 d.Supprimer(std::string("zelvdata/") + nom + ".wav");
             }
         },
         {}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        ReinitialiserEtat();
        // Fresh data for each case, so that one case's damage does not carry over.
        TDonneesJeu jeu;
        c.Abimer(jeu);
        accueilAffiche = false;
        TBoitesEnregistrees boites;
        EXPECT_EQ(Lancer({}, &jeu), EXIT_FAILURE);
        EXPECT_FALSE(accueilAffiche);
        if (c.Boites.empty()) {
            // The file's name, then what the mixer's refusal means (its own words go to the
            // error stream).
            ASSERT_EQ(boites.Boites.size(), 1u);
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            EXPECT_EQ(boites.Boites[0].rfind(
                          "Zelvik 2.0: Impossible d'ouvrir le fichier zelvdata\\cadeau.wav : ", 0),
                      0u)
                << boites.Boites[0];
        } else {
            EXPECT_EQ(boites.Boites, c.Boites);
        }
    }
}

// Made when it is first asked for, the instructions screen still opens from the home screen.
TEST_F(Demarrage, TheInstructionsScreenIsMadeWhenFirstAskedFor) {
    donnees.EcrireNiveaux(NiveauxCourts());
    TBoitesEnregistrees boites;
    int instructionsAvant = -1;
    int ouvertures = 0;
    QString debutDuTexte;
    // topLevelWidgets() lists hidden windows too, so a closed instructions screen that was kept
    // still counts.
    const auto compterInstructions = [] {
        const auto fenetres = QApplication::topLevelWidgets();
        return static_cast<int>(std::count_if(fenetres.begin(), fenetres.end(), [](QWidget* w) {
            return dynamic_cast<TFormInst*>(w) != nullptr;
        }));
    };
    EXPECT_EQ(Lancer([&](TFormMain& formMain) {
                  instructionsAvant = compterInstructions();
                  for (int fois = 0; fois < 2; ++fois) {
                      // Queued before the click, because the click returns only after the
                      // instructions screen closes. At that moment the screen is the active modal
                      // widget; if something else is, the cast gives null and the visit is not
                      // counted.
                      QTimer::singleShot(0, &formMain, [&] {
                          auto* formInst =
                              dynamic_cast<TFormInst*>(QApplication::activeModalWidget());
                          if (formInst == nullptr) {
                              return;
                          }
                          ++ouvertures;
                          debutDuTexte = formInst->Instructions->toPlainText().left(20);
                          formInst->close();
                      });
                      QTest::mouseClick(formMain.BoutonInstructions, Qt::LeftButton);
                  }
                  EXPECT_EQ(compterInstructions(), 1) << "made once, kept for the next visit";
              }),
              0);
    // Counted in the hook before the first click: showing the home screen alone must not create
    // the instructions.
    EXPECT_EQ(instructionsAvant, 0);
    EXPECT_EQ(ouvertures, 2);
    EXPECT_EQ(debutDuTexte, LignesInstructions().front().left(20));
    EXPECT_TRUE(boites.Boites.empty());
}

} // namespace
} // namespace zelvik::ecrans::test
