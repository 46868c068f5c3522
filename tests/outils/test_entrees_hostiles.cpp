// The level tools and the difficulty table given what a stranger's files and a careless command
// line give them: each case ends at once with its exit code and a French reason, never a crash,
// a hang or a table of nothing. Every command runs under `timeout`, so that a tool that blocks
// or reads without end fails its case instead of hanging the suite.
#include "support/niveaux_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace zelvik {
namespace {

namespace fs = std::filesystem;
using test::TDossierTemp;

// Code stays at -1 unless the command ends by a normal exit.
struct TResultat {
    int Code = -1;
    std::string Sortie;
    std::string Erreurs;
};

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened reads
// as an empty string.
std::string Lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs one command line through the shell, from inside the temporary directory, so cases can use
// short relative names. Standard input is empty, and both streams go to files that each call
// overwrites and reads back. After 20 seconds `timeout` ends the tool and exits with 124, a code
// no case expects.
TResultat Executer(const TDossierTemp& dossier, const std::string& commande) {
    const auto sortie = dossier.Chemin() / "sortie.txt";
    const auto erreurs = dossier.Chemin() / "erreurs.txt";
    const std::string ligne = "cd " + dossier.Chemin().string() + " && timeout 20 " + commande +
                              " >" + sortie.string() + " 2>" + erreurs.string() + " </dev/null";
    const int statut = std::system(ligne.c_str());
    // The status from system() is encoded, so the exit code has to be extracted; -1 stands for a
    // shell that did not exit normally.
    return {WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, Lire(sortie), Lire(erreurs)};
}

// Arguments is pasted into a shell line as it stands, so spaces separate arguments and an empty
// string passes none.
struct TCas {
    std::string Quoi;
    std::string Arguments;
    int Code;
    std::string Message; // found in the error stream, or in the output for a code 0
};

void Verifier(const TDossierTemp& dossier, const std::string& outil, const TCas& c) {
    SCOPED_TRACE(c.Quoi + " : " + c.Arguments);
    const auto r = Executer(dossier, outil + " " + c.Arguments);
    EXPECT_EQ(r.Code, c.Code) << r.Erreurs;
    // The expected code, not the one obtained, picks the stream: help and results are sought in
    // the output, refusals in the errors.
    const std::string& texte = c.Code == 0 ? r.Sortie : r.Erreurs;
    EXPECT_NE(texte.find(c.Message), std::string::npos) << texte;
}

// A copy of the shipped sources, of which level 1 is then spoilt case by case.
class Compilateur : public ::testing::Test {
  protected:
    // Runs before each test of the class and needs ZELVIK_SOURCE to be set. original_ is read
    // here, before anything is spoilt, and every altered text is derived from it.
    void SetUp() override {
        fs::copy(fs::path(std::getenv("ZELVIK_SOURCE")) / "donnees/niveaux", Sources());
        original_ = Lire(Source());
    }
    fs::path Sources() const { return dossier_.Chemin() / "sources"; }
    fs::path Source() const { return Sources() / "niveau01.txt"; }
    // The old file is removed first, so the new one does not inherit the permissions the copy took
    // from the shipped source. The temporary stream closes at the end of its statement, so the
    // text is complete on disk before the compiler runs.
    void Remplacer(const std::string& contenu) const {
        fs::remove(Source());
        std::ofstream(Source(), std::ios::binary) << contenu;
    }
    // The line of level 1's source that starts with `debut`, replaced.
    std::string AvecLigne(const std::string& debut, const std::string& ligne) const {
        // The leading newline ties debut to the start of a line, so the first line of the file
        // cannot match, and debut must exist. With "a\njoueur 1 6\nplan", p is 1: "a\n" is kept,
        // the new line follows, and the rest resumes at the newline at index 12.
        const auto p = original_.find("\n" + debut);
        return original_.substr(0, p + 1) + ligne + original_.substr(original_.find('\n', p + 1));
    }
    TResultat Compiler() const {
        return Executer(dossier_, std::string(ZELVIK_COMPILATEUR) + " sources sortie.dat");
    }

    TDossierTemp dossier_;
    std::string original_;
};

TEST_F(Compilateur, LesSourcesLivreesSeCompilent) {
    const auto r = Compiler();
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    // The comparison is byte for byte, so a change to a level's source also requires a newly
    // compiled Niveaux.Dat.
    EXPECT_EQ(Lire(dossier_.Chemin() / "sortie.dat"),
              Lire(fs::path(std::getenv("ZELVIK_SOURCE")) / "zelvdata/Niveaux.Dat"));
}

TEST_F(Compilateur, UneSourceQuiNEnEstPasUneEstRefuseeAussitot) {
    struct TSource {
        std::string Quoi;
        std::function<void()> Abimer;
        std::string Message;
    };
    const fs::path source = Source();
    // The 6 is the length of "\nplan\n", so plan ends with that line and apres begins at the first
    // row of the grid.
    const std::string plan = original_.substr(0, original_.find("\nplan\n") + 6);
    const std::string apres = original_.substr(plan.size());
    std::string ligneFausse = apres;
    // With rows of 20 characters, for instance, newlines fall at 20, 41 and 62; the search from 60
    // finds 62, and 3 further on is index 65, the third character of the fourth row.
    ligneFausse[ligneFausse.find('\n', 60) + 3] = '?'; // third character of the grid's 4th row
    const int lignePlan =
        static_cast<int>(std::count(plan.begin(), plan.end(), '\n')); // the "plan" line
    // Several of these would trap a reader that simply opened the path: a FIFO without a writer
    // blocks, and /dev/zero never ends. The two oversized texts put 3,000,000 bytes before the
    // real source, well past the limit of 1048576.
    const TSource cas[] = {
        {"dossier", [&] { fs::remove(source), fs::create_directory(source); },
         "niveau01.txt : Ce n'est pas un fichier ordinaire mais un dossier."},
        {"FIFO", [&] { fs::remove(source), ::mkfifo(source.c_str(), 0600); },
         "niveau01.txt : Ce n'est pas un fichier ordinaire mais un tube nommé (FIFO)."},
        {"lien vers /dev/zero",
         [&] { fs::remove(source), fs::create_symlink("/dev/zero", source); },
         "niveau01.txt : Ce n'est pas un fichier ordinaire mais un périphérique."},
        {"boucle de liens",
         [&] {
             // The two links point at each other, niveau01.txt to boucle and back, so resolving
             // either never reaches a file.
             fs::remove(source);
             fs::create_symlink("boucle", source);
             fs::create_symlink("niveau01.txt", Sources() / "boucle");
         },
         "niveau01.txt : Boucle de liens symboliques."},
        {"absente", [&] { fs::remove(source); }, "niveau01.txt : Fichier introuvable."},
        {"lignes blanches sans fin", [&] { Remplacer(std::string(3'000'000, '\n') + original_); },
         "niveau01.txt : Fichier trop long : plus de 1048576 octets."},
        {"une ligne sans fin", [&] { Remplacer(std::string(3'000'000, 'x') + original_); },
         "niveau01.txt : Fichier trop long : plus de 1048576 octets."},
        {"joueur hors des nombres", [&] { Remplacer(AvecLigne("joueur", "joueur 300 6")); },
         "X attend un entier de -128 à 127, pas « 300 »"},
        {"mauvais caractère du plan", [&] { Remplacer(plan + ligneFausse); },
         ":" + std::to_string(lignePlan + 4) + " : plan : caractère inconnu '?'"},
    };
    for (const TSource& c : cas) {
        SCOPED_TRACE(c.Quoi);
        // Each case starts from a fresh copy, so faults do not add up. The old directory has to go
        // first, because fs::copy by default fails on files that already exist.
        fs::remove_all(Sources());
        fs::copy(fs::path(std::getenv("ZELVIK_SOURCE")) / "donnees/niveaux", Sources());
        c.Abimer();
        const auto r = Compiler();
        // Exactly 1 is wanted: 124 would mean that the tool hung and was stopped by `timeout`.
        EXPECT_EQ(r.Code, 1);
        EXPECT_NE(r.Erreurs.find(c.Message), std::string::npos) << r.Erreurs;
        // No case here may produce the file, so one written by mistake would also fail the cases
        // after it.
        EXPECT_FALSE(fs::exists(dossier_.Chemin() / "sortie.dat"));
    }
}

// A text saved with a byte order mark, as some editors do, compiles as it would without one.
TEST_F(Compilateur, UneMarqueDOrdreUtf8AuDebutEstAcceptee) {
    // The mark's three bytes are glued to the first line, so the compiler must skip them before it
    // reads the first word; the output has to match the shipped file exactly.
    Remplacer("\xEF\xBB\xBF" + original_);
    const auto r = Compiler();
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(Lire(dossier_.Chemin() / "sortie.dat"),
              Lire(fs::path(std::getenv("ZELVIK_SOURCE")) / "zelvdata/Niveaux.Dat"));
}

// The sources of a shipped pack: its opening and its levels, each spoilt in turn, are refused
// with the file and the line of the fault, and nothing is written.
TEST(CompilateurRecueil, UneFauteNommeSonFichierEtSaLigne) {
    const TDossierTemp dossier;
    const fs::path livre = fs::path(std::getenv("ZELVIK_SOURCE")) / "donnees/decouverte";
    const fs::path sources = dossier.Chemin() / "sources";
    struct TFaute {
        std::string Quoi;
        std::string Fichier;
        std::function<std::string(std::string)> Abimer;
        std::string Message;
    };
    // Makes a function that replaces the first occurrence of mot. Both strings are captured by
    // value because they must outlive this call. If mot is no longer in the text, replace()
    // throws, so a changed source cannot turn a case into one that spoils nothing.
    const auto remplacer = [](const std::string& mot, const std::string& par) {
        return [mot, par](std::string texte) {
            const auto p = texte.find(mot);
            return texte.replace(p, mot.size(), par);
        };
    };
    // The newline before a word ties it to the start of a line. Some expected messages stop after
    // the line number, so they fix where the fault is reported and leave its wording free.
    const TFaute fautes[] = {
        {"un mot inconnu en tête", "recueil.txt", remplacer("\nauteur ", "\nautheur "),
         "sources/recueil.txt:3 : mot inconnu « autheur »"},
        {"une autre version", "recueil.txt", remplacer("zelvik-recueil 1", "zelvik-recueil 7"),
         "sources/recueil.txt:1 : "},
        {"le départ du joueur illisible", "niveau05.txt", remplacer("\njoueur 1 ", "\njoueur un "),
         "sources/niveau05.txt:3 : "},
        {"un niveau dans un niveau", "niveau12.txt", remplacer("\nplan\n", "\nniveau 13\nplan\n"),
         "sources/niveau12.txt:14 : « niveau » ouvre un niveau"},
        {"un caractère de plan inconnu", "niveau18.txt", remplacer("^D#", "^?#"),
         "sources/niveau18.txt:"},
    };
    for (const TFaute& f : fautes) {
        SCOPED_TRACE(f.Quoi);
        fs::remove_all(sources);
        fs::copy(livre, sources);
        // The text is read before the file is removed, then written back with its single fault.
        const std::string texte = Lire(sources / f.Fichier);
        fs::remove(sources / f.Fichier);
        std::ofstream(sources / f.Fichier, std::ios::binary) << f.Abimer(texte);
        const auto r =
            Executer(dossier, std::string(ZELVIK_COMPILATEUR) + " sources sortie.zelvik");
        EXPECT_EQ(r.Code, 1);
        EXPECT_NE(r.Erreurs.find(f.Message), std::string::npos) << r.Erreurs;
        EXPECT_FALSE(fs::exists(dossier.Chemin() / "sortie.zelvik"));
    }
    // The untouched sources must compile to the shipped pack, which shows that the refusals above
    // come from the faults alone.
    fs::remove_all(sources);
    fs::copy(livre, sources);
    const auto r = Executer(dossier, std::string(ZELVIK_COMPILATEUR) + " sources sortie.zelvik");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(Lire(dossier.Chemin() / "sortie.zelvik"),
              Lire(fs::path(std::getenv("ZELVIK_SOURCE")) / "zelvdata/Decouverte.zelvik"));
}

TEST(OutilsNiveaux, LesArgumentsSontLusEntiersEtBornes) {
    const TDossierTemp dossier;
    const std::string niveaux =
        (fs::path(std::getenv("ZELVIK_SOURCE")) / "zelvdata/Niveaux.Dat").string();
    fs::create_directory(dossier.Chemin() / "dossier");
    // Code 2 marks a faulty command line and 1 an input that cannot be used. 4294967297 is 2^32 +
    // 1, which would pass for level 1 if cut to 32 bits; "1abc" would do the same if reading
    // stopped at the first letter.
    const TCas verifier[] = {
        {"option seule", "--carte", 2, "fichier des niveaux manquant."},
        {"rien", "", 2, "fichier des niveaux manquant."},
        {"aide", "--help", 0, "Usage : zelvik-niveaux-verifier [--carte] FICHIER [N...]"},
        {"au-delà des entiers", niveaux + " 4294967297", 2,
         "niveau de 1 à 18 attendu, pas « 4294967297 »."},
        {"lettres après", niveaux + " 1abc", 2, "niveau de 1 à 18 attendu, pas « 1abc »."},
        {"grand", niveaux + " 99999999999", 2, "pas « 99999999999 »."},
        {"lettres", niveaux + " abc", 2, "niveau de 1 à 18 attendu, pas « abc »."},
        {"zéro", niveaux + " 0", 2, "niveau de 1 à 18 attendu, pas « 0 »."},
        {"option inconnue", niveaux + " --vite", 2, "option inconnue « --vite »."},
        {"dossier", "dossier", 1,
         "dossier : Le fichier des niveaux n'est pas un fichier ordinaire."},
    };
    for (const TCas& c : verifier) {
        Verifier(dossier, ZELVIK_VERIFIER, c);
    }
    // This tool shows one level at a time, so a second number is refused even though it is valid
    // in itself. 19 is the first number past the range, and 18 must still work.
    const TCas afficher[] = {
        {"aide", "--help", 0, "Usage : zelvik-niveaux-afficher FICHIER [N]"},
        {"rien", "", 2, "fichier des niveaux manquant."},
        {"dix-neuf", niveaux + " 19", 2, "niveau de 1 à 18 attendu, pas « 19 »."},
        {"lettres après", niveaux + " 1abc", 2, "niveau de 1 à 18 attendu, pas « 1abc »."},
        {"deux niveaux", niveaux + " 1 2", 2, "un seul niveau à la fois, pas « 2 »."},
        {"un niveau", niveaux + " 18", 0, "; niveau 18\n"},
    };
    for (const TCas& c : afficher) {
        Verifier(dossier, ZELVIK_AFFICHER, c);
    }
}

TEST(TableDifficulte, UneEntreeSansPartieNeDonnePasDeTable) {
    const TDossierTemp dossier;
    // The two raw strings join into one line of JSON, a single won game, which is the least that
    // yields a table.
    const std::string ligne = R"({"level":1,"enemies":1,"type":"easy","seed":1,"outcome":"won",)"
                              R"("ticks":100,"lives_lost":0,"keys":"RR"})";
    dossier.Ecrire("bonne.jsonl", ligne + "\n");
    dossier.Ecrire("vide.jsonl", "");
    // Not empty in bytes, yet its lines hold nothing but a space at most, so it must be treated
    // like the empty file.
    dossier.Ecrire("blanche.jsonl", "\n \n");
    fs::create_directory(dossier.Chemin() / "dossier");
    // The first case shows that the good file works, so the later refusals of bonne.jsonl are due
    // to the options. 2147483648 is 2^31, one more than a 32-bit int can hold. An option value out
    // of range gives code 1, while having no input at all gives 2.
    const TCas cas[] = {
        {"une partie", "--expert bonne.jsonl", 0, "oui  Niveau 1, Facile, 1 adversaire"},
        {"périphérique", "--expert /dev/zero", 1,
         "/dev/zero : Ce n'est pas un fichier ordinaire mais un périphérique."},
        {"vide", "--expert vide.jsonl", 1, "vide.jsonl : aucune partie du robot dans ce fichier."},
        {"blanche", "--occasionnel blanche.jsonl", 1, "aucune partie du robot"},
        {"absente", "--expert absente.jsonl", 1, "absente.jsonl : Fichier introuvable."},
        {"dossier", "--expert dossier", 1,
         "dossier : Ce n'est pas un fichier ordinaire mais un dossier."},
        {"rien à lire", "", 2, "rien à mesurer, --expert ou --occasionnel manque"},
        {"cœurs au-delà des entiers", "--expert bonne.jsonl --coeurs 2147483648", 1,
         "--coeurs attend un entier de 1 à 4096, pas « 2147483648 »."},
        {"durée négative", "--expert bonne.jsonl --duree -5", 1,
         "--duree attend un entier de 0 à 604800, pas « -5 »."},
    };
    for (const TCas& c : cas) {
        // The first case succeeds and leaves a table, which would otherwise be taken for the
        // output of the next ones. Removing a file that does not exist is no error.
        fs::remove(dossier.Chemin() / "t.md");
        Verifier(dossier, std::string(ZELVIK_DIFFICULTE) + " --table t.md", c);
        // The table must exist exactly when the case expects success, so a refusal may not leave
        // even an empty one behind.
        EXPECT_EQ(fs::exists(dossier.Chemin() / "t.md"), c.Code == 0) << c.Quoi;
    }
}

} // namespace
} // namespace zelvik
