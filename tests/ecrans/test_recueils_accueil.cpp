// The packs on the home screen: none but the game's own levels leaves the screen as it always
// was; with more, one list chooses the pack played, remembered from one run to the next, and a
// pack opened from a file manager is offered a place among the player's.
#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/choix_recueil.h"
#include "jeu/etat.h"
#include "support/donnees.h"
#include "tools/niveaux/recueil.h"
#include "tools/niveaux/recueils_disponibles.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace zelvik::ecrans::test {
namespace {

namespace fs = std::filesystem;

using zelvik::test::LireFichier;

// A pack of the short levels whose level i has its gift moved i cells, to tell packs apart.
niveaux::TRecueil Recueil(const std::string& nom, const std::string& auteur, int decalage) {
    niveaux::TRecueil recueil;
    recueil.Textes.Nom = nom;
    recueil.Textes.Auteur = auteur;
    recueil.Niveaux = NiveauxCourts();
    for (int i = 1; i <= NbNiveaux; ++i) {
        recueil.Niveaux[i].Cadeaux[1].X = static_cast<std::int8_t>(1 + (i + decalage) % 2);
        recueil.Niveaux[i].DepartJoueur.X = static_cast<std::int8_t>(decalage);
    }
    return recueil;
}

class RecueilsAccueil : public testing::Test {
  protected:
    void SetUp() override {
        ReinitialiserEtat();
        fs::remove_all(niveaux::DossierRecueilsJoueur());
        fs::remove_all(niveaux::DossierReglagesJoueur());
        donnees.EcrireNiveaux(NiveauxCourts());
        ASSERT_EQ(formJeu.OuvrirSons(donnees.Base()), std::nullopt);
        ASSERT_EQ(formJeu.FormCreate(donnees.Base()), std::nullopt);
    }
    void TearDown() override {
        ChoisirRepondeurQuestions({});
        fs::remove_all(niveaux::DossierRecueilsJoueur());
        fs::remove_all(niveaux::DossierReglagesJoueur());
        ReinitialiserEtat();
    }
    void Ouvrir(const fs::path& fichier = {}) {
        formMain.reset();
        formMain.emplace(donnees.Base(), fichier);
        formMain->Relier(formJeu, formInst);
    }
    // Clicks "Jouer" and closes the game screen as soon as it is up, noting its first level.
    TNiveau JouerEtFermer() {
        TNiveau joue{};
        QTimer::singleShot(0, &formJeu, [&] {
            joue = Etat.NiveauActuel;
            formJeu.close();
        });
        QTest::mouseClick(formMain->BoutonJeu, Qt::LeftButton);
        return joue;
    }
    void EcrireRecueilJoueur(const std::string& fichier, const niveaux::TRecueil& recueil) {
        fs::create_directories(niveaux::DossierRecueilsJoueur());
        std::ofstream(niveaux::DossierRecueilsJoueur() / fichier, std::ios::binary)
            << niveaux::EcrireRecueil(recueil);
    }

    TDonneesJeu donnees;
    std::optional<TFormMain> formMain;
    TFormJeu formJeu;
    TFormInst formInst;
};

TEST_F(RecueilsAccueil, SansAutreRecueilLAccueilResteCeQuIlEtait) {
    Ouvrir();
    EXPECT_EQ(formMain->ListeRecueils, nullptr);
    EXPECT_EQ(formMain->findChildren<QComboBox*>().size(), 0);
    EXPECT_TRUE(Etat.NiveauxJouables);
    EXPECT_EQ(Etat.Niveaux, NiveauxCourts());
}

TEST_F(RecueilsAccueil, LaListeChoisitLeRecueilJoueEtLeRetient) {
    const auto livre = Recueil("Découverte", "L'équipe", 1);
    const auto perso = Recueil("Mes niveaux", "", 2);
    donnees.Ecrire("zelvdata/Decouverte.zelvik", niveaux::EcrireRecueil(livre));
    EcrireRecueilJoueur("mes.zelvik", perso);
    fs::create_directories(niveaux::DossierRecueilsJoueur());
    std::ofstream(niveaux::DossierRecueilsJoueur() / "casse.zelvik")
        << "zelvik-recueil 1\nnom Cassé\n"; // no level: it cannot be played, so not offered
    fs::create_directories(niveaux::DossierRecueilsJoueur() / "dossier.zelvik");
    Ouvrir();
    ASSERT_NE(formMain->ListeRecueils, nullptr);
    QComboBox& liste = *formMain->ListeRecueils;
    ASSERT_EQ(liste.count(), 3);
    EXPECT_EQ(liste.itemText(0).toStdString(), niveaux::NomNiveauxDuJeu);
    EXPECT_EQ(liste.itemText(1).toStdString(), "Découverte (L'équipe)");
    EXPECT_EQ(liste.itemText(2).toStdString(), "Mes niveaux");
    EXPECT_EQ(liste.currentIndex(), 0);
    EXPECT_EQ(Etat.Niveaux, NiveauxCourts());

    // Chosen as a player would, with the keyboard; the start-level letter works within it.
    liste.setFocus();
    QTest::keyClick(&liste, Qt::Key_Down);
    QTest::keyClick(&liste, Qt::Key_Down);
    ASSERT_EQ(liste.currentIndex(), 2);
    EXPECT_EQ(Etat.Niveaux, perso.Niveaux);
    {
        TBoitesEnregistrees boites;
        QTest::keyClick(formMain->BoutonJeu, Qt::Key_C);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(JouerEtFermer(), perso.Niveaux[3]);

    // The next run starts on the same pack.
    ReinitialiserEtat();
    Ouvrir();
    EXPECT_EQ(formMain->ListeRecueils->currentIndex(), 2);
    EXPECT_EQ(Etat.Niveaux, perso.Niveaux);
    EXPECT_EQ(JouerEtFermer(), perso.Niveaux[1]);

    // Gone since: the game's own levels again.
    fs::remove(niveaux::DossierRecueilsJoueur() / "mes.zelvik");
    Ouvrir();
    EXPECT_EQ(formMain->ListeRecueils->count(), 2);
    EXPECT_EQ(formMain->ListeRecueils->currentIndex(), 0);
    EXPECT_EQ(Etat.Niveaux, NiveauxCourts());
}

// A level file named on the command line is played as it is, with no list.
TEST_F(RecueilsAccueil, UnFichierDonneSeJoueSansListe) {
    const auto perso = Recueil("Mes niveaux", "Moi", 2);
    EcrireRecueilJoueur("mes.zelvik", perso);
    const fs::path ouvert = donnees.Base() / "ailleurs.zelvik";
    donnees.Ecrire("ailleurs.zelvik", niveaux::EcrireRecueil(Recueil("Ailleurs", "Lui", 1)));
    Ouvrir(ouvert);
    EXPECT_EQ(formMain->ListeRecueils, nullptr);
    EXPECT_EQ(Etat.Niveaux, Recueil("Ailleurs", "Lui", 1).Niveaux);
}

TEST_F(RecueilsAccueil, UnRecueilOuvertEstProposeAuJoueur) {
    const auto ailleurs = Recueil("Ailleurs", "Lui", 1);
    donnees.Ecrire("telechargements/ailleurs.zelvik", niveaux::EcrireRecueil(ailleurs));
    const fs::path ouvert = donnees.Base() / "telechargements" / "ailleurs.zelvik";
    std::vector<std::string> questions;
    bool reponse = false;
    ChoisirRepondeurQuestions([&](const QString& texte) {
        questions.push_back(texte.toStdString());
        return reponse;
    });
    ProposerGarderRecueil(ouvert);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Garder le recueil « Ailleurs (Lui) » parmi vos recueils de niveaux, "
                            "pour le retrouver sur l'écran d'accueil ?");
    EXPECT_FALSE(fs::exists(niveaux::DossierRecueilsJoueur()));

    // Kept: copied under its own name, another of that name left alone, and played next time.
    EcrireRecueilJoueur("ailleurs.zelvik", Recueil("Autre", "", 3));
    reponse = true;
    ProposerGarderRecueil(ouvert);
    ASSERT_EQ(questions.size(), 2u);
    const fs::path copie = niveaux::DossierRecueilsJoueur() / "ailleurs-2.zelvik";
    EXPECT_EQ(niveaux::LireRecueil(LireFichier(copie)).Recueil, ailleurs);
    EXPECT_EQ(RecueilRetenu(), copie);
    Ouvrir();
    ASSERT_NE(formMain->ListeRecueils, nullptr);
    EXPECT_EQ(
        formMain->Recueils()[static_cast<std::size_t>(formMain->ListeRecueils->currentIndex())]
            .Chemin,
        copie);
    EXPECT_EQ(Etat.Niveaux, ailleurs.Niveaux);

    // Opened again: it is already there, nothing is asked.
    ProposerGarderRecueil(ouvert);
    EXPECT_EQ(questions.size(), 2u);
}

} // namespace
} // namespace zelvik::ecrans::test
