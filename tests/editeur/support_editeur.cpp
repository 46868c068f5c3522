/*
 * Plays the user's part in the editor's dialogs, so that tests of the window run with no real box.
 * A call from the window notes its text or folder in the journal where one is kept, then takes the
 * front of the matching queue. With an empty queue it adds a failure that does not stop the test
 * and gives back a refusal, so the editor can carry on. A test therefore fills the queues before
 * the action that asks, and reads the lists afterwards. Loading the program also moves the
 * settings to a temporary folder.
 */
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
    // Copied before the pop, which destroys the element that front() refers to.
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

QString DialoguesScriptes::FichierAOuvrir(QWidget*, TSorteFichier, const QString& dossier) {
    // Only boxes that open a file have their starting folder noted; the saving one below leaves no
    // trace of it.
    journal_.Dossiers << dossier;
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

namespace {

// The next answer of a queue; nothing, and a failure, when the test prepared none.
template <typename T>
std::optional<T> Suivant(std::deque<T>& reponses, const char* quoi) {
    if (reponses.empty()) {
        ADD_FAILURE() << quoi << " inattendu";
        return std::nullopt;
    }
    T reponse = reponses.front();
    reponses.pop_front();
    return reponse;
}

// The editor's settings go to a folder of the test's own, never to the user's.
struct TReglagesAPart {
    TReglagesAPart() {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X's.
        char modele[] = "/tmp/zelvik-reglages-XXXXXX";
        if (const char* dossier = mkdtemp(modele)) {
            chemin = dossier;
            // The last argument replaces a value already set in the user's environment.
            setenv("XDG_CONFIG_HOME", dossier, 1);
        }
    }
    ~TReglagesAPart() {
        std::error_code erreur;
        // The overload with an error code reports a failed removal without throwing, as a
        // destructor must not throw.
        std::filesystem::remove_all(chemin, erreur);
    }
    std::filesystem::path chemin;
};
// Built at program load, before main starts the tests, and destroyed at exit, so the folder serves
// the whole run.
const TReglagesAPart ReglagesAPart;

} // namespace

std::optional<TReglagesEssai> DialoguesScriptes::ReglagesEssai(QWidget*, const TReglagesEssai&) {
    // Two levels of optional meet here: the outer one is empty when no answer was prepared, the
    // inner one when the test prepared a box given up. Both reach the editor as nothing, but only
    // the first fails the test.
    return Suivant(journal_.Essais, "choix des réglages d'essai").value_or(std::nullopt);
}

std::optional<Dialogues::TRemplacementCases>
DialoguesScriptes::Remplacement(QWidget*, const TRemplacementCases&, bool) {
    return Suivant(journal_.RemplacementsCases, "choix de remplacement");
}

void DialoguesScriptes::Aide(QWidget*, const QString& html) {
    journal_.Aides << html;
}

// Going up twice from zelvdata/Niveaux.Dat gives the source folder. The journal is declared before
// the window, so it exists when the dialogs take their reference and outlives them.
TestFenetre::TestFenetre()
    : fenetre(FichierLivre().parent_path().parent_path(),
              std::make_unique<DialoguesScriptes>(journal)) {}

// A file that cannot be opened reads as an empty string, with no failure of its own.
std::string Lire(const std::filesystem::path& chemin) {
    std::ifstream entree(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
}

std::filesystem::path FichierLivre() {
    // Without the variable, the path is relative to the folder the tests are run from.
    const char* source = std::getenv("ZELVIK_SOURCE");
    return std::filesystem::path(source != nullptr ? source : ".") / "zelvdata" / "Niveaux.Dat";
}

} // namespace zelvik::editeur::test
