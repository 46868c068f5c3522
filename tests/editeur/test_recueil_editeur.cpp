// The editor and packs: a pack opened keeps its texts through a save, the list of levels shows
// each level's name, Fichier › Propriétés du recueil changes the texts as an undoable step, and
// a new file is saved as a pack unless named otherwise.
#include "editeur/fenetre.h"
#include "editeur/liste_niveaux.h"
#include "support/niveaux_test.h"
#include "support_editeur.h"
#include "tools/niveaux/niveaux_ouverts.h"
#include "tools/niveaux/recueil.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <deque>

namespace zelvik::editeur {
namespace {

namespace fs = std::filesystem;
using zelvik::test::NiveauSimple;
using zelvik::test::TDossierTemp;

// Answers the file and properties questions from what the test prepared.
class DialoguesRecueil final : public Dialogues {
  public:
    // Warnings are kept in order instead of shown, so a test can count them and no box blocks it.
    void Avertir(QWidget*, const QString& texte) override { Avertissements.append(texte); }
    QString FichierOuEnregistrer(QWidget*, TSorteFichier, const QString& propose) override {
        Proposes.append(propose);
        return Reponse;
    }
    // Keeps a copy of the texts it was given and the level number, then returns the prepared
    // answer, which is empty until a test fills it.
    std::optional<niveaux::TTextesRecueil>
    ProprietesRecueil(QWidget*, const niveaux::TTextesRecueil& textes, int numero) override {
        Vus.push_back({textes, numero});
        return Proprietes;
    }

    QStringList Avertissements;
    QStringList Proposes;
    QString Reponse;
    std::optional<niveaux::TTextesRecueil> Proprietes;
    // Each call's texts with the number of the level it was asked about, oldest first.
    std::vector<std::pair<niveaux::TTextesRecueil, int>> Vus;
};

// A pack with its general texts set and only level 2 named, so that both forms of label appear in
// the list.
niveaux::TRecueil RecueilEssai() {
    niveaux::TRecueil recueil;
    recueil.Textes.Nom = "Essai";
    recueil.Textes.Auteur = "Zoé";
    recueil.Textes.Description = "Pour voir.";
    for (int i = 1; i <= NbNiveaux; ++i) {
        recueil.Niveaux[i] = NiveauSimple();
        // The levels are otherwise identical; a gift in the column of the level's number lets a
        // comparison notice levels swapped or shifted.
        recueil.Niveaux[i].Cadeaux[1].X = static_cast<std::int8_t>(i);
    }
    recueil.Textes.Niveaux[2].Nom = "La tour";
    recueil.Textes.Niveaux[2].Indice = "Montez.";
    return recueil;
}

class RecueilEditeur : public ::testing::Test {
  protected:
    RecueilEditeur() {
        auto d = std::make_unique<DialoguesRecueil>();
        // The plain pointer must be taken before the move below empties d. The window then owns
        // the dialogues, so the pointer is good only as long as the window.
        dialogues = d.get();
        fenetre.emplace(test::FichierLivre().parent_path().parent_path(), std::move(d));
    }
    // Levels count from 1 and rows from 0. The row must exist, because item() gives null outside
    // the list and the result is used at once.
    QString TexteDansLaListe(int numero) {
        return static_cast<QListWidget&>(fenetre->Liste()).item(numero - 1)->text();
    }

    // Declared before the window, so it is destroyed after it.
    TDossierTemp dossier;
    DialoguesRecueil* dialogues = nullptr;
    std::optional<FenetreEditeur> fenetre;
};

TEST_F(RecueilEditeur, UnRecueilGardeSesTextesEtMontreLesNoms) {
    const niveaux::TRecueil recueil = RecueilEssai();
    dossier.Ecrire("essai.zelvik", niveaux::EcrireRecueil(recueil));
    fenetre->OuvrirFichier(dossier.Chemin() / "essai.zelvik");
    EXPECT_TRUE(dialogues->Avertissements.isEmpty())
        << dialogues->Avertissements.join("\n").toStdString();
    EXPECT_EQ(fenetre->Document().Textes(), recueil.Textes);
    // A level without a name gets the generic label; a named one gets its number, a dot and the
    // name.
    EXPECT_EQ(TexteDansLaListe(1), QStringLiteral("Niveau 1"));
    EXPECT_EQ(TexteDansLaListe(2), QStringLiteral("2. La tour"));

    // Moved down, the level takes its name along.
    fenetre->Liste().setCurrentRow(1);
    // Row 1 is level 2. After the move it is level 3, so the label's number changes while its name
    // follows.
    fenetre->DescendreNiveau();
    EXPECT_EQ(TexteDansLaListe(3), QStringLiteral("3. La tour"));
    // Puts the levels back in order, since the end of the test compares them with the original
    // pack.
    fenetre->Document().Pile().undo();

    // The properties are one undoable step.
    niveaux::TTextesRecueil changes = recueil.Textes;
    changes.Nom = "Essai 2";
    changes.Niveaux[1].Nom = "Le début";
    // The answer has to be ready before the command runs, as the dialogue returns it immediately.
    dialogues->Proprietes = changes;
    fenetre->Liste().setCurrentRow(0);
    fenetre->ProprietesRecueil();
    ASSERT_EQ(dialogues->Vus.size(), 1u);
    // Row 0 is selected, so the dialogue must be told level 1.
    EXPECT_EQ(dialogues->Vus[0].second, 1);
    EXPECT_EQ(fenetre->Document().Textes(), changes);
    EXPECT_EQ(TexteDansLaListe(1), QStringLiteral("1. Le début"));
    EXPECT_TRUE(fenetre->Document().Modifie());
    fenetre->Document().Pile().undo();
    // One undo restores both the pack's name and the level's name; the redo then puts the changes
    // back for the save.
    EXPECT_EQ(fenetre->Document().Textes(), recueil.Textes);
    fenetre->Document().Pile().redo();

    ASSERT_TRUE(fenetre->Enregistrer());
    // Read from disk by the loader, not from the window, so this checks what was really written.
    const niveaux::TNiveauxOuverts relu = niveaux::OuvrirNiveaux(dossier.Chemin() / "essai.zelvik");
    EXPECT_EQ(relu.Textes, changes);
    EXPECT_EQ(relu.Fichier.Niveaux, recueil.Niveaux);
}

TEST_F(RecueilEditeur, UnNouveauFichierEstUnRecueil) {
    fenetre->Document().Nouveau();
    // The new document has no file yet, so saving must ask for one and gets this path.
    dialogues->Reponse = QString::fromStdString((dossier.Chemin() / "neuf.zelvik").string());
    ASSERT_TRUE(fenetre->Enregistrer());
    ASSERT_EQ(dialogues->Proposes.size(), 1);
    EXPECT_TRUE(dialogues->Proposes[0].endsWith(QStringLiteral(".zelvik")));
    const niveaux::TNiveauxOuverts relu = niveaux::OuvrirNiveaux(dossier.Chemin() / "neuf.zelvik");
    // The error is dereferenced only when the check fails, which is exactly when it holds a value.
    ASSERT_FALSE(relu.Fichier.ErreurLecture) << *relu.Fichier.ErreurLecture;
    EXPECT_TRUE(relu.EstRecueil);
    EXPECT_EQ(relu.Fichier.Niveaux, niveaux::NiveauxVides());
}

// A level of a pack that cannot be read is shown empty, and said.
TEST_F(RecueilEditeur, UnNiveauIllisibleEstSignaleEtMontreVide) {
    std::string texte = niveaux::EcrireRecueil(RecueilEssai());
    // The line break in the searched text keeps "niveau 4" from matching a longer number. The
    // outer search then finds the first "joueur" after that heading; if either were absent,
    // replace would throw.
    const auto position = texte.find("joueur", texte.find("niveau 4\n"));
    texte.replace(position, 6, "joeur");
    dossier.Ecrire("abime.zelvik", texte);
    fenetre->OuvrirFichier(dossier.Chemin() / "abime.zelvik");
    ASSERT_EQ(dialogues->Avertissements.size(), 1);
    EXPECT_TRUE(dialogues->Avertissements[0].contains(QStringLiteral("Niveau 4 endommagé : ligne")))
        << dialogues->Avertissements[0].toStdString();
    EXPECT_EQ(fenetre->Document().Niveau(4), niveaux::NiveauVide());
    // The damage stays within level 4: the next level is read whole.
    EXPECT_EQ(fenetre->Document().Niveau(5), RecueilEssai().Niveaux[5]);
    EXPECT_TRUE(fenetre->Document().Modifie());
}

} // namespace
} // namespace zelvik::editeur
