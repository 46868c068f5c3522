// zelvik-niveaux-compiler SOURCES SORTIE
//     Reads SOURCES/niveau01.txt to niveau18.txt, checks each level against the rules the game
//     relies on, and writes the 18 records of 359 bytes to SORTIE (zelvdata/Niveaux.Dat).
//
// A level source is plain text, one statement a line:
//
//   ; a comment              lines starting with ';' and blank lines are skipped
//   joueur X Y               the player's start cell
//   ennemi X Y               the start cells of enemies 1 to 4, in order, four lines
//   cadeau X Y               the gift cells, in order, 1 to 20 lines
//   plan                     then 14 lines of 22 characters, the whole grid with its ring:
//                            rows -1 to 12, each from column -1 to 20
//
// X is the column (0..19 on screen) and Y the row (0..11, from the top). The grid characters:
//   #  wall        F  window      T  turret      .  empty       H  ladder
//   |  rope        /  stair rising to the right   \  stair rising to the left
//   B  concrete    ~  water       -  hanging bar D  exit door   !  rope end
//   ^  ladder end  :  suspended rope
#include "tools/niveaux/fichier_niveaux.h"
#include "tools/niveaux/lecture_bornee.h"
#include "tools/niveaux/source_niveau.h"
#include "tools/niveaux/verification.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using namespace zelvik;

namespace {

// A level source is a few kilobytes; anything longer is no source.
constexpr std::size_t TailleMaxSource = 1024 * 1024;

constexpr const char* TexteUsage = "usage : zelvik-niveaux-compiler SOURCES SORTIE\n";

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(TexteUsage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(TexteUsage, stderr);
        return 2;
    }
    std::error_code erreurDossier;
    if (!fs::is_directory(argv[1], erreurDossier)) {
        std::fprintf(stderr, "%s : ce n'est pas un dossier de sources.\n", argv[1]);
        return 1;
    }
    TNiveaux niveaux{};
    bool bon = true;
    for (int i = 1; i <= NbNiveaux; ++i) {
        char nom[32];
        std::snprintf(nom, sizeof nom, "niveau%02d.txt", i);
        const fs::path source = fs::path(argv[1]) / nom;
        const auto texte = niveaux::LireFichierBorne(source, TailleMaxSource);
        if (!niveaux::EstLu(texte)) {
            std::fprintf(stderr, "%s : %s\n", source.c_str(), std::get<1>(texte).c_str());
            bon = false;
            continue;
        }
        const auto lu = niveaux::LireSourceNiveau(std::get<0>(texte));
        if (const auto* erreur = std::get_if<niveaux::TErreurSource>(&lu)) {
            std::fprintf(stderr, "%s:%d : %s\n", source.c_str(), erreur->Ligne,
                         erreur->Texte.c_str());
            bon = false;
            continue;
        }
        niveaux[i] = std::get<TNiveau>(lu);
        for (const auto& probleme : niveaux::VerifierRegles(niveaux[i], i)) {
            std::fprintf(stderr, "%s : %s\n", source.c_str(), probleme.c_str());
            bon = false;
        }
    }
    if (!bon) {
        return 1;
    }
    const std::string octets = niveaux::OctetsNiveaux(niveaux);
    std::ofstream sortie(argv[2], std::ios::binary | std::ios::trunc);
    sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!sortie) {
        std::fprintf(stderr, "%s : écriture impossible\n", argv[2]);
        return 1;
    }
    return 0;
}
