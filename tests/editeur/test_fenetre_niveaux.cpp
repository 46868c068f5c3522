// The level the window works on: undo and redo show the level they change, « Essayer » warns of
// what the checks find first, and the palette names the figures as the checks do.
#include "editeur/fenetre.h"
#include "editeur/pieces.h"
#include "support/niveaux_test.h"
#include "support_editeur.h"
#include "tools/niveaux/diagnostic.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <gtest/gtest.h>

namespace zelvik::editeur {
namespace {

class NiveauxTest : public test::TestFenetre {
  protected:
    NiveauxTest() {
        // Replaces the launcher with one that starts no game: it counts the call and returns true,
        // as for a start that worked. The tests read the count in demarrages.
        fenetre.ChoisirLanceur(std::make_unique<LanceurEssai>(
            QStringLiteral("zelvik"), [this](const QString&, const QStringList&, const QString&) {
                ++demarrages;
                return true;
            }));
    }
    int Numero() { return fenetre.EditionCourante().Numero(); }

    int demarrages = 0;
};

TEST_F(NiveauxTest, AnnulerEtRetablirMontrentLeNiveauQuIlsChangent) {
    DocumentNiveaux& document = fenetre.Document();
    // A copy, not a reference, so that it still holds the level as it was before the import.
    const TNiveau vide = document.Niveau(3);
    const TNiveau simple = zelvik::test::NiveauSimple();
    fenetre.EditionCourante().ChoisirNiveau(3);
    document.Modifier(3, simple, QStringLiteral("Importer le niveau 3"));
    fenetre.EditionCourante().ChoisirNiveau(4);
    document.Modifier(4, simple, QStringLiteral("Importer le niveau 4"));

    // Steps are undone last first: level 4's import goes while level 4 is shown, then level 3's,
    // which must bring the window from 4 to 3.
    document.Pile().undo();
    EXPECT_EQ(Numero(), 4);
    document.Pile().undo();
    EXPECT_EQ(Numero(), 3);
    EXPECT_EQ(document.Niveau(3), vide);
    // No step touches level 9, so a window that failed to follow the redo would still show 9.
    // Level 12 plays the same part below.
    fenetre.EditionCourante().ChoisirNiveau(9);
    document.Pile().redo();
    EXPECT_EQ(Numero(), 3);
    EXPECT_EQ(document.Niveau(3), simple);

    // A level moved is followed where it goes, both ways.
    fenetre.EditionCourante().ChoisirNiveau(3);
    // The level goes from 3 to 2, back to 3 on undo, and to 2 again on redo. DescendreNiveau then
    // takes it to 3, and the last undo returns it to 2.
    fenetre.MonterNiveau();
    EXPECT_EQ(Numero(), 2);
    EXPECT_EQ(document.Niveau(2), simple);
    fenetre.EditionCourante().ChoisirNiveau(12);
    document.Pile().undo();
    EXPECT_EQ(Numero(), 3);
    fenetre.EditionCourante().ChoisirNiveau(12);
    document.Pile().redo();
    EXPECT_EQ(Numero(), 2);
    fenetre.DescendreNiveau();
    fenetre.EditionCourante().ChoisirNiveau(12);
    document.Pile().undo();
    EXPECT_EQ(Numero(), 2);
    EXPECT_EQ(document.Niveau(2), simple);
}

TEST_F(NiveauxTest, EssayerUnNiveauQueLesVerificationsRefusentAvertitDAbord) {
    TNiveau abime = zelvik::test::NiveauSimple();
    // Written straight into the stored cells: this value is what makes the game refuse the level
    // in the last case.
    abime.Plan.Octets[40] = static_cast<TTypeCase>(200);
    struct TCas {
        const char* Quoi;
        TNiveau Niveau;
        // Empty when no question is expected; the test then queues no answer and requires that
        // none was asked.
        std::optional<bool> Reponse; // the answer to the question, when one is asked
        bool Averti;                 // a box says the game refuses it
        int Demarrages;
    };
    // Three outcomes: a good level starts at once, a doubtful one starts only if the answer is
    // yes, and a damaged one gets a warning with no question and no start.
    const TCas cas[] = {
        {"prêt à jouer", niveaux::OuvrirFichierNiveaux(test::FichierLivre()).Niveaux[1],
         std::nullopt, false, 1},
        {"sans porte ni cadeau, essayé quand même", niveaux::NiveauVide(), true, false, 1},
        {"sans porte ni cadeau, pas essayé", niveaux::NiveauVide(), false, false, 0},
        {"endommagé", abime, std::nullopt, true, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        journal = {};
        demarrages = 0;
        // Each case is put in place of level 5, wherever it came from, so the messages must speak
        // of level 5.
        fenetre.Document().Modifier(5, c.Niveau, QStringLiteral("poser"));
        fenetre.EditionCourante().ChoisirNiveau(5);
        if (c.Reponse) {
            journal.Confirmations.push_back(*c.Reponse);
        }
        fenetre.Essayer();
        EXPECT_EQ(journal.Questions.size(), c.Reponse ? 1 : 0);
        if (c.Reponse) {
            // NiveauVide has no exit door, hence the count of 0 in the question.
            EXPECT_TRUE(journal.Questions.front().contains(
                QStringLiteral("0 portes de sortie dans le décor au lieu d'une")))
                << journal.Questions.front().toStdString();
        }
        EXPECT_EQ(journal.Avertissements.size(), c.Averti ? 1 : 0);
        if (c.Averti) {
            EXPECT_TRUE(journal.Avertissements.front().startsWith(
                QStringLiteral("Le jeu refuse de jouer le niveau 5 :\rNiveau 5 endommagé")))
                << journal.Avertissements.front().toStdString();
        }
        EXPECT_EQ(demarrages, c.Demarrages);
    }
}

TEST(Pieces, LaPaletteNommeLesAdversairesCommeLesVerifications) {
    TNiveau niveau = zelvik::test::NiveauSimple();
    // A start in the ring is a fault the checks report, which gives a message naming adversary 2
    // to compare with the palette.
    niveau.DepartEnnemis[2] = {ColonneMin, LigneMin}; // in the ring
    const QString nom = NomPiece(PieceEnnemi(2));
    EXPECT_EQ(nom, QStringLiteral("Départ de l'adversaire 2"));
    bool nomme = false;
    for (const auto& probleme : niveaux::DiagnostiquerNiveau(niveau, 1)) {
        // Lowered because the palette's name opens with a capital, « Départ », while the checks
        // use it inside a sentence. One message with the name is enough, as other problems may be
        // listed too.
        nomme = nomme || QString::fromStdString(probleme.Texte).contains(nom.toLower());
    }
    EXPECT_TRUE(nomme);
}

} // namespace
} // namespace zelvik::editeur
