// The editor's window: files opened and saved as they were, damaged files, failed saves,
// unsaved changes, the text form, level commands, and what the mouse repaints.
#include "editeur/fenetre.h"
#include "editeur/liste_niveaux.h"
#include "editeur/palette.h"
#include "editeur/pieces.h"
#include "editeur/vue_grille.h"
#include "support/niveaux_test.h"
#include "support_editeur.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <QListWidget>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace zelvik::editeur {
namespace {

namespace fs = std::filesystem;
using test::DialoguesScriptes;
using test::Lire;
using zelvik::test::TDossierTemp;
using TReponse = Dialogues::TReponse;

QString Q(const fs::path& chemin) {
    return QString::fromStdString(chemin.string());
}

// The window talks to the user through DialoguesScriptes: a test puts the answers in the journal
// beforehand, then reads there the warnings and questions that were shown.
class FenetreTest : public ::testing::Test {
  protected:
    // The first parent_path gives the folder of the shipped file, the second the folder that
    // contains it, which the window takes as its root for finding the pictures.
    FenetreTest()
        : fenetre(test::FichierLivre().parent_path().parent_path(),
                  std::make_unique<DialoguesScriptes>(journal)) {
        EXPECT_FALSE(fenetre.ErreurImages()) << *fenetre.ErreurImages();
    }
    // A copy of the shipped file in the test's folder, opened.
    fs::path OuvrirCopieDuLivre() {
        // Tests work on a copy because the shipped file is the reference they compare with.
        // Calling this again writes the shipped bytes back over whatever an earlier save left in
        // the copy. The journal must hold no warning beforehand.
        const fs::path fichier = dossier.Chemin() / "Niveaux.Dat";
        dossier.Ecrire("Niveaux.Dat", Lire(test::FichierLivre()));
        fenetre.OuvrirFichier(fichier);
        EXPECT_TRUE(journal.Avertissements.isEmpty())
            << journal.Avertissements.join("\n").toStdString();
        return fichier;
    }
    // Changes one cell without the mouse. The whole level is copied, altered and handed to
    // Modifier, so the change becomes one step that Pile().undo() takes back.
    void Peindre(int numero, int x, int y, TTypeCase kind) {
        TNiveau niveau = fenetre.Document().Niveau(numero);
        niveau.Plan.Ecrire(x, y, kind);
        fenetre.Document().Modifier(numero, niveau, QStringLiteral("peindre"));
    }

    // The order matters: members are destroyed in reverse, so the window, whose dialogs use the
    // journal, goes before the journal and the folder.
    TDossierTemp dossier;
    DialoguesScriptes::TJournal journal;
    FenetreEditeur fenetre;
};

TEST_F(FenetreTest, UnFichierOuvertPuisEnregistreSansChangementGardeSesOctets) {
    const fs::path fichier = OuvrirCopieDuLivre();
    EXPECT_FALSE(fenetre.Document().Modifie());
    EXPECT_TRUE(fenetre.windowTitle().startsWith(QStringLiteral("Niveaux.Dat")));
    // Nothing changed: nothing is written, and no backup is made of the same bytes.
    ASSERT_TRUE(fenetre.Enregistrer());
    EXPECT_EQ(Lire(fichier), Lire(test::FichierLivre()));
    EXPECT_FALSE(fs::exists(dossier.Chemin() / "Niveaux.Dat.bak"));

    // A change saved, then undone and saved, gives the same bytes back.
    Peindre(4, 3, 3, tcEchelle);
    ASSERT_TRUE(fenetre.Enregistrer());
    // The backup holds the bytes as they were before the save, here still those of the shipped
    // file.
    EXPECT_EQ(Lire(dossier.Chemin() / "Niveaux.Dat.bak"), Lire(test::FichierLivre()));
    // Saving does not empty the undo pile, so a change already written can still be taken back.
    fenetre.Document().Pile().undo();
    ASSERT_TRUE(fenetre.Enregistrer());
    EXPECT_EQ(Lire(fichier), Lire(test::FichierLivre()));
}

TEST_F(FenetreTest, UnFichierAbimeSOuvreAvecCeQuiAPuEtreLu) {
    const std::string livre = Lire(test::FichierLivre());
    // The right length for all the levels, so it is read to the end and only its contents are bad.
    std::string hostile(TailleNiveau * NbNiveaux, '\xFF');
    std::string troisAbime = livre;
    // Skipping two whole levels puts the byte in the third one. Levels 1 and 2 stay as shipped,
    // hence the 2 intact levels expected in that case.
    troisAbime[2 * TailleNiveau + 51 + 30] = static_cast<char>(200); // a cell kind of level 3
    struct TCas {
        const char* Quoi;
        std::optional<std::string> Octets; // nothing: no file at all
        std::vector<std::string> Textes;
        // How many levels, counted from the first, must equal the shipped ones. It promises
        // nothing about those after them.
        int NiveauxIntacts;
        // True when the file has its full length, however bad its contents. Such a file is
        // reported in the warning but does not make Abime() hold a value.
        bool LuEnEntier = false;
    };
    // A missing last byte costs only level 18, so 17 are left. A length of TailleNiveau + 100
    // holds level 1 whole and 100 bytes of level 2, so one is left.
    const std::vector<TCas> cas = {
        {"un octet de moins",
         livre.substr(0, livre.size() - 1),
         {"Lecture au-delà de la fin de fichier.", "lus en entier : 17 sur 18"},
         17},
        {"un niveau et demi",
         livre.substr(0, TailleNiveau + 100),
         {"Lecture au-delà de la fin de fichier.", "1 sur 18"},
         1},
        {"un fichier vide",
         std::string(),
         {"Lecture au-delà de la fin de fichier.", "0 sur 18"},
         0},
        {"pas de fichier", std::nullopt, {"Fichier introuvable."}, 0},
        {"une case d'un genre inconnu", troisAbime, {"Niveau 3 endommagé"}, 2, true},
        {"des octets hostiles", hostile, {"Niveau 1 endommagé", "Niveau 18 endommagé"}, 0, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        journal.Avertissements.clear();
        const fs::path fichier = dossier.Chemin() / "Abime.Dat";
        // An earlier case may have left its file here, and the case without a file needs the name
        // to be free.
        fs::remove(fichier);
        if (c.Octets) {
            dossier.Ecrire("Abime.Dat", *c.Octets);
        }
        fenetre.OuvrirFichier(fichier);
        // One box per opening, whatever the number of damaged levels: the hostile file has levels
        // 1 and 18 named in the same text.
        ASSERT_EQ(journal.Avertissements.size(), 1);
        const std::string boite = journal.Avertissements.front().toStdString();
        for (const auto& texte : c.Textes) {
            EXPECT_NE(boite.find(texte), std::string::npos) << boite;
        }
        EXPECT_NE(boite.find("L'éditeur montre ce qui a pu être lu."), std::string::npos);
        const niveaux::TFichierOuvert attendu = niveaux::OuvrirFichierNiveaux(test::FichierLivre());
        for (int i = 1; i <= c.NiveauxIntacts; ++i) {
            EXPECT_EQ(fenetre.Document().Niveau(i), attendu.Niveaux[i]) << i;
        }
        EXPECT_EQ(fenetre.Document().Chemin(), fichier);
        // Nothing was changed yet; only a file still to be made counts as unsaved.
        EXPECT_EQ(fenetre.Document().Modifie(), !c.Octets.has_value());
        // Only a file cut short counts: a missing file has no bytes, and one of full length was
        // read to its end.
        EXPECT_EQ(fenetre.Document().Abime().has_value(), c.Octets && !c.LuEnEntier);
        // Every level of what was read is drawn, damaged cells and stray pieces included.
        for (int i = 1; i <= NbNiveaux; ++i) {
            fenetre.EditionCourante().ChoisirNiveau(i);
            EXPECT_FALSE(fenetre.Vue().grab().isNull());
        }
    }
}

TEST_F(FenetreTest, UnEnregistrementRateLaisseLOriginalEtLeDit) {
    const fs::path fichier = OuvrirCopieDuLivre();
    Peindre(1, 3, 3, tcEchelle);
    // Root writes everywhere, so the old copy's name is taken by a folder: the save must stop
    // before it touches the original.
    fs::create_directories(dossier.Chemin() / "Niveaux.Dat.bak" / "plein");
    EXPECT_FALSE(fenetre.Enregistrer());
    ASSERT_EQ(journal.Avertissements.size(), 1);
    const std::string boite = journal.Avertissements.front().toStdString();
    // rfind limited to position 0 checks that the text begins this way, not merely that it
    // contains it.
    EXPECT_EQ(boite.rfind("Les niveaux n'ont pas été enregistrés.\rImpossible d'enregistrer", 0),
              0u)
        << boite;
    EXPECT_EQ(Lire(fichier), Lire(test::FichierLivre()));
    EXPECT_TRUE(fenetre.Document().Modifie());
    // Permissions do not hold root back, so this second way of failing is tried only for an
    // ordinary user.
    if (::geteuid() != 0) {
        // The folder blocking the backup is removed first, so that the next failure comes from the
        // permissions alone.
        fs::remove_all(dossier.Chemin() / "Niveaux.Dat.bak");
        // Reading and entering stay possible, but no file can be created, renamed or removed in
        // the folder.
        fs::permissions(dossier.Chemin(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(fenetre.Enregistrer());
        // Writing is given back before the checks, so the folder can be emptied whatever their
        // outcome.
        fs::permissions(dossier.Chemin(), fs::perms::owner_all);
        EXPECT_EQ(journal.Avertissements.size(), 2);
        EXPECT_EQ(Lire(fichier), Lire(test::FichierLivre()));
    }
}

TEST_F(FenetreTest, LesModificationsNonEnregistreesSontDemandees) {
    struct TCas {
        TReponse Reponse;
        bool Fermee;
        bool Enregistre;
    };
    // Cancelling keeps the window open and the file as it was, declining closes it without
    // writing, and saving writes and then closes.
    for (const auto& c :
         {TCas{TReponse::Annuler, false, false}, TCas{TReponse::NePasEnregistrer, true, false},
          TCas{TReponse::Enregistrer, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.Reponse));
        // After the cancelled turn the document still holds a change, yet OuvrirFichier asks
        // nothing: the single question counted below is the one from close().
        const fs::path fichier = OuvrirCopieDuLivre();
        fenetre.show();
        Peindre(2, 4, 4, tcCorde);
        journal.Reponses = {c.Reponse};
        EXPECT_EQ(fenetre.close(), c.Fermee);
        EXPECT_EQ(fenetre.isVisible(), !c.Fermee);
        ASSERT_EQ(journal.Questions.size(), 1);
        EXPECT_NE(journal.Questions.front().indexOf(QStringLiteral("Niveaux.Dat")), -1);
        // Each turn expects exactly one question, and the last check expects none.
        journal.Questions.clear();
        EXPECT_EQ(Lire(fichier) != Lire(test::FichierLivre()), c.Enregistre);
    }
    // Nothing changed: no question.
    OuvrirCopieDuLivre();
    fenetre.show();
    EXPECT_TRUE(fenetre.close());
    EXPECT_TRUE(journal.Questions.isEmpty());
}

TEST_F(FenetreTest, OuvrirUnAutreFichierDemandeDAbord) {
    OuvrirCopieDuLivre();
    Peindre(2, 4, 4, tcCorde);
    journal.Reponses = {TReponse::Annuler};
    fenetre.Ouvrir(); // no file is asked for: the user went back to the work
    EXPECT_TRUE(journal.Fichiers.empty());
    EXPECT_TRUE(fenetre.Document().Modifie());
    // This time the change is given up and the same file opened again, so cell (4, 4) must be back
    // to its shipped kind.
    journal.Reponses = {TReponse::NePasEnregistrer};
    journal.Fichiers = {Q(dossier.Chemin() / "Niveaux.Dat")};
    fenetre.Ouvrir();
    EXPECT_FALSE(fenetre.Document().Modifie());
    EXPECT_EQ(fenetre.Document().Niveau(2).Plan(4, 4),
              niveaux::OuvrirFichierNiveaux(test::FichierLivre()).Niveaux[2].Plan(4, 4));
}

TEST_F(FenetreTest, UnNiveauExporteEnTexteSeReimporte) {
    OuvrirCopieDuLivre();
    fenetre.EditionCourante().ChoisirNiveau(18);
    // Acts on the level being edited, which is why level 18 is chosen just before.
    fenetre.EffacerNiveau(); // a level just begun: no gift yet
    for (const int numero : {7, 18}) {
        SCOPED_TRACE(numero);
        const fs::path texte = dossier.Chemin() / "niveau.txt";
        fenetre.EditionCourante().ChoisirNiveau(numero);
        journal.Fichiers = {Q(texte)};
        fenetre.Exporter();
        ASSERT_TRUE(journal.Avertissements.isEmpty())
            << journal.Avertissements.front().toStdString();
        EXPECT_NE(Lire(texte).find("plan"), std::string::npos);

        const TNiveau exporte = fenetre.Document().Niveau(numero);
        // Both levels are copied before the import: one gives the expected result, the other what
        // undo must bring back.
        const TNiveau ancien = fenetre.Document().Niveau(12);
        fenetre.EditionCourante().ChoisirNiveau(12);
        journal.Fichiers = {Q(texte)};
        fenetre.Importer();
        ASSERT_TRUE(journal.Avertissements.isEmpty())
            << journal.Avertissements.front().toStdString();
        TNiveau attendu = exporte;
        // Gifts are counted from 1, so those in use end at NbCadeaux. The slots after it may hold
        // leftovers in the level file, which the text does not carry; a level with no gift has
        // them all reset.
        for (int j = attendu.NbCadeaux + 1; j <= MaxCadeaux; ++j) {
            attendu.Cadeaux[j] = {}; // the text form keeps the gifts in use only
        }
        EXPECT_EQ(fenetre.Document().Niveau(12), attendu);
        // One undo takes back the whole import, which also leaves level 12 as it was for the next
        // turn.
        fenetre.Document().Pile().undo();
        EXPECT_EQ(fenetre.Document().Niveau(12), ancien);
    }
}

TEST_F(FenetreTest, UnTexteQuiNEstPasUnNiveauEstRefuseEtDitPourquoi) {
    OuvrirCopieDuLivre();
    const TNiveaux avant = fenetre.Document().Niveaux();
    dossier.Ecrire("faux.txt", "joueur 1 1\nennemi 2 2\nbonjour\n");
    struct TCas {
        QString Fichier;
        const char* Texte;
    };
    // A missing file and a folder are refused with the same reason, before any text is read as a
    // level.
    for (const auto& c : {TCas{Q(dossier.Chemin() / "faux.txt"), "Ligne 3"},
                          TCas{Q(dossier.Chemin() / "absent.txt"), "pas un fichier ordinaire"},
                          TCas{Q(dossier.Chemin()), "pas un fichier ordinaire"}}) {
        SCOPED_TRACE(c.Fichier.toStdString());
        journal.Avertissements.clear();
        journal.Fichiers = {c.Fichier};
        fenetre.Importer();
        ASSERT_EQ(journal.Avertissements.size(), 1);
        EXPECT_NE(journal.Avertissements.front().indexOf(QString::fromUtf8(c.Texte)), -1)
            << journal.Avertissements.front().toStdString();
    }
    EXPECT_EQ(fenetre.Document().Niveaux(), avant);
    journal.Avertissements.clear();
    // The parent folder does not exist, so the export cannot create its file.
    journal.Fichiers = {Q(dossier.Chemin() / "absent" / "niveau.txt")};
    fenetre.Exporter();
    ASSERT_EQ(journal.Avertissements.size(), 1);
    EXPECT_NE(journal.Avertissements.front().indexOf(QStringLiteral("n'a pas été exporté")), -1);
}

TEST_F(FenetreTest, DeplacerCopierEtEffacerDesNiveauxSAnnulent) {
    OuvrirCopieDuLivre();
    const TNiveaux livre = fenetre.Document().Niveaux();
    fenetre.EditionCourante().ChoisirNiveau(3);
    fenetre.MonterNiveau();
    EXPECT_EQ(fenetre.Document().Niveau(2), livre[3]);
    EXPECT_EQ(fenetre.Document().Niveau(3), livre[2]);
    EXPECT_EQ(fenetre.EditionCourante().Numero(), 2); // the level moved is still the one edited
    EXPECT_EQ(fenetre.Liste().currentRow(), 1);
    // The level is now at 2, so the first step down brings it back to 3 and the second takes it to
    // 4, where the next check looks for it.
    fenetre.DescendreNiveau();
    fenetre.DescendreNiveau();
    EXPECT_EQ(fenetre.Document().Niveau(4), livre[3]);
    // The scripted answer to the question of where to copy.
    journal.Niveaux = {9};
    fenetre.CopierNiveau();
    EXPECT_EQ(fenetre.Document().Niveau(9), livre[3]);
    EXPECT_EQ(fenetre.Document().Niveau(4), livre[3]);
    // Level 9 is the one cleared, not 4: after a copy, the editor moves to the destination.
    fenetre.EffacerNiveau();
    EXPECT_EQ(fenetre.Document().Niveau(9), niveaux::NiveauVide());
    // One step for the move up, two for the moves down, one for the copy and one for the clearing
    // make five.
    for (int pas = 0; pas < 5; ++pas) {
        fenetre.Document().Pile().undo();
    }
    EXPECT_EQ(fenetre.Document().Niveaux(), livre);
    // Back at the step where the file was opened, the document counts as unchanged again.
    EXPECT_FALSE(fenetre.Document().Modifie());
}

// Records the rectangles the view is asked to repaint.
class Repeints final : public QObject {
  public:
    QRegion Region;
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) {
            // The regions are added up, because one change may be painted over several events.
            Region += static_cast<QPaintEvent*>(evenement)->region();
        }
        // Letting the event through means the view still paints itself; true would stop it here.
        return false;
    }
};

TEST_F(FenetreTest, LaSourisPeintEtNeRepeintQueLesCasesChangees) {
    OuvrirCopieDuLivre();
    fenetre.resize(1400, 820); // the whole grid in sight
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    // Parts out of sight are not repainted, so the comparison of regions below only makes sense if
    // the whole view is visible.
    ASSERT_EQ(fenetre.Vue().visibleRegion(), QRegion(fenetre.Vue().rect()));
    VueGrille& vue = fenetre.Vue();
    Repeints repeints;
    vue.installEventFilter(&repeints);
    // The first paints of a newly shown window must be over before recording starts, or they would
    // cover the whole view.
    QTest::qWait(50);
    repeints.Region = {};

    fenetre.EditionCourante().ChoisirPiece(PieceCase(tcPlanDEau));
    // The grid fits the window: its cells are the size it shows them at.
    const auto centre = [&vue](int x, int y) { return vue.RectangleEcran({x, y}).center(); };
    const TNiveau avant = fenetre.Document().Niveau(1);
    // The pointer jumps from column 2 to column 5 in a single move, so the view itself has to fill
    // in columns 3 and 4.
    QTest::mousePress(&vue, Qt::LeftButton, {}, centre(2, 1));
    QTest::mouseMove(&vue, centre(5, 1));
    QTest::mouseRelease(&vue, Qt::LeftButton, {}, centre(5, 1));
    // Painting happens later, through the event loop: wait up to about a second for the first
    // repaint, then a little longer so that any extra one is caught too.
    for (int attente = 0; attente < 100 && repeints.Region.isEmpty(); ++attente) {
        QTest::qWait(10);
    }
    QTest::qWait(20);
    QRegion changees;
    for (const QPoint& c : CasesDifferentes(avant, fenetre.Document().Niveau(1))) {
        changees += vue.RectangleEcran(c);
    }
    EXPECT_FALSE(changees.isEmpty());
    // Equality works both ways: a changed cell left unpainted fails, and so does a repaint beyond
    // the changed cells.
    EXPECT_EQ(repeints.Region, changees);
    // Press, move and release together make one undo step, not one per cell.
    EXPECT_EQ(fenetre.Document().Pile().count(), 1);
    for (int x = 2; x <= 5; ++x) {
        EXPECT_EQ(fenetre.Document().Niveau(1).Plan(x, 1), tcPlanDEau) << x;
    }

    // Alt+click takes the piece under the cursor into the palette; a right click clears.
    const TPosition joueur = fenetre.Document().Niveau(1).DepartJoueur;
    QTest::mouseClick(&vue, Qt::LeftButton, Qt::AltModifier, centre(joueur.X, joueur.Y));
    EXPECT_EQ(fenetre.EditionCourante().Piece(), PieceJoueur());
    // Rows of the palette follow the order of Palette::Pieces(), so the index of the piece is also
    // its row.
    EXPECT_EQ(fenetre.PaletteCourante().currentRow(), Palette::Pieces().indexOf(PieceJoueur()));
    const TPosition cadeau = fenetre.Document().Niveau(1).Cadeaux[1];
    // Read before the click, which takes one gift away.
    const int cadeaux = fenetre.Document().Niveau(1).NbCadeaux;
    QTest::mouseClick(&vue, Qt::RightButton, {}, centre(cadeau.X, cadeau.Y));
    EXPECT_EQ(fenetre.Document().Niveau(1).NbCadeaux, cadeaux - 1);
    // The drag and the right click account for both steps, so the Alt+click changed nothing in the
    // document.
    EXPECT_EQ(fenetre.Document().Pile().count(), 2);
}

} // namespace
} // namespace zelvik::editeur

namespace zelvik::editeur {
namespace {

// Started where there is no zelvdata/: the editor says which picture is missing and still draws
// every cell, gift and start with stand-ins.
TEST(FenetreSansImages, DitCeQuiManqueEtDessineQuandMeme) {
    TDossierTemp vide;
    // Declared before the window so that it is still there while the window is being destroyed.
    DialoguesScriptes::TJournal journal;
    FenetreEditeur fenetre(vide.Chemin(), std::make_unique<DialoguesScriptes>(journal));
    // Missing pictures do not stop the construction: the error is kept for the caller, and the
    // window can still be used below.
    ASSERT_TRUE(fenetre.ErreurImages());
    EXPECT_EQ(*fenetre.ErreurImages(), "Impossible d'ouvrir le fichier zelvdata\\mur.bmp.");
    fenetre.Document().Modifier(1, zelvik::test::NiveauSimple(), QStringLiteral("essai"));
    const QImage image = fenetre.Vue().grab().toImage();
    // The player's start at (1, 1) and an empty cell beside it do not look alike.
    const QPoint joueur = VueGrille::RectangleCase({1, 1}).center();
    const QPoint vide1 = VueGrille::RectangleCase({8, 1}).center();
    // One pixel from the middle of each cell is enough, as only a difference is asked for and not
    // a given colour.
    EXPECT_NE(image.pixel(joueur), image.pixel(vide1));
}

} // namespace
} // namespace zelvik::editeur
