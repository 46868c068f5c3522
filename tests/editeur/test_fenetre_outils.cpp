// The window with its checks panel, « Résoudre » and « Essayer »: a check's cell selected, the
// solution walked on the grid, no path said, a search dropped with the window, the game started
// on a copy of the levels at the level edited.
#include "editeur/fenetre.h"
#include "editeur/verifications.h"
#include "editeur/vue_grille.h"
#include "support/niveaux_test.h"
#include "support_editeur.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvik::editeur {
namespace {

namespace fs = std::filesystem;
using test::DialoguesScriptes;
using zelvik::test::TDossierTemp;

constexpr int AttenteMs = 10'000;

// A search that runs long, so that it can be followed and stopped.
TNiveau NiveauSansIssue() {
    return zelvik::test::NiveauDeLongueRecherche();
}

class FenetreOutilsTest : public ::testing::Test {
  protected:
    FenetreOutilsTest()
        : fenetre(std::make_unique<FenetreEditeur>(test::FichierLivre().parent_path().parent_path(),
                                                   std::make_unique<DialoguesScriptes>(journal))) {
        dossier.Ecrire("Niveaux.Dat", test::Lire(test::FichierLivre()));
        fenetre->OuvrirFichier(dossier.Chemin() / "Niveaux.Dat");
        fenetre->resize(1400, 820);
        fenetre->show();
    }
    void Remplacer(int numero, const TNiveau& niveau) {
        fenetre->Document().Modifier(numero, niveau, QStringLiteral("essai"));
    }

    TDossierTemp dossier;
    DialoguesScriptes::TJournal journal;
    std::unique_ptr<FenetreEditeur> fenetre;
};

TEST_F(FenetreOutilsTest, CliquerUneVerificationChoisitSaCase) {
    TNiveau niveau = zelvik::test::NiveauSimple();
    niveau.Cadeaux[1] = {7, 2}; // in the wall of row 2
    fenetre->EditionCourante().ChoisirNiveau(5);
    Remplacer(5, niveau);
    auto* liste = fenetre->Verifications().findChild<QListWidget*>(QStringLiteral("problemes"));
    ASSERT_NE(liste, nullptr);
    const auto entreeDe = [&](const QString& cellule) -> QListWidgetItem* {
        for (int i = 0; i < liste->count(); ++i) {
            if (liste->item(i)->text().contains(cellule)) {
                return liste->item(i);
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return entreeDe(QStringLiteral("(7, 2)")) != nullptr; }, AttenteMs));
    QListWidgetItem* entree = entreeDe(QStringLiteral("(7, 2)"));
    const QRect rectangle = liste->visualItemRect(entree);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, rectangle.center());
    ASSERT_TRUE(fenetre->Vue().Selection());
    EXPECT_EQ(*fenetre->Vue().Selection(), QPoint(7, 2));

    // The checks follow the edits: the gift moved out of the wall, its entry goes.
    niveau.Cadeaux[1] = {7, 1};
    Remplacer(5, niveau);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return entreeDe(QStringLiteral("(7, 2)")) == nullptr; }, AttenteMs));
}

TEST_F(FenetreOutilsTest, LaSolutionEstJoueeSurLaGrille) {
    fenetre->EditionCourante().ChoisirNiveau(3);
    Remplacer(3, zelvik::test::NiveauSimple());
    QSignalSpy images(&fenetre->Lecture(), &LectureSolution::ImageChangee);
    QSignalSpy finie(&fenetre->Lecture(), &LectureSolution::Finie);
    fenetre->Lecture().ChoisirVitesse(800);
    fenetre->Resoudre();
    ASSERT_TRUE(finie.wait(AttenteMs));
    ASSERT_GE(images.size(), 2);
    // The figure stands where the walk ended, the door at (10, 1), the gift taken, with the
    // path it took.
    const auto& image = fenetre->Vue().ImageMontree();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Joueur, (TPosition{10, 1}));
    EXPECT_TRUE(image->CadeauPris(1));
    EXPECT_TRUE(image->Reussi);
    EXPECT_EQ(fenetre->Lecture().Trace().last(), QPoint(10, 1));
    // An edit takes the figure away: the path was for the level as it was.
    TNiveau autre = zelvik::test::NiveauSimple();
    autre.Plan.Ecrire(15, 5, tcMur);
    Remplacer(3, autre);
    EXPECT_FALSE(fenetre->Vue().ImageMontree());
    EXPECT_TRUE(journal.Informations.isEmpty());
}

TEST_F(FenetreOutilsTest, SansCheminUneBoiteLeDit) {
    // A level the game refuses has no path: the search says so at once.
    TNiveau refuse = zelvik::test::NiveauSimple();
    refuse.Plan.Octets[50] = TTypeCase{200};
    fenetre->EditionCourante().ChoisirNiveau(4);
    Remplacer(4, refuse);
    QSignalSpy introuvable(&fenetre->Recherche(), &Resolution::Introuvable);
    fenetre->Resoudre();
    ASSERT_TRUE(introuvable.wait(AttenteMs));
    ASSERT_EQ(journal.Informations.size(), 1);
    EXPECT_TRUE(journal.Informations.front().startsWith(
        QStringLiteral("La recherche sur le niveau 4 s'est arrêtée sans chemin.\rLe jeu refuse "
                       "ce niveau : Niveau 4 endommagé")))
        << journal.Informations.front().toStdString();
    EXPECT_FALSE(fenetre->Vue().ImageMontree());
}

TEST_F(FenetreOutilsTest, FermerPendantLaRechercheLArrete) {
    fenetre->EditionCourante().ChoisirNiveau(2);
    Remplacer(2, NiveauSansIssue());
    fenetre->Resoudre();
    QTest::qWait(100);
    ASSERT_TRUE(fenetre->Recherche().EnCours());
    journal.Reponses = {Dialogues::TReponse::NePasEnregistrer};
    EXPECT_TRUE(fenetre->close());
    QElapsedTimer montre;
    montre.start();
    fenetre.reset(); // the search's thread is stopped and joined, its box goes first
    EXPECT_LT(montre.elapsed(), 2000);
}

TEST_F(FenetreOutilsTest, EssayerDonneAuJeuUneCopieDesNiveauxEtLeNiveau) {
    QStringList arguments;
    fenetre->ChoisirLanceur(
        std::make_unique<LanceurEssai>(QStringLiteral("/chemin/du/zelvik"),
                                       [&](const QString&, const QStringList& a, const QString&) {
                                           arguments = a;
                                           return true;
                                       }));
    fenetre->EditionCourante().ChoisirNiveau(6);
    TNiveau niveau = fenetre->Document().Niveau(6);
    niveau.Plan.Ecrire(3, 3, tcCorde); // unsaved
    Remplacer(6, niveau);
    fenetre->Essayer();
    EXPECT_TRUE(journal.Avertissements.isEmpty());
    ASSERT_EQ(arguments.size(), 9);
    EXPECT_EQ(arguments[0], QStringLiteral("--niveaux"));
    EXPECT_EQ(arguments[2], QStringLiteral("--niveau"));
    EXPECT_EQ(arguments[3], QStringLiteral("6"));
    EXPECT_EQ(arguments.mid(4),
              (QStringList{"--une-partie", "--ennemis", "1", "--type", "facile"}));
    const fs::path passe = arguments[1].toStdString();
    EXPECT_NE(fs::weakly_canonical(passe), fs::weakly_canonical(dossier.Chemin() / "Niveaux.Dat"));
    EXPECT_EQ(test::Lire(passe), niveaux::OctetsNiveaux(fenetre->Document().Niveaux()));
    // The user's file is as it was: the change is not saved.
    EXPECT_EQ(test::Lire(dossier.Chemin() / "Niveaux.Dat"), test::Lire(test::FichierLivre()));
    EXPECT_TRUE(fenetre->Document().Modifie());

    // « Essayer avec… » asks for the settings, then keeps them for the next tries.
    journal.Essais = {TReglagesEssai{3, 2}};
    fenetre->EssayerAvec();
    EXPECT_EQ(arguments.mid(4), (QStringList{"--une-partie", "--ennemis", "3", "--type", "ardu"}));
    arguments.clear();
    fenetre->Essayer();
    EXPECT_EQ(arguments.mid(4), (QStringList{"--une-partie", "--ennemis", "3", "--type", "ardu"}));
    journal.Essais = {std::nullopt};
    arguments.clear();
    fenetre->EssayerAvec(); // given up: no game
    EXPECT_TRUE(arguments.isEmpty());
    journal.Essais = {TReglagesEssai{1, 0}};
    fenetre->EssayerAvec();

    fenetre->ChoisirLanceur(std::make_unique<LanceurEssai>(
        QString(), [](const QString&, const QStringList&, const QString&) { return true; }));
    fenetre->Essayer();
    EXPECT_EQ(journal.Avertissements.size(), 1); // no game to start: a box says so
}

} // namespace
} // namespace zelvik::editeur
