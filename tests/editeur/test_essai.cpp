// « Essayer »: the game started on the level being edited, from a file of its own.
#include "ecrans/options_jeu.h"
#include "editeur/essai.h"

#include "support/niveaux_test.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zelvik::editeur {
namespace {

// One start asked of the injected starter. Demarreur fills it from a braced list, so the fields
// must stay in the order of the lambda's parameters: program, arguments, folder.
struct TDemarrage {
    QString Programme;
    QStringList Arguments;
    QString Dossier;
};

// Binary mode keeps the bytes exact, so the result can be compared with OctetsNiveaux. A file that
// cannot be opened gives an empty string rather than an error, which then differs from any real
// level data.
std::string Lire(const QString& fichier) {
    std::ifstream flux(fichier.toStdString(), std::ios::binary);
    std::ostringstream octets;
    octets << flux.rdbuf();
    return octets.str();
}

// Level 4 is filled and the others stay empty, so the bytes differ from those of NiveauxVides(),
// which one test uses as the user's own file. Levels and gifts are both counted from 1 here.
TNiveaux Niveaux() {
    TNiveaux niveaux = niveaux::NiveauxVides();
    niveaux[4] = test::NiveauSimple();
    niveaux[4].Cadeaux[1] = {7, 1};
    return niveaux;
}

class Essai : public testing::Test {
  protected:
    // Gives the launcher a function that starts no process. It notes the request before it returns
    // `reussit`, so a start that fails is counted too. The lambda keeps `this`, so a launcher
    // built with it must not be used after the fixture is gone.
    LanceurEssai::TDemarreur Demarreur(bool reussit = true) {
        return [this, reussit](const QString& programme, const QStringList& arguments,
                               const QString& dossier) {
            demarrages.push_back({programme, arguments, dossier});
            return reussit;
        };
    }
    std::vector<TDemarrage> demarrages;
};

TEST_F(Essai, LeJeuRecoitUnFichierAuxMemesOctetsEtLeNiveau) {
    // The user's own file, saved earlier, with other levels than those being edited.
    test::TDossierTemp utilisateur;
    // Empty levels, unlike the edited ones: had the trial been written over this file, the
    // comparison of its bytes further down would fail.
    const std::string siens = niveaux::OctetsNiveaux(niveaux::NiveauxVides());
    utilisateur.Ecrire("Niveaux.Dat", siens);
    const auto fichierUtilisateur = utilisateur.Chemin() / "Niveaux.Dat";

    const TNiveaux niveaux = Niveaux();
    // The path need not exist, since Demarreur only records it.
    LanceurEssai lanceur(QStringLiteral("/chemin/du/zelvik"), Demarreur());
    ASSERT_EQ(lanceur.Essayer(niveaux, 4, {3, 1}), std::nullopt);
    ASSERT_EQ(demarrages.size(), 1u);
    const TDemarrage& demarrage = demarrages.front();
    EXPECT_EQ(demarrage.Programme, QStringLiteral("/chemin/du/zelvik"));
    // Indexes 0 to 3 are read below, so fewer arguments must stop the test here. The settings
    // follow as further arguments and are checked through the game's own parser.
    ASSERT_GE(demarrage.Arguments.size(), 4);
    EXPECT_EQ(demarrage.Arguments[0], QStringLiteral("--niveaux"));
    EXPECT_EQ(demarrage.Arguments[2], QStringLiteral("--niveau"));
    EXPECT_EQ(demarrage.Arguments[3], QStringLiteral("4"));
    // The game reads them as one game at that level, with these settings, then back here.
    std::vector<QByteArray> octets{"zelvik"};
    for (const QString& argument : demarrage.Arguments) {
        octets.push_back(argument.toUtf8());
    }
    // These pointers lead into the arrays held by `octets`, which is therefore filled completely
    // first and stays alive until the options have been parsed.
    std::vector<const char*> argv;
    for (const QByteArray& argument : octets) {
        argv.push_back(argument.constData());
    }
    const auto analyse = ecrans::AnalyserOptions(static_cast<int>(argv.size()), argv.data());
    // The result holds either the options or an error text. The text is fetched only when the
    // assertion fails, as asking for it while the options are held would throw.
    ASSERT_TRUE(std::holds_alternative<ecrans::TOptionsJeu>(analyse))
        << std::get<std::string>(analyse);
    const auto& options = std::get<ecrans::TOptionsJeu>(analyse);
    EXPECT_EQ(options.Niveau, 4);
    EXPECT_TRUE(options.UnePartie);
    // The {3, 1} given to Essayer comes back as 3 enemies and game type 1, after a trip through
    // the command line.
    EXPECT_EQ(options.Ennemis, 3);
    EXPECT_EQ(options.TypeDeJeu, 1);
    // The game runs where the editor runs, which is where the data folder is.
    EXPECT_EQ(demarrage.Dossier, QDir::currentPath());

    const QString fichier = demarrage.Arguments[1];
    EXPECT_TRUE(QFileInfo(fichier).isAbsolute());
    EXPECT_EQ(fichier, lanceur.DernierFichier());
    EXPECT_EQ(Lire(fichier), niveaux::OctetsNiveaux(niveaux));
    EXPECT_NE(QFileInfo(fichier).absolutePath(),
              QString::fromStdString(utilisateur.Chemin().string()));
    EXPECT_EQ(Lire(QString::fromStdString(fichierUtilisateur.string())), siens);

    // A second try gets a file of its own: the first game may still be reading its file.
    TNiveaux changes = niveaux;
    // One changed cell is enough to make the two trials differ, so the last check below would
    // notice if the second had been written over the first.
    changes[4].Plan.Ecrire(3, 1, tcEchelle);
    ASSERT_EQ(lanceur.Essayer(changes, 5), std::nullopt);
    ASSERT_EQ(demarrages.size(), 2u);
    EXPECT_NE(demarrages[1].Arguments[1], fichier);
    EXPECT_EQ(demarrages[1].Arguments[3], QStringLiteral("5"));
    EXPECT_EQ(Lire(demarrages[1].Arguments[1]), niveaux::OctetsNiveaux(changes));
    EXPECT_EQ(Lire(fichier), niveaux::OctetsNiveaux(niveaux));
}

// Essayer leaves its file in place as long as the launcher lives; the inner block ends that life,
// and the file must go with it. The name is copied out beforehand because the launcher can no
// longer be asked.
TEST_F(Essai, LesFichiersDEssaiPartentAvecLeLanceur) {
    QString fichier;
    {
        LanceurEssai lanceur(QStringLiteral("zelvik"), Demarreur());
        ASSERT_EQ(lanceur.Essayer(Niveaux(), 1), std::nullopt);
        fichier = lanceur.DernierFichier();
        EXPECT_TRUE(QFile::exists(fichier));
    }
    EXPECT_FALSE(QFile::exists(fichier));
}

TEST_F(Essai, ChaqueEchecEstDit) {
    struct TCas {
        const char* Quoi;
        QString Jeu;
        bool Demarre;
        int Numero;
        const char* Texte;
        bool Tente; // whether a start was tried
    };
    // 0 and 19 sit just outside the range 1 to 18. The first three cases are refused before the
    // starter is called; in the last one the starter is called and returns false.
    const TCas cas[] = {
        {"niveau 0", QStringLiteral("zelvik"), true, 0,
         "Il n'y a pas de niveau 0 à essayer : les niveaux vont de 1 à 18.", false},
        {"niveau 19", QStringLiteral("zelvik"), true, 19,
         "Il n'y a pas de niveau 19 à essayer : les niveaux vont de 1 à 18.", false},
        {"pas de jeu", QString(), true, 1,
         "Le jeu « zelvik » est introuvable, ni à côté de l'éditeur ni dans le chemin des "
         "commandes.",
         false},
        {"le jeu ne démarre pas", QStringLiteral("/nulle/part/zelvik"), false, 1,
         "Impossible de démarrer le jeu « /nulle/part/zelvik ».", true},
    };
    for (const auto& [quoi, jeu, demarre, numero, texte, tente] : cas) {
        SCOPED_TRACE(quoi);
        // The cases share the fixture's list, so starts noted by an earlier case would spoil the
        // count.
        demarrages.clear();
        LanceurEssai lanceur(jeu, Demarreur(demarre));
        const auto erreur = lanceur.Essayer(Niveaux(), numero);
        ASSERT_TRUE(erreur);
        EXPECT_EQ(*erreur, QString::fromUtf8(texte));
        EXPECT_EQ(demarrages.size(), tente ? 1u : 0u);
        // Even when a start was tried, a failed trial must not leave its file behind as the last
        // one.
        EXPECT_TRUE(lanceur.DernierFichier().isEmpty());
    }
}

// The variable set to `valeur` for the life of the object, then as it was.
class TVariable {
  public:
    // The members are initialised before the body runs, so the old state is read before the new
    // value replaces it.
    TVariable(const char* nom, const QByteArray& valeur)
        : nom_(nom), existait_(qEnvironmentVariableIsSet(nom)), ancienne_(qgetenv(nom)) {
        qputenv(nom, valeur);
    }
    ~TVariable() {
        // qgetenv gives an empty array both for an unset variable and for an empty one. The flag
        // tells them apart, so a variable that did not exist is removed instead of being left
        // empty.
        if (existait_) {
            qputenv(nom_, ancienne_);
        } else {
            qunsetenv(nom_);
        }
    }

  private:
    // Only the pointer is kept, and the destructor still uses it: the name must outlive the
    // object, as a string literal does.
    const char* nom_;
    bool existait_;
    QByteArray ancienne_;
};

TEST_F(Essai, SansDossierTemporaireRienNEstDemarre) {
    test::TDossierTemp ailleurs;
    const QString ici = QString::fromStdString(ailleurs.Chemin().string());
    // The same launcher serves the failing cases and the last try, which shows that a failure does
    // not stop it from working later.
    LanceurEssai lanceur(QStringLiteral("zelvik"), Demarreur());
    struct TCas {
        const char* Quoi;
        QString Dossier;
        const char* Raison;
    };
    ailleurs.Ecrire("fichier", "x");
    const TCas cas[] = {
        {"dossier absent", ici + QStringLiteral("/absent"),
         "le dossier des fichiers temporaires (TMPDIR) n'existe pas."},
        {"un fichier au lieu d'un dossier", ici + QStringLiteral("/fichier"),
         "le dossier des fichiers temporaires (TMPDIR) n'existe pas."},
    };
    for (const auto& [quoi, dossier, raison] : cas) {
        SCOPED_TRACE(quoi);
        // It needs a name: an unnamed object would restore TMPDIR at the end of this statement,
        // before Essayer runs. As it stands, the old value is back at the end of each turn, and so
        // before the final try.
        const TVariable tmpdir("TMPDIR", dossier.toUtf8());
        const auto erreur = lanceur.Essayer(Niveaux(), 1);
        ASSERT_TRUE(erreur);
        EXPECT_EQ(*erreur, QStringLiteral("Impossible de créer un dossier temporaire pour "
                                          "l'essai : ") +
                               QString::fromUtf8(raison));
    }
    EXPECT_TRUE(demarrages.empty());
    // Nothing was made at the root either.
    EXPECT_TRUE(QDir(QStringLiteral("/"))
                    .entryList({QStringLiteral("zelvik-essai-*")}, QDir::AllEntries)
                    .isEmpty());
    // Once the folder can be made again, the next try goes.
    EXPECT_EQ(lanceur.Essayer(Niveaux(), 1), std::nullopt);
    EXPECT_EQ(demarrages.size(), 1u);
}

TEST_F(Essai, SansJeuACoteLeJeuDuCheminDesCommandesEstDemarreDansLeDossierCourant) {
    // A stand-in for the installed game, which writes down where and how it was started.
    test::TDossierTemp commandes;
    const auto trace = commandes.Chemin() / "trace.txt";
    // The script writes the working folder and then one argument per line to a .part file, and
    // renames it last. The trace therefore appears under its final name only when complete, and
    // waiting for the file to exist is enough.
    commandes.Ecrire("zelvik", "#!/bin/sh\npwd >'" + trace.string() +
                                   ".part'\nprintf '%s\\n' \"$@\" >>'" + trace.string() +
                                   ".part'\nmv '" + trace.string() + ".part' '" + trace.string() +
                                   "'\n");
    // Without the right to execute, the script could not be started as a command.
    std::filesystem::permissions(commandes.Chemin() / "zelvik", std::filesystem::perms::owner_all);
    // A folder searched first for commands.
    const TVariable chemin("PATH", QByteArray::fromStdString(commandes.Chemin().string()) + ':' +
                                       qgetenv("PATH"));
    // No game beside the test program.
    ASSERT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/zelvik")));
    EXPECT_EQ(LanceurEssai::JeuInstalle(),
              QString::fromStdString((commandes.Chemin() / "zelvik").string()));

    // No path and no starter are given, so this launcher finds the game itself and starts a real
    // process.
    LanceurEssai lanceur;
    ASSERT_EQ(lanceur.Essayer(Niveaux(), 3), std::nullopt);
    const QString fichierTrace = QString::fromStdString(trace.string());
    // The process runs on its own after Essayer returns, so the trace may come later; the wait
    // ends after ten seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(fichierTrace); }, 10'000));
    // The first line is the folder, the rest the arguments in order. Essayer was called without
    // settings, so the defaults show here: one enemy and the type "facile".
    EXPECT_EQ(Lire(fichierTrace),
              (QDir::currentPath() + QStringLiteral("\n--niveaux\n") + lanceur.DernierFichier() +
               QStringLiteral("\n--niveau\n3\n--une-partie\n--ennemis\n1\n"
                              "--type\nfacile\n"))
                  .toStdString());
}

} // namespace
} // namespace zelvik::editeur
