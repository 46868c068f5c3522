// What the window does with files that are not good level files: a FIFO, a folder, a file it may
// not read, a file cut short or with bytes after its levels; and a save with nothing to save.
#include "editeur/fenetre.h"
#include "support/niveaux_test.h"
#include "support_editeur.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvik::editeur {
namespace {

namespace fs = std::filesystem;
using test::Lire;
using zelvik::test::TDossierTemp;
using TRemplacement = Dialogues::TRemplacement;

QString Q(const fs::path& chemin) {
    return QString::fromStdString(chemin.string());
}

// Works on copies of the delivered level file, written to a folder of the test's own. The window
// and the journal, which queues the answers to the boxes and records what they said, come from the
// base fixture.
class FichiersTest : public test::TestFenetre {
  protected:
    // A file of these bytes in the test's folder, opened; the boxes it brought are cleared.
    fs::path Ouvrir(const std::string& nom, const std::string& octets) {
        dossier.Ecrire(nom, octets);
        fenetre.OuvrirFichier(dossier.Chemin() / nom);
        return dossier.Chemin() / nom;
    }
    // Flips cell (3, 3): a ladder becomes a wall, anything else a ladder. Two calls in a row
    // therefore both change the level, which the tests need to have something to save. The change
    // is made on a copy and handed to Modifier, so it becomes a step that can be undone.
    void Peindre(int numero) {
        TNiveau niveau = fenetre.Document().Niveau(numero);
        niveau.Plan.Ecrire(3, 3, niveau.Plan(3, 3) == tcEchelle ? tcMur : tcEchelle);
        fenetre.Document().Modifier(numero, niveau, QStringLiteral("peindre"));
    }

    const std::string livre = Lire(test::FichierLivre());
    TDossierTemp dossier;
};

TEST_F(FichiersTest, CeQuiNePeutEtreLuLaisseLeDocumentOuvertTelQuel) {
    const fs::path fichier = Ouvrir("Niveaux.Dat", livre);
    // An unsaved edit gives the document something to lose: its path, level 2, the modified mark
    // and the undo step are all looked at again after each refusal.
    Peindre(2);
    const TNiveau peint = fenetre.Document().Niveau(2);
    const fs::path tube = dossier.Chemin() / "tube.Dat";
    // Opening a FIFO for reading normally waits until someone writes to it, which would hang the
    // test. That is why the openings below run inside SansBloquerSurFifo, which is given this
    // path.
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    fs::create_directory(dossier.Chemin() / "x.Dat");
    dossier.Ecrire("secret.Dat", livre);
    fs::permissions(dossier.Chemin() / "secret.Dat", fs::perms::none);
    struct TCas {
        const char* Quoi;
        fs::path Chemin;
        const char* Raison;
    };
    std::vector<TCas> cas = {
        {"un tube", tube, "Le fichier des niveaux n'est pas un fichier ordinaire."},
        {"un dossier", dossier.Chemin() / "x.Dat", "C'est un dossier, pas un fichier de niveaux."},
    };
    // Root reads every file whatever its rights.
    if (::geteuid() != 0) {
        cas.push_back(
            {"sans droit de lecture", dossier.Chemin() / "secret.Dat", "Accès au fichier refusé."});
    }
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        // Emptied for each case, so that the single box counted below is the one for this path.
        journal.Avertissements.clear();
        zelvik::test::SansBloquerSurFifo(tube, [&] { fenetre.OuvrirFichier(c.Chemin); });
        ASSERT_EQ(journal.Avertissements.size(), 1);
        EXPECT_EQ(journal.Avertissements.front(),
                  QStringLiteral("Le fichier « %1 » n'a pas été ouvert : %2\rLes niveaux "
                                 "affichés restent ceux d'avant.")
                      .arg(Q(c.Chemin), QString::fromUtf8(c.Raison)));
        EXPECT_EQ(fenetre.Document().Chemin(), fichier);
        EXPECT_EQ(fenetre.Document().Niveau(2), peint);
        EXPECT_TRUE(fenetre.Document().Modifie());
        EXPECT_TRUE(fenetre.Document().Pile().canUndo());
    }
    fs::permissions(dossier.Chemin() / "secret.Dat", fs::perms::owner_all);
}

TEST_F(FichiersTest, UnFichierAbimeNEstRemplaceQuApresUneQuestionQuiDitCeQuiSePerd) {
    // 3000 bytes hold eight whole levels and the start of the ninth, so levels 10 to 18 are
    // missing altogether. The first case expects exactly these three groups in its messages.
    const std::string coupe = livre.substr(0, 3000);
    const std::string long_ = livre + std::string(41, 'x');
    struct TCas {
        const char* Quoi;
        std::string Octets;
        const char* Boite;     // in the box shown on opening
        const char* Pertes[2]; // in the question before saving over it
    };
    // The texts are fragments looked for inside the boxes, not whole messages. The last one is no
    // loss: it checks that the question also says the original is kept.
    const TCas cas[] = {
        {"coupé à 3 000 octets",
         coupe,
         "Niveaux lus en entier : 8 sur 18",
         {"le niveau 9, coupé dans le fichier, sera complété",
          "les niveaux 10 à 18, qui manquent, seront enregistrés vides."}},
        {"41 octets après le 18e niveau",
         long_,
         "a 41 octets de plus que ses 18 niveaux : le jeu ne les lit pas, et l'enregistrement "
         "ne les garde pas.",
         {"les 41 octets après le 18e niveau seront perdus.", "l'original est gardé"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        // Two damaged files times three answers make six rounds, each starting from the file
        // written again with its damage.
        for (const TRemplacement reponse :
             {TRemplacement::Annuler, TRemplacement::EnregistrerSous, TRemplacement::Remplacer}) {
            // Drops the boxes recorded and any answer still queued by the round before; otherwise
            // the counts of one below would add up from round to round.
            journal = {};
            // A backup or copy from an earlier round could satisfy the checks on the files below.
            // On the first round there is nothing to remove, which fs::remove accepts without an
            // error.
            fs::remove(dossier.Chemin() / "Abime.Dat.bak");
            fs::remove(dossier.Chemin() / "Copie.Dat");
            const fs::path fichier = Ouvrir("Abime.Dat", c.Octets);
            // Ouvrir leaves the journal as the opening filled it, so this is the box about the
            // damage. After an Annuler round the document still has an unsaved edit, yet
            // OuvrirFichier asks nothing about it.
            ASSERT_EQ(journal.Avertissements.size(), 1);
            EXPECT_TRUE(journal.Avertissements.front().contains(QString::fromUtf8(c.Boite)))
                << journal.Avertissements.front().toStdString();
            // Opened as it is on the disk: nothing to ask before opening another file.
            EXPECT_FALSE(fenetre.Document().Modifie());
            // A null path is what a Qt file box gives when it is cancelled, so the damaged file
            // stays open for the save that follows.
            journal.Fichiers.push_back(QString());
            fenetre.Ouvrir();
            EXPECT_TRUE(journal.Questions.isEmpty());

            Peindre(1);
            journal.Remplacements.push_back(reponse);
            // Only the EnregistrerSous answer needs this path; it is queued in all rounds to keep
            // the script the same.
            journal.Fichiers.push_back(Q(dossier.Chemin() / "Copie.Dat"));
            EXPECT_EQ(fenetre.Enregistrer(), reponse != TRemplacement::Annuler);
            ASSERT_EQ(journal.Questions.size(), 1);
            for (const char* perte : c.Pertes) {
                EXPECT_TRUE(journal.Questions.front().contains(QString::fromUtf8(perte)))
                    << journal.Questions.front().toStdString();
            }
            // Read after the save, painted cell included: these are the levels the written file
            // must hold, byte for byte.
            const TNiveaux niveaux = fenetre.Document().Niveaux();
            switch (reponse) {
            case TRemplacement::Annuler:
                EXPECT_EQ(Lire(fichier), c.Octets);
                EXPECT_TRUE(fenetre.Document().Modifie());
                break;
            // Saving elsewhere leaves the damaged file untouched and moves the document to the
            // copy, so later saves go there.
            case TRemplacement::EnregistrerSous:
                EXPECT_EQ(Lire(fichier), c.Octets);
                EXPECT_EQ(Lire(dossier.Chemin() / "Copie.Dat"), niveaux::OctetsNiveaux(niveaux));
                EXPECT_EQ(fenetre.Document().Chemin(), dossier.Chemin() / "Copie.Dat");
                break;
            // The levels take the file's place, while its former bytes, damage included, go to the
            // .bak beside it.
            case TRemplacement::Remplacer:
                EXPECT_EQ(Lire(fichier), niveaux::OctetsNiveaux(niveaux));
                EXPECT_EQ(Lire(dossier.Chemin() / "Abime.Dat.bak"), c.Octets);
                break;
            }
            if (reponse != TRemplacement::Annuler) {
                // Saved, the document is a good file: the next save asks nothing.
                EXPECT_FALSE(fenetre.Document().Abime());
                // Flips the cell once more so that there is a change to write. No answer is queued
                // for this save, and the count of questions must stay at one.
                Peindre(1);
                EXPECT_TRUE(fenetre.Enregistrer());
                EXPECT_EQ(journal.Questions.size(), 1);
            }
        }
    }
}

TEST_F(FichiersTest, LaQuestionDuFichierAbimeProposeDAbordDEnregistrerAilleurs) {
    // The real boxes here, not the scripted ones, since the default button is what is being
    // checked.
    Dialogues dialogues;
    QString defaut;
    // The box is modal: DemanderRemplacement returns only once it is answered. The timer has to be
    // set before the call, and fires inside the box's own event loop, where it can press the
    // button.
    QTimer::singleShot(0, [&defaut] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(boite, nullptr);
        // The text is read before the click, because the click closes the box.
        defaut = boite->defaultButton()->text();
        boite->defaultButton()->click();
    });
    EXPECT_EQ(dialogues.DemanderRemplacement(&fenetre, QStringLiteral("endommagé")),
              TRemplacement::EnregistrerSous);
    EXPECT_EQ(defaut, QStringLiteral("Enregistrer sous…"));
}

TEST_F(FichiersTest, EnregistrerSansChangementNEcritRien) {
    const fs::path fichier = Ouvrir("Niveaux.Dat", livre);
    // A backup with contents of its own: a save that made a new backup would overwrite these
    // words.
    dossier.Ecrire("Niveaux.Dat.bak", "la seule copie");
    struct stat avant {};
    ASSERT_EQ(::stat(fichier.c_str(), &avant), 0);
    EXPECT_TRUE(fenetre.Enregistrer());
    struct stat apres {};
    ASSERT_EQ(::stat(fichier.c_str(), &apres), 0);
    // The bytes would be equal even after a needless save, so they would prove nothing. The inode
    // changes when a new file is renamed over the old one, and here it must not.
    EXPECT_EQ(apres.st_ino, avant.st_ino);
    EXPECT_EQ(Lire(dossier.Chemin() / "Niveaux.Dat.bak"), "la seule copie");
    EXPECT_TRUE(journal.Avertissements.isEmpty());
}

} // namespace
} // namespace zelvik::editeur
