// The game's command line: another level file, a game started at once at a level, and the
// usage on a bad option. With no option the start-up is the one the other tests see.
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/demarrage.h"
#include "ecrans/options_jeu.h"
#include "jeu/etat.h"
#include "support/donnees.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace zelvik::ecrans::test {
namespace {

// Taking the vector by value lets the program name be put in front without touching the case's own
// list. AnalyserOptions then gets what main would: {"--niveau", "7"} arrives as three arguments
// with "zelvik" at index 0. The result holds either the options or the full error text.
std::variant<TOptionsJeu, std::string> Analyser(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "zelvik");
    return AnalyserOptions(static_cast<int>(arguments.size()), arguments.data());
}

// The options with no option given, changed as a case expects.
template <typename F>
TOptionsJeu Options(F changer) {
    // Starting from a default object means a case names only the fields it changes, and the later
    // comparison also proves that the other fields kept their defaults.
    TOptionsJeu options;
    changer(options);
    return options;
}

TEST(OptionsJeu, LesOptionsComprises) {
    struct TCas {
        std::vector<const char*> Arguments;
        TOptionsJeu Attendu;
    };
    // Both ways of giving a value are covered, "--niveau 7" and "--niveau=18", and a space inside
    // a file name is kept. Fields that a case leaves alone must come out at their defaults.
    const TCas cas[] = {
        {{}, {}},
        {{"--niveaux", "/tmp/essai.dat"},
         Options([](auto& o) { o.FichierNiveaux = "/tmp/essai.dat"; })},
        {{"--niveau", "7"}, Options([](auto& o) { o.Niveau = 7; })},
        {{"--niveau=18", "--niveaux=a b.dat"}, Options([](auto& o) {
             o.FichierNiveaux = "a b.dat";
             o.Niveau = 18;
         })},
        {{"--aide"}, Options([](auto& o) { o.Aide = true; })},
        {{"--demo"}, Options([](auto& o) { o.Demonstration = true; })},
        {{"--demo", "--niveau", "12"}, Options([](auto& o) {
             o.Demonstration = true;
             o.Niveau = 12;
         })},
        {{"/tmp/Mes niveaux.ZELVIK", "--niveau", "2"}, Options([](auto& o) {
             o.FichierNiveaux = "/tmp/Mes niveaux.ZELVIK";
             o.Niveau = 2;
             // Set only for a file given as a bare argument; the cases using --niveaux expect the
             // default here. The capital letters of .ZELVIK show that the ending is matched
             // whatever its case.
             o.RecueilOuvert = true;
         })},
        {{"--revoir", "hier.partie", "--niveaux", "n.dat"}, Options([](auto& o) {
             o.FichierNiveaux = "n.dat";
             o.FichierRevoir = "hier.partie";
         })},
        {{"--niveau", "4", "--une-partie", "--ennemis", "3", "--type=ardu"}, Options([](auto& o) {
             o.Niveau = 4;
             o.UnePartie = true;
             o.Ennemis = 3;
             // The type is stored as an index: ardu gives 2 and facile gives 0.
             o.TypeDeJeu = 2;
         })},
        {{"--type", "facile", "--ennemis=1"}, Options([](auto& o) {
             o.Ennemis = 1;
             o.TypeDeJeu = 0;
         })},
    };
    for (const auto& c : cas) {
        const auto analyse = Analyser(c.Arguments);
        // Must stop the test here, since std::get on the wrong alternative throws. The message
        // reads the string only on failure, when the variant does hold the string.
        ASSERT_TRUE(std::holds_alternative<TOptionsJeu>(analyse)) << std::get<std::string>(analyse);
        EXPECT_EQ(std::get<TOptionsJeu>(analyse), c.Attendu);
    }
}

TEST(OptionsJeu, UneMauvaiseOptionDitPourquoiPuisLUsage) {
    struct TCas {
        std::vector<const char*> Arguments;
        std::string Raison;
    };
    // 0 and 19 lie just outside the range 1 to 18, and "3x" shows that the whole value has to be a
    // number. A repeated option is refused even with the same value, as with --ennemis 2 twice. A
    // level file named by --niveaux and one given bare count as the same choice, so giving both is
    // refused.
    const TCas cas[] = {
        {{"--niveau", "19"}, "--niveau attend un numéro de niveau de 1 à 18, pas « 19 »."},
        {{"--niveau", "0"}, "--niveau attend un numéro de niveau de 1 à 18, pas « 0 »."},
        {{"--niveau", "3x"}, "--niveau attend un numéro de niveau de 1 à 18, pas « 3x »."},
        {{"--niveau"}, "--niveau attend une valeur."},
        {{"--niveaux="}, "--niveaux attend un nom de fichier."},
        {{"--niveau", "2", "--niveau", "3"}, "--niveau est donnée deux fois."},
        {{"--niveaux", "a", "--niveaux", "b"}, "--niveaux est donnée deux fois."},
        {{"--ennemis", "5"}, "--ennemis attend un nombre d'adversaires de 1 à 4, pas « 5 »."},
        {{"--ennemis", "2", "--ennemis", "2"}, "--ennemis est donnée deux fois."},
        {{"--type", "Difficile"}, "--type attend facile, normal ou ardu, pas « Difficile »."},
        {{"--type"}, "--type attend une valeur."},
        {{"--une-partie"}, "--une-partie va avec --niveau."},
        {{"--vite"}, "option inconnue « --vite »."},
        {{"--demo=1"}, "--demo ne prend pas de valeur."},
        {{"--revoir", "a.partie", "--niveau", "3"}, "--niveau et --revoir ne vont pas ensemble."},
        {{"--revoir="}, "--revoir attend un seul nom de fichier."},
        {{"--revoir", "a", "--revoir", "b"}, "--revoir attend un seul nom de fichier."},
        {{"--demo", "--revoir", "a.partie"}, "--demo et --revoir ne vont pas ensemble."},
        {{"Niveaux.Dat"}, "argument inattendu « Niveaux.Dat »."},
        {{"a.zelvik", "b.zelvik"}, "un seul fichier de niveaux à la fois."},
        {{"--niveaux", "a.Dat", "b.zelvik"}, "un seul fichier de niveaux à la fois."},
    };
    for (const auto& c : cas) {
        // Names the failing case in the report, since all of them share the same assertions.
        SCOPED_TRACE(c.Raison);
        const auto analyse = Analyser(c.Arguments);
        ASSERT_TRUE(std::holds_alternative<std::string>(analyse));
        // The whole text is compared: program name, reason, line break, then the usage.
        EXPECT_EQ(std::get<std::string>(analyse),
                  "zelvik : " + c.Raison + "\n" + std::string(UsageJeu));
    }
}

// Runs the built program itself, because the exit code and the text on standard error cannot be
// seen by calling the parser alone.
TEST(OptionsJeu, LeProgrammeSortAvecLeCode2) {
    QProcess programme;
    programme.start(QStringLiteral(ZELVIK_EXE), {QStringLiteral("--niveau"), QStringLiteral("19")});
    // Also false when the program could not be started, so the checks below never read the result
    // of a process that did not run.
    ASSERT_TRUE(programme.waitForFinished(30000));
    // The exit code means something only after a normal exit, hence this check comes first.
    EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programme.exitCode(), 2);
    const QString erreurs = QString::fromUtf8(programme.readAllStandardError());
    // Only the beginning of the usage is matched, enough to show that it follows the reason on a
    // new line.
    EXPECT_TRUE(erreurs.contains(QStringLiteral(
        "zelvik : --niveau attend un numéro de niveau de 1 à 18, pas « 19 ».\nusage : zelvik")))
        << erreurs.toStdString();
}

class Options : public testing::Test {
  protected:
    // Etat is shared by the whole test program. It is reset before and after each test, so neither
    // a start level nor loaded levels pass from one test to the next.
    void SetUp() override { ReinitialiserEtat(); }
    void TearDown() override { ReinitialiserEtat(); }

    TDonneesJeu donnees;
    // A second folder, apart from the game's base, so that a file written here can be reached only
    // by the path given in the options.
    zelvik::test::TDossierTemp ailleurs;
};

TEST_F(Options, LeJeuLitLeFichierDeNiveauxDonne) {
    // No level file in zelvdata/: only the one named is read.
    TNiveaux niveaux = NiveauxCourts();
    // Marks record 4, so that the comparison at the end shows the levels in Etat came from this
    // file.
    niveaux[4].Cadeaux[1] = {7, 10};
    ailleurs.Ecrire("essai.dat", zelvik::test::OctetsFichier(niveaux));
    TBoitesEnregistrees boites;
    TOptionsDemarrage options;
    options.Base = donnees.Base();
    options.FichierNiveaux = ailleurs.Chemin() / "essai.dat";
    // Closing the home screen as soon as it is shown lets Demarrer return without any input.
    options.AccueilAffiche = [](TFormMain& formMain) { formMain.close(); };
    EXPECT_EQ(Demarrer(*qApp, options), 0);
    EXPECT_TRUE(boites.Boites.empty());
    EXPECT_TRUE(Etat.NiveauxJouables);
    EXPECT_EQ(Etat.Niveaux[4], niveaux[4]);
}

// Runs the start-up with `options` until the home screen is up and `boitesAttendues` boxes have
// been shown, then closes every window; gives up after ten seconds rather than hang.
void DemarrerJusquAuxBoites(TOptionsDemarrage& options, const TBoitesEnregistrees& boites,
                            std::size_t boitesAttendues) {
    // The callback set below replaces any AccueilAffiche the caller had put in the options.
    bool accueil = false;
    options.AccueilAffiche = [&](TFormMain&) { accueil = true; };
    QElapsedTimer depuis;
    depuis.start();
    QTimer fermer;
    QObject::connect(&fermer, &QTimer::timeout, qApp, [&] {
        // The home screen alone is not enough, since a box can come after it. The count must match
        // exactly: with too few or too many boxes the loop runs to the time limit, and the
        // caller's comparison of the texts then fails.
        if ((accueil && boites.Boites.size() == boitesAttendues) || depuis.elapsed() > 10000) {
            QApplication::closeAllWindows();
        }
    });
    // Started before Demarrer, which does not return until the program ends; the timer ticks
    // inside its event loop.
    fermer.start(20);
    EXPECT_EQ(Demarrer(*qApp, options), 0);
}

// Reported as the game's own file is, with its name in front: the player chose it.
TEST_F(Options, UnFichierDonneIllisibleEstSignaleAvecSonNom) {
    // The size given is 9 * 359 + 100 = 3331 bytes, and the loader is expected to report a read
    // past the end of the file.
    ailleurs.Ecrire("essai.dat", zelvik::test::OctetsFichier(NiveauxCourts(), 9 * 359 + 100));
    TBoitesEnregistrees boites;
    TOptionsDemarrage options;
    options.Base = donnees.Base();
    options.FichierNiveaux = ailleurs.Chemin() / "essai.dat";
    options.NiveauDepart = 2; // no game without levels: the home screen says so
    // Two boxes are due, in this order: the read error, then the refusal to play.
    DemarrerJusquAuxBoites(options, boites, 2);
    EXPECT_FALSE(Etat.NiveauxJouables);
    EXPECT_EQ(boites.Boites,
              (std::vector<std::string>{
                  "Zelvik 2.0: " + (ailleurs.Chemin() / "essai.dat").string() +
                      " : Lecture au-delà de la fin de fichier.",
                  "Avertissement: Impossible de jouer : les niveaux n'ont pas pu être lus au "
                  "démarrage."}));
}

TEST_F(Options, UnNiveauDonneEndommageEstRefuseQuandIlEstJoue) {
    TNiveaux niveaux = NiveauxCourts();
    // One more than the 20 gifts allowed. The file itself is complete, so the start-up loads it
    // without a box and the fault shows only when level 2 is started.
    niveaux[2].NbCadeaux = 21;
    ailleurs.Ecrire("essai.dat", zelvik::test::OctetsFichier(niveaux));
    TBoitesEnregistrees boites;
    TOptionsDemarrage options;
    options.Base = donnees.Base();
    options.FichierNiveaux = ailleurs.Chemin() / "essai.dat";
    options.NiveauDepart = 2;
    DemarrerJusquAuxBoites(options, boites, 1);
    EXPECT_TRUE(Etat.NiveauxJouables) << "the other levels still play";
    EXPECT_EQ(boites.Boites, (std::vector<std::string>{
                                 "Zelvik 2.0: " + (ailleurs.Chemin() / "essai.dat").string() +
                                 " : Niveau 2 endommagé : nombre de cadeaux 21 au-delà "
                                 "de 20."}));
}

// Demarrer gives no access to its screens, so the game screen is looked up among the top-level
// windows. The result can be null, or a screen that exists but is hidden; callers must check both.
TFormJeu* EcranDeJeu() {
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (auto* jeu = dynamic_cast<TFormJeu*>(fenetre)) {
            return jeu;
        }
    }
    return nullptr;
}

TEST_F(Options, UnePartieCommenceAuNiveauDemandePuisLAccueilRevient) {
    donnees.EcrireNiveaux(NiveauxCourts());
    TBoitesEnregistrees boites;
    TOptionsDemarrage options;
    options.Base = donnees.Base();
    // The last level, so that reaching a single door ends the game.
    options.NiveauDepart = 18;
    std::string niveauVu;
    bool partieFinie = false;
    // Once the game screen is up: its level, then the right arrow held to the door.
    QTimer regarder;
    // Works in two stages, one tick at a time: the first tick that sees the game screen notes the
    // level and presses the key, and a later tick that finds it hidden again takes the game as
    // over. A non-empty niveauVu marks the first stage as done.
    QObject::connect(&regarder, &QTimer::timeout, qApp, [&] {
        TFormJeu* jeu = EcranDeJeu();
        if (jeu == nullptr) {
            return;
        }
        if (jeu->isVisible() && niveauVu.empty()) {
            niveauVu = jeu->LabelNiveau->text().toStdString();
            // sendEvent delivers at once, so a local event is enough. No release is sent, which
            // leaves the key held.
            QKeyEvent fleche(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(jeu, &fleche);
        }
        // The screen may exist hidden before the game begins, so being hidden counts as the end
        // only once a level has been seen.
        if (!jeu->isVisible() && !niveauVu.empty() && !partieFinie) {
            partieFinie = true;
            // The home screen is there again, then closed by hand.
            for (QWidget* fenetre : QApplication::topLevelWidgets()) {
                if (auto* accueil = dynamic_cast<TFormMain*>(fenetre);
                    accueil && accueil->isVisible()) {
                    accueil->close();
                }
            }
        }
    });
    regarder.start(20);
    // Ends a run that got stuck, so that the test fails instead of hanging.
    QTimer::singleShot(20000, qApp, [] { QApplication::closeAllWindows(); });
    EXPECT_EQ(Demarrer(*qApp, options), 0);
    EXPECT_EQ(niveauVu, "18");
    EXPECT_TRUE(partieFinie);
    EXPECT_EQ(boites.Boites, std::vector<std::string>{
                                 "Information: Bravo ! Vous avez réussi le DERNIER niveau !"});
    EXPECT_EQ(Etat.NiveauCourant, 0) << "the next game starts at level 1";
}

TEST_F(Options, UnePartieSeuleFinitLeProgrammeAvecLesReglagesDonnes) {
    donnees.EcrireNiveaux(NiveauxCourts());
    TBoitesEnregistrees boites;
    TOptionsDemarrage options;
    options.Base = donnees.Base();
    options.NiveauDepart = 18;
    // With this set, Demarrer must return by itself when the game is over; unlike the previous
    // test, nothing here closes the home screen.
    options.UnePartie = true;
    options.NbEnnemis = 3;
    options.TypeDeJeu = 2;
    bool partieVue = false;
    int ennemis = 0;
    int facteur = 0;
    QTimer regarder;
    QObject::connect(&regarder, &QTimer::timeout, qApp, [&] {
        TFormJeu* jeu = EcranDeJeu();
        if (jeu != nullptr && jeu->isVisible() && !partieVue) {
            partieVue = true;
            // Read while the game is running, because the state after the program ends need not be
            // that of the game.
            ennemis = Etat.NbEnnemis;
            facteur = Etat.FacteurDifficulte;
            QKeyEvent fleche(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(jeu, &fleche);
        }
    });
    regarder.start(20);
    // Set only by the time limit, which tells a program that ended by itself from one that had to
    // be closed.
    bool ferme = false;
    QTimer::singleShot(20000, qApp, [&] {
        ferme = true;
        QApplication::closeAllWindows();
    });
    EXPECT_EQ(Demarrer(*qApp, options), 0);
    EXPECT_TRUE(partieVue);
    EXPECT_FALSE(ferme) << "the program should have ended with the game";
    EXPECT_EQ(ennemis, 3);
    // Game type 2 in the options becomes a difficulty factor of 1 in the state.
    EXPECT_EQ(facteur, 1) << "Ardu";
    EXPECT_EQ(boites.Boites, std::vector<std::string>{
                                 "Information: Bravo ! Vous avez réussi le DERNIER niveau !"});
}

} // namespace
} // namespace zelvik::ecrans::test
