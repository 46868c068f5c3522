// zelvik-difficulte [--expert FICHIER] [--occasionnel FICHIER] --table SORTIE.md
//                   [--image SORTIE.png] [--commande TEXTE] [--fichier-niveaux NOM]
//                   [--options-occasionnel TEXTE] [--duree SECONDES] [--coeurs N]
//                   [--avant DOSSIER [--nom-avant TEXTE]] [--objectifs jeu|decouverte]
//     Reads the robot's JSON lines, one file per skill, and writes the difficulty table in
//     Markdown and its heat map in PNG; prints the goals and whether they are met. --avant names
//     the folder of an earlier measure (expert.jsonl, occasionnel.jsonl), to compare with;
//     --objectifs the curve the levels are judged by: the game's own (by default) or a pack for
//     new players.
#include "tools/difficulte/carte.h"
#include "tools/difficulte/mesures.h"
#include "tools/difficulte/rapport.h"
#include "tools/images/fichiers.h"
#include "tools/images/png.h"
#include "tools/nombres.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace zelvik::difficulte;

namespace {

// Bounds of the figures written above the table: a week of measuring, a large machine.
constexpr long MaxDuree = 7L * 24 * 3600;
constexpr long MaxCoeurs = 4096;

// Printed through data() as a C string, which works because the view covers a whole literal,
// ending in a null character. A view of part of a string would print too far.
constexpr std::string_view Usage =
    "usage : zelvik-difficulte [--expert FICHIER] [--occasionnel FICHIER] --table SORTIE.md\n"
    "                          [--image SORTIE.png] [--commande TEXTE] [--fichier-niveaux NOM]\n"
    "                          [--options-occasionnel TEXTE] [--duree SECONDES] [--coeurs N]\n"
    "                          [--avant DOSSIER [--nom-avant TEXTE]]\n"
    "                          [--objectifs jeu|decouverte]\n"
    "Lit les lignes JSON du robot (un fichier par joueur) et écrit la table de difficulté\n"
    "et sa carte des parties gagnées.\n";

// A whole number of the command line in [min, max], or the reason it is refused.
long Nombre(const std::string& option, const std::string& texte, long min, long max) {
    // LireNombre gives an empty result for a text it refuses; the exception names the option and
    // both bounds, and main prints it.
    const auto n = zelvik::LireNombre<long>(texte, min, max);
    if (!n) {
        throw std::runtime_error(option + " attend un entier de " + std::to_string(min) + " à " +
                                 std::to_string(max) + ", pas " + zelvik::Cite(texte) + ".");
    }
    return *n;
}

// The robot's lines of one skill; a file that is no regular file, or holds no game, is refused.
void Lire(const std::string& chemin, THabilete habilete, TMesures& mesures) {
    // The kind of file is checked before opening, since opening a FIFO for reading would wait for
    // a writer. stat follows symbolic links, so a link to a regular file is accepted.
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) != 0) {
        throw std::runtime_error(chemin + " : " + zelvik::TexteErreurES(errno));
    }
    if (!S_ISREG(etat.st_mode)) {
        throw std::runtime_error(chemin + " : " + zelvik::TexteFichierNonOrdinaire(etat.st_mode));
    }
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux) {
        throw std::runtime_error("impossible de lire " + chemin);
    }
    // The file is read into measures of its own and merged at the end, so a file refused halfway
    // adds nothing to `mesures`.
    TMesures lues;
    // The message already starts with the line number, so the user sees the path, then the line,
    // then the reason.
    if (const auto erreur = LireParties(flux, habilete, lues)) {
        throw std::runtime_error(chemin + ", " + *erreur);
    }
    if (flux.bad()) {
        throw std::runtime_error(chemin + " : lecture interrompue");
    }
    // An empty file, or one of blank lines, gives LireParties no error to report, hence this
    // separate check.
    if (!lues.Mesuree(habilete)) {
        throw std::runtime_error(chemin + " : aucune partie du robot dans ce fichier.");
    }
    mesures.Fusionner(habilete, lues);
}

} // namespace

// Collects the options as name and value pairs, checks that the required ones are there, then
// reads, draws and writes. The exit status is 0 on success, 2 for an unknown, incomplete or
// missing option, and 1 for whatever is thrown afterwards, a refused option value included.
int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Acts as soon as it is met, before the required options are checked, but an unknown
        // option placed earlier ends the program first.
        if (option == "--help") {
            std::fputs(Usage.data(), stdout);
            return 0;
        }
        static constexpr std::string_view Connues[] = {
            "--expert", "--occasionnel", "--table",
            "--image",  "--commande",    "--fichier-niveaux",
            "--duree",  "--coeurs",      "--options-occasionnel",
            "--avant",  "--nom-avant",   "--objectifs"};
        bool connue = false;
        for (std::string_view c : Connues) {
            connue = connue || option == c;
        }
        if (!connue || i + 1 >= argc) {
            std::fprintf(stderr, "zelvik-difficulte : %s %s\n%s", option.c_str(),
                         connue ? "attend une valeur" : ": option inconnue", Usage.data());
            return 2;
        }
        // The next argument is taken as it stands, even if it begins with dashes. An option given
        // twice keeps its last value.
        options[option] = argv[++i];
    }
    if (!options.contains("--table")) {
        std::fprintf(stderr, "zelvik-difficulte : --table manque\n%s", Usage.data());
        return 2;
    }
    if (!options.contains("--expert") && !options.contains("--occasionnel")) {
        std::fprintf(stderr,
                     "zelvik-difficulte : rien à mesurer, --expert ou --occasionnel manque\n%s",
                     Usage.data());
        return 2;
    }
    try {
        TMesures mesures;
        if (options.contains("--expert")) {
            Lire(options["--expert"], THabilete::Expert, mesures);
        }
        if (options.contains("--occasionnel")) {
            Lire(options["--occasionnel"], THabilete::Occasionnel, mesures);
        }
        const fs::path table = options["--table"];
        TContexte contexte;
        // operator[] would add an empty entry for an absent option, so presence is tested before
        // each default is chosen.
        contexte.Commande = options.contains("--commande") ? options["--commande"]
                                                           : "scripts/mesurer-difficulte.sh";
        contexte.FichierNiveaux = options.contains("--fichier-niveaux")
                                      ? options["--fichier-niveaux"]
                                      : "zelvdata/Niveaux.Dat";
        contexte.OptionsOccasionnel = options.contains("--options-occasionnel")
                                          ? options["--options-occasionnel"]
                                          : "--reaction 2 --slip 0.05";
        if (options.contains("--objectifs")) {
            const auto courbe = CourbeDepuisNom(options["--objectifs"]);
            if (!courbe) {
                throw std::runtime_error("--objectifs attend jeu ou decouverte : " +
                                         options["--objectifs"]);
            }
            // Without --objectifs the curve keeps the value a new TContexte gives it; --duree and
            // --coeurs work the same way.
            contexte.Courbe = *courbe;
        }
        if (options.contains("--duree")) {
            contexte.DureeSecondes = Nombre("--duree", options["--duree"], 0, MaxDuree);
        }
        if (options.contains("--coeurs")) {
            contexte.NbCoeurs =
                static_cast<int>(Nombre("--coeurs", options["--coeurs"], 1, MaxCoeurs));
        }
        // The earlier folder may hold the file of one skill or of both. A missing file is skipped,
        // but one that is there and refused by Lire stops the program.
        if (options.contains("--avant")) {
            const fs::path dossier = options["--avant"];
            TMesures avant;
            for (const auto& [nom, habilete] :
                 {std::pair{"expert.jsonl", THabilete::Expert},
                  std::pair{"occasionnel.jsonl", THabilete::Occasionnel}}) {
                std::error_code erreur;
                // With an error code, a path that cannot be examined counts as absent instead of
                // throwing.
                if (fs::exists(dossier / nom, erreur)) {
                    Lire((dossier / nom).string(), habilete, avant);
                }
            }
            // Lire refuses a file without games, so this is reached only when neither file was
            // found.
            if (!avant.Mesuree(THabilete::Expert) && !avant.Mesuree(THabilete::Occasionnel)) {
                throw std::runtime_error("aucune partie dans " + dossier.string());
            }
            contexte.Avant = std::move(avant);
            contexte.NomAvant = options.contains("--nom-avant") ? options["--nom-avant"]
                                                                : "dans la mesure précédente";
        }
        if (options.contains("--image")) {
            const fs::path image = options["--image"];
            // The image goes first: its path is resolved just below, and the report that refers to
            // it is written last.
            zelvik::images::EcrireFichier(image,
                                          zelvik::images::EncoderPng(DessinerCarte(mesures)));
            // A table named without a folder has an empty parent path, which stands for the
            // current folder.
            const fs::path dossier = table.parent_path().empty() ? "." : table.parent_path();
            // lexically_relative compares the paths as text, so both are first resolved from the
            // same root. A table docs/table.md and an image docs/img/carte.png give img/carte.png,
            // with forward slashes on every platform.
            contexte.Image = fs::weakly_canonical(image)
                                 .lexically_relative(fs::weakly_canonical(dossier))
                                 .generic_string();
        }
        zelvik::images::EcrireFichier(table, EcrireRapport(mesures, contexte));
        // A goal prints "?" when Atteint is empty, and otherwise yes or no. A missed goal does not
        // change the exit status.
        for (const TObjectif& o : Objectifs(mesures, contexte.Courbe)) {
            std::printf("%-4s %s : %s\n", o.Atteint ? (*o.Atteint ? "oui" : "NON") : "?",
                        o.Intitule.c_str(), o.Mesure.c_str());
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zelvik-difficulte : %s\n", e.what());
        return 1;
    }
}
