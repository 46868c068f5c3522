#include "support_editeur.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace zelvik::editeur::test {

namespace {

// The next prepared answer, or `sinon` with a failure when none was prepared.
template <typename T>
T Prochaine(std::deque<T>& reponses, const QString& texte, T sinon) {
    if (reponses.empty()) {
        ADD_FAILURE() << "question inattendue : " << texte.toStdString();
        return sinon;
    }
    const T reponse = reponses.front();
    reponses.pop_front();
    return reponse;
}

} // namespace

Dialogues::TReponse DialoguesScriptes::DemanderEnregistrer(QWidget*, const QString& texte) {
    journal_.Questions << texte;
    return Prochaine(journal_.Reponses, texte, TReponse::Annuler);
}

Dialogues::TRemplacement DialoguesScriptes::DemanderRemplacement(QWidget*, const QString& texte) {
    journal_.Questions << texte;
    return Prochaine(journal_.Remplacements, texte, TRemplacement::Annuler);
}

bool DialoguesScriptes::Confirmer(QWidget*, const QString& texte, const QString&) {
    journal_.Questions << texte;
    return Prochaine(journal_.Confirmations, texte, false);
}

void DialoguesScriptes::Avertir(QWidget*, const QString& texte) {
    journal_.Avertissements << texte;
}

void DialoguesScriptes::Informer(QWidget*, const QString& texte) {
    journal_.Informations << texte;
}

QString DialoguesScriptes::Fichier() {
    if (journal_.Fichiers.empty()) {
        ADD_FAILURE() << "choix de fichier inattendu";
        return {};
    }
    QString fichier = journal_.Fichiers.front();
    journal_.Fichiers.pop_front();
    return fichier;
}

QString DialoguesScriptes::FichierAOuvrir(QWidget*, TSorteFichier, const QString&) {
    return Fichier();
}

QString DialoguesScriptes::FichierOuEnregistrer(QWidget*, TSorteFichier, const QString&) {
    return Fichier();
}

std::optional<int> DialoguesScriptes::NiveauCible(QWidget*, int) {
    if (journal_.Niveaux.empty()) {
        ADD_FAILURE() << "choix de niveau inattendu";
        return std::nullopt;
    }
    const int niveau = journal_.Niveaux.front();
    journal_.Niveaux.pop_front();
    return niveau;
}

TestFenetre::TestFenetre()
    : fenetre(FichierLivre().parent_path().parent_path(),
              std::make_unique<DialoguesScriptes>(journal)) {}

std::string Lire(const std::filesystem::path& chemin) {
    std::ifstream entree(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
}

std::filesystem::path FichierLivre() {
    const char* source = std::getenv("ZELVIK_SOURCE");
    return std::filesystem::path(source != nullptr ? source : ".") / "zelvdata" / "Niveaux.Dat";
}

} // namespace zelvik::editeur::test
