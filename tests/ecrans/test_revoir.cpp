// Games played on the real screens are recorded; the simulator replays their records to the same
// end, and the game screen plays them back with the same boxes and sounds.
#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/parties.h"
#include "jeu/chemins.h"
#include "jeu/etat.h"
#include "support/donnees.h"
#include "tools/partie/enregistrement.h"
#include "tools/sim/simulation.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sstream>

namespace zelvik::ecrans::test {
namespace {

// Reads the start count of each sound's player. The counts keep adding up from one game to the
// next, so a test that wants the sounds of a single game takes a reading before it and subtracts.
std::array<int, NbSons> Departs(TFormJeu& formJeu) {
    std::array<int, NbSons> departs{};
    for (std::size_t k = 0; k < departs.size(); ++k) {
        departs[k] = formJeu.Lecteur(static_cast<TSon>(k)).Departs();
    }
    return departs;
}

class Revoir : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure inside the helper returns from the helper alone; this wrapper makes
        // SetUp stop as well, instead of going on with half-built screens.
        ASSERT_NO_FATAL_FAILURE(
            PreparerEcrans(donnees, NiveauxCourts(), formMain, formJeu, formInst));
        niveaux = ReconnaitreNiveaux(ResoudreChemin(CheminNiveaux, donnees.Base()));
        ASSERT_FALSE(niveaux.Sha256.empty());
        // The recorder is made once the levels are identified, since it takes that identity along
        // with the folder for its records. The game screen then gets a plain pointer to it and
        // owns nothing.
        enregistrement.emplace(formJeu, niveaux, donnees.Base() / "parties");
        formJeu.Suivre(&*enregistrement);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so the recorder goes before formJeu. Unhooking
        // it here keeps the screen from holding a pointer to a dead object.
        formJeu.Suivre(nullptr);
        ReinitialiserEtat();
    }

    // Sends the press straight to the game screen, whichever widget has the focus, and has it
    // handled before returning. No release follows, so a direction stays held until the game
    // itself drops it.
    void Appuyer(int touche) {
        QKeyEvent evenement(QEvent::KeyPress, touche, Qt::NoModifier);
        QApplication::sendEvent(&formJeu, &evenement);
    }

    // A game from the level of `lettre`: Backspace once if asked, then the right arrow held
    // again whenever a box let it go. Returns when the game screen has closed.
    void Jouer(char lettre, bool abandon) {
        QTest::keyClick(&*formMain, lettre);
        QCoreApplication::sendPostedEvents();
        // Starts out true when no life is to be given up, which skips the Backspace branch below.
        bool abandonne = !abandon;
        QTimer joueur;
        QObject::connect(&joueur, &QTimer::timeout, &formJeu, [&] {
            // Only between two ticks, as a player's keys come.
            if (!formJeu.isVisible() || !formJeu.Horloge.isActive()) {
                return;
            }
            if (!abandonne) {
                Appuyer(Qt::Key_Backspace);
                // While a life given up is still being dealt with, the arrow waits: pressing only
                // when no direction is held and no abandon is pending adds no needless keys to the
                // record.
                abandonne = true;
            } else if (Etat.Touche == DirAucune && !Etat.Abandon) {
                Appuyer(Qt::Key_Right);
            }
        });
        joueur.start(5);
        // A game that gets stuck would block the test for good. After 15 seconds the guard closes
        // the screen, and being a single shot it is then inactive, which is what the final
        // assertion detects.
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, &formJeu, [&] { formJeu.close(); });
        garde.start(15000);
        // Does not return until the game screen has closed, so both timers must be running
        // beforehand; they fire from the event loop inside this call.
        formMain->BoutonJeuClick();
        ASSERT_TRUE(garde.isActive()) << "the game did not end by itself";
    }

    std::vector<std::filesystem::path> Enregistrements() const {
        std::vector<std::filesystem::path> fichiers;
        for (const auto& e : std::filesystem::directory_iterator(donnees.Base() / "parties")) {
            fichiers.push_back(e.path());
        }
        // A directory is listed in no particular order. Sorting by path lets the tests take index
        // 0 for the first game and index 1 for the second, which relies on file names that sort in
        // playing order.
        std::sort(fichiers.begin(), fichiers.end());
        return fichiers;
    }

    TDonneesJeu donnees;
    std::optional<TFormMain> formMain;
    TFormJeu formJeu;
    TFormInst formInst;
    TNiveauxJoues niveaux;
    std::optional<TEnregistrementJeu> enregistrement;
};

TEST_F(Revoir, UnePartieJoueeSeRejoueAuMemeBoutPuisSeRevoitALEcran) {
    // Two games in one run: the second starts where the first left the generator.
    TBoitesEnregistrees boitesJouees;
    Jouer('r', false);
    const auto departsPremiere = Departs(formJeu);
    // Drops the boxes of the first game, so that what is compared later belongs to the second one
    // alone.
    boitesJouees.Boites.clear();
    Jouer('q', true);
    // The start-level letter's box comes before the game.
    const std::vector<std::string> jouees(boitesJouees.Boites.begin() + 1,
                                          boitesJouees.Boites.end());
    auto departsJoues = Departs(formJeu);
    for (std::size_t k = 0; k < departsJoues.size(); ++k) {
        // Leaves only the second game's sounds: a sound started 3 times by the end of the first
        // game and 5 times by now counts for 2.
        departsJoues[k] -= departsPremiere[k];
    }
    EXPECT_EQ(jouees.back(), "Information: Bravo ! Vous avez réussi le DERNIER niveau !");
    EXPECT_EQ(departsJoues[static_cast<std::size_t>(TSon::PerduVie)], 1) << "the life given up";

    const auto fichiers = Enregistrements();
    ASSERT_EQ(fichiers.size(), 2u);
    const auto lu = partie::LireFichierPartie(fichiers[1]);
    ASSERT_TRUE(std::holds_alternative<partie::TPartie>(lu)) << std::get<std::string>(lu);
    const partie::TPartie& seconde = std::get<partie::TPartie>(lu);
    // The letter gives the level by its rank in the alphabet: q is the 17th. Winning that level
    // leads on to level 18, the last, where the record must end.
    EXPECT_EQ(seconde.Entete.Niveau, 17);
    EXPECT_EQ(seconde.Entete.Vitesse, 4);
    EXPECT_GT(seconde.Entete.Pas, 0u);
    EXPECT_EQ(seconde.Touches.find('A') != std::string::npos, true);
    EXPECT_EQ(seconde.Fin, (partie::TFin{partie::TIssue::Gagnee, 18, 4, seconde.Touches.size()}));

    // The simulator replays each record to the end it states.
    for (const auto& fichier : fichiers) {
        std::ostringstream sortie;
        std::ostringstream erreurs;
        const std::vector<std::string_view> args = {"--partie", fichier.c_str()};
        // The simulator runs in this process, beside the screens that read the global Etat. The
        // levels are saved and put back after each run so that the playback below still finds the
        // ones the games were played on.
        const TNiveaux joues = Etat.Niveaux;
        EXPECT_EQ(sim::LancerSimulation(args, sortie, erreurs), 0) << erreurs.str();
        Etat.Niveaux = joues;
        Etat.NiveauxJouables = true;
    }

    // Played back on the game screen: the same boxes and sounds, the player's keys unheard.
    const auto avant = Departs(formJeu);
    QString titre;
    // The caption is read while a box is up, because it is only different during the playback and
    // has been restored by the time Revoir returns.
    TBoitesEnregistrees boitesRevues([&](const TBoite&) { titre = formJeu.windowTitle(); });
    // A zero timer waits for the next event loop, which is the one inside Revoir. The two keys
    // therefore arrive during the playback, where they would change the boxes and sounds if they
    // were heard.
    QTimer::singleShot(0, &formJeu, [this] {
        Appuyer(Qt::Key_Left);
        Appuyer(Qt::Key_Backspace);
    });
    TRevoirPartie revoir(formJeu);
    EXPECT_EQ(revoir.Revoir(fichiers[1], niveaux), std::nullopt);
    EXPECT_EQ(boitesRevues.Boites, jouees);
    EXPECT_TRUE(titre.startsWith(QStringLiteral("Zelvik 2.0 — Partie du ")) &&
                titre.endsWith(QStringLiteral(" (UTC)")))
        << titre.toStdString();
    EXPECT_EQ(formJeu.windowTitle(), TitreProgramme) << "the caption is put back";
    auto departsRevus = Departs(formJeu);
    for (std::size_t k = 0; k < departsRevus.size(); ++k) {
        departsRevus[k] -= avant[k];
    }
    EXPECT_EQ(departsRevus, departsJoues);
    EXPECT_EQ(Enregistrements().size(), 2u) << "a replay is not recorded";
    // The playback must hand the screen back to the recorder that followed it before, or later
    // games would go unrecorded.
    EXPECT_EQ(formJeu.Suivi(), &*enregistrement);
    EXPECT_EQ(Etat.NiveauCourant, 0);
}

TEST_F(Revoir, LesBoitesDUnePartieRevueSeFermentSeules) {
    {
        // The scope ends the box recorder before the real boxes are brought in below.
        TBoitesEnregistrees boites;
        Jouer('r', false);
    }
    const auto fichiers = Enregistrements();
    ASSERT_EQ(fichiers.size(), 1u);
    // The real boxes, answered by nobody.
    ChoisirAfficheurBoites({});
    QElapsedTimer duree;
    duree.start();
    TRevoirPartie revoir(formJeu);
    EXPECT_EQ(revoir.Revoir(fichiers[0], niveaux), std::nullopt);
    RefuserLesBoites();
    // The lower bound shows that at least one box stayed up for its full wait; the upper one, that
    // none was left waiting for somebody to answer.
    EXPECT_GE(duree.elapsed(), TRevoirPartie::AttenteBoite);
    EXPECT_LT(duree.elapsed(), 10 * TRevoirPartie::AttenteBoite);
}

TEST_F(Revoir, UnDossierQuOnNePeutPasEcrireCouteLEnregistrementPasLaPartie) {
    donnees.Ecrire("occupe", "un fichier, pas un dossier");
    // A folder cannot be created beneath a plain file, so this path fails whatever the user's
    // rights. emplace destroys the recorder made in SetUp, hence the new call to Suivre.
    enregistrement.emplace(formJeu, niveaux, donnees.Base() / "occupe" / "parties");
    formJeu.Suivre(&*enregistrement);
    TBoitesEnregistrees boites;
    testing::internal::CaptureStderr();
    Jouer('r', false);
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_EQ(boites.Boites.back(), "Information: Bravo ! Vous avez réussi le DERNIER niveau !");
    // One line of the game's own among what the platform may print.
    const std::string ligne = "zelvik : la partie ne sera pas enregistrée dans " +
                              (donnees.Base() / "occupe" / "parties").string() +
                              " : Fichier introuvable.\n";
    EXPECT_NE(erreurs.find(ligne), std::string::npos) << erreurs;
    // First and last occurrence being the same means exactly one message. The check above is
    // needed too, as both searches would also agree if there were none.
    EXPECT_EQ(erreurs.find("zelvik :"), erreurs.rfind("zelvik :")) << erreurs;
}

TEST_F(Revoir, SansSesImagesLeJeuNeRevoitRien) {
    TFormJeu sansImages;
    TRevoirPartie revoir(sansImages);
    // This file is never written: the answer must be about the pictures, which shows they are
    // checked before the record is opened.
    const auto fichier = donnees.Base() / "hier.partie";
    EXPECT_EQ(revoir.Revoir(fichier, niveaux),
              "La partie « " + fichier.string() +
                  " » ne peut pas être revue :\rles images du jeu n'ont pas pu être chargées au "
                  "démarrage.");
    EXPECT_FALSE(sansImages.isVisible());
    // Makes the fixture's screen the current one again before the local one is destroyed.
    ChoisirEcran(&formJeu);
}

TEST_F(Revoir, UnEnregistrementAbimeEstDitParUneBoite) {
    donnees.Ecrire("abime.partie", "zelvik-partie 1\ndate hier\ngraine x\n");
    TRevoirPartie revoir(formJeu);
    const auto fichier = donnees.Base() / "abime.partie";
    EXPECT_EQ(revoir.Revoir(fichier, niveaux),
              "La partie « " + fichier.string() +
                  " » ne peut pas être revue :\rligne 3 : graine attend un entier de 0 à "
                  "4294967295, pas « x ».");
    EXPECT_FALSE(formJeu.isVisible());
}

} // namespace
} // namespace zelvik::ecrans::test
