// zelvik-niveaux-compiler SOURCES SORTIE
//     Reads SOURCES/niveau01.txt to niveau18.txt, checks each level against the rules the game
//     relies on, and writes the 18 records of 359 bytes to SORTIE (zelvdata/Niveaux.Dat), or the
//     pack they make when SORTIE ends in .zelvik.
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
//
// The sources of a pack also hold SOURCES/recueil.txt, the pack's opening: its format line and
// its name, author and description (docs/recueil.md); and each of their level sources may start
// with the level's `nom` and `indice` lines. They are read together, as the pack they make, by
// the pack's own reader.
#include "tools/niveaux/lecture_bornee.h"
#include "tools/niveaux/niveaux_ouverts.h"
#include "tools/niveaux/source_niveau.h"
#include "tools/niveaux/verification.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace fs = std::filesystem;
using namespace zelvik;

namespace {

constexpr const char* NomOuverture = "recueil.txt";

std::string NomSource(int niveau) {
    char nom[32];
    std::snprintf(nom, sizeof nom, "niveau%02d.txt", niveau);
    return nom;
}

// A level source is a few kilobytes; anything longer is no source.
constexpr std::size_t TailleMaxSource = 1024 * 1024;

constexpr const char* TexteUsage = "usage : zelvik-niveaux-compiler SOURCES SORTIE\n";

// The source's text, or nothing once its reason has been printed.
std::optional<std::string> Lire(const fs::path& source) {
    auto texte = niveaux::LireFichierBorne(source, TailleMaxSource);
    if (!niveaux::EstLu(texte)) {
        std::fprintf(stderr, "%s : %s\n", source.c_str(), std::get<1>(texte).c_str());
        return std::nullopt;
    }
    return std::move(std::get<0>(texte));
}

// The line (1-based) of a level source of a pack that opens a level of its own, or 0: the
// sources are assembled under their own « niveau N » lines, and such a line would shift every
// level after it.
int LigneNiveau(const std::string& texte) {
    int ligne = 1;
    for (std::size_t debut = 0; debut < texte.size(); ++ligne) {
        const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
        std::size_t mot = texte.find_first_not_of(" \t", debut);
        if (mot < fin && texte.compare(mot, 6, "niveau") == 0 &&
            (mot + 6 == fin || texte[mot + 6] == ' ' || texte[mot + 6] == '\t' ||
             texte[mot + 6] == '\r')) {
            return ligne;
        }
        debut = fin + 1;
    }
    return 0;
}

int NbLignes(const std::string& texte) {
    int n = 0;
    for (char c : texte) {
        n += c == '\n' ? 1 : 0;
    }
    return n;
}

void FinirLigne(std::string& texte) {
    if (!texte.empty() && texte.back() != '\n') {
        texte += '\n';
    }
}

// The pack the sources make, each level under its « niveau N » line, and where each level's
// lines start in it, to name a faulty line by its own file.
struct TAssemblage {
    std::string Texte;
    std::array<int, NbNiveaux + 1> Debuts{}; // 1-based line of « niveau N »
};

TAssemblage Assembler(std::string ouverture, const std::array<std::string, NbNiveaux + 1>& textes) {
    TAssemblage a;
    FinirLigne(ouverture);
    a.Texte = std::move(ouverture);
    for (int i = 1; i <= NbNiveaux; ++i) {
        a.Debuts[i] = NbLignes(a.Texte) + 1;
        a.Texte += "niveau " + std::to_string(i) + "\n" + textes[i];
        FinirLigne(a.Texte);
    }
    return a;
}

// "niveau05.txt:12" for a line of the assembled pack.
std::string OuDansLesSources(const TAssemblage& a, const fs::path& dossier, int ligne) {
    if (ligne < a.Debuts[1]) {
        return (dossier / NomOuverture).string() + (ligne > 0 ? ":" + std::to_string(ligne) : "");
    }
    int i = NbNiveaux;
    while (a.Debuts[i] > ligne) {
        --i;
    }
    return (dossier / NomSource(i)).string() + ":" + std::to_string(ligne - a.Debuts[i]);
}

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
    const fs::path dossier = argv[1];
    std::error_code erreurDossier;
    if (!fs::is_directory(dossier, erreurDossier)) {
        std::fprintf(stderr, "%s : ce n'est pas un dossier de sources.\n", argv[1]);
        return 1;
    }
    std::array<std::string, NbNiveaux + 1> textes;
    bool bon = true;
    for (int i = 1; i <= NbNiveaux; ++i) {
        const fs::path source = dossier / NomSource(i);
        const auto texte = Lire(source);
        if (!texte) {
            bon = false;
            continue;
        }
        textes[static_cast<std::size_t>(i)] = *texte;
    }
    if (!bon) {
        return 1;
    }

    niveaux::TRecueil recueil;
    std::array<bool, NbNiveaux + 1> lus{};
    // Without an opening the sources are plain levels; an opening that cannot be read is an error.
    std::error_code erreurOuverture;
    const bool avecOuverture = fs::symlink_status(dossier / NomOuverture, erreurOuverture).type() !=
                               fs::file_type::not_found;
    std::optional<std::string> ouverture;
    if (avecOuverture && !(ouverture = Lire(dossier / NomOuverture))) {
        return 1;
    }
    if (ouverture) {
        for (int i = 1; i <= NbNiveaux; ++i) {
            if (const int ligne = LigneNiveau(textes[static_cast<std::size_t>(i)])) {
                std::fprintf(stderr,
                             "%s:%d : « niveau » ouvre un niveau : une source n'en a qu'un\n",
                             (dossier / NomSource(i)).c_str(), ligne);
                bon = false;
            }
        }
        if (!bon) {
            return 1;
        }
        const TAssemblage a = Assembler(*ouverture, textes);
        const niveaux::TRecueilLu lu = niveaux::LireRecueil(a.Texte);
        if (lu.Erreur) {
            std::fprintf(stderr, "%s : %s\n",
                         OuDansLesSources(a, dossier, lu.Erreur->Ligne).c_str(),
                         lu.Erreur->Texte.c_str());
            return 1;
        }
        for (int i = 1; i <= NbNiveaux; ++i) {
            if (const auto& erreur = lu.Illisibles[i]) {
                std::fprintf(stderr, "%s : %s\n",
                             OuDansLesSources(a, dossier, erreur->Ligne).c_str(),
                             erreur->Texte.c_str());
                bon = false;
            }
            lus[static_cast<std::size_t>(i)] = !lu.Illisibles[i];
        }
        recueil = lu.Recueil;
    } else {
        for (int i = 1; i <= NbNiveaux; ++i) {
            const auto lu = niveaux::LireSourceNiveau(textes[static_cast<std::size_t>(i)]);
            if (const auto* erreur = std::get_if<niveaux::TErreurSource>(&lu)) {
                std::fprintf(stderr, "%s:%d : %s\n", (dossier / NomSource(i)).c_str(),
                             erreur->Ligne, erreur->Texte.c_str());
                bon = false;
                continue;
            }
            recueil.Niveaux[i] = std::get<TNiveau>(lu);
            lus[static_cast<std::size_t>(i)] = true;
        }
        recueil.Textes.Nom = dossier.filename().string();
    }
    for (int i = 1; i <= NbNiveaux; ++i) {
        if (!lus[static_cast<std::size_t>(i)]) {
            continue;
        }
        for (const auto& probleme : niveaux::VerifierRegles(recueil.Niveaux[i], i)) {
            std::fprintf(stderr, "%s : %s\n", (dossier / NomSource(i)).c_str(), probleme.c_str());
            bon = false;
        }
    }
    if (!bon) {
        return 1;
    }
    // A build product, written over whole: no backup of the previous one is left beside it (the
    // data folder is installed as it is).
    const std::string octets = niveaux::EstCheminRecueil(argv[2])
                                   ? niveaux::EcrireRecueil(recueil)
                                   : niveaux::OctetsNiveaux(recueil.Niveaux);
    std::ofstream sortie(argv[2], std::ios::binary | std::ios::trunc);
    sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!sortie) {
        std::fprintf(stderr, "%s : écriture impossible\n", argv[2]);
        return 1;
    }
    return 0;
}
