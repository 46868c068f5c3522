#pragma once

#include "editeur/dialogues.h"
#include "editeur/fenetre.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

namespace zelvik::editeur::test {

// Answers the editor's questions from queues a test fills, and writes down every box. A
// question nobody prepared an answer for fails the test and is answered « Annuler ».
class DialoguesScriptes final : public Dialogues {
  public:
    struct TJournal {
        QStringList Avertissements;
        QStringList Informations;
        QStringList Questions;
        std::deque<TReponse> Reponses;
        std::deque<TRemplacement> Remplacements;
        std::deque<bool> Confirmations;
        std::deque<QString> Fichiers;
        std::deque<int> Niveaux;
        std::deque<std::optional<TReglagesEssai>> Essais; // nothing: the box given up
        std::deque<TRemplacementCases> RemplacementsCases;
        QStringList Aides;
        QStringList Dossiers; // where each box to open a file started
    };
    explicit DialoguesScriptes(TJournal& journal) : journal_(journal) {}

    TReponse DemanderEnregistrer(QWidget*, const QString& texte) override;
    TRemplacement DemanderRemplacement(QWidget*, const QString& texte) override;
    bool Confirmer(QWidget*, const QString& texte, const QString& oui) override;
    void Avertir(QWidget*, const QString& texte) override;
    void Informer(QWidget*, const QString& texte) override;
    QString FichierAOuvrir(QWidget*, TSorteFichier, const QString&) override;
    QString FichierOuEnregistrer(QWidget*, TSorteFichier, const QString&) override;
    std::optional<int> NiveauCible(QWidget*, int) override;
    std::optional<TReglagesEssai> ReglagesEssai(QWidget*, const TReglagesEssai&) override;
    std::optional<TRemplacementCases> Remplacement(QWidget*, const TRemplacementCases&,
                                                   bool) override;
    void Aide(QWidget*, const QString& html) override;

  private:
    QString Fichier();
    TJournal& journal_;
};

// A test of the editor's window on the game's pictures, whose questions the journal answers.
class TestFenetre : public ::testing::Test {
  protected:
    TestFenetre();

    DialoguesScriptes::TJournal journal;
    FenetreEditeur fenetre;
};

std::string Lire(const std::filesystem::path& chemin);
// The shipped level file, from the source folder.
std::filesystem::path FichierLivre();

} // namespace zelvik::editeur::test
