// zelvik-niveaux-convertir [--nom T] [--auteur T] [--description T] [--licence T] ENTREE SORTIE
//     Turns a level file (Niveaux.Dat) into a pack (.zelvik) or a pack into a level file, each
//     file's form told by its name: a pack ends in .zelvik, a level file in .Dat. The records go
//     across unchanged, bytes the game does not use included; a level file has no texts, so a
//     pack made from one takes its name from the file unless the options give the texts.
#include "tools/niveaux/niveaux_ouverts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace zelvik;

namespace {

constexpr const char* Usage =
    "usage : zelvik-niveaux-convertir [--nom T] [--auteur T] [--description T] [--licence T] "
    "ENTREE SORTIE\n"
    "  ENTREE et SORTIE : un recueil (.zelvik) ou un fichier de niveaux (.Dat)\n";

using TChamp = std::string niveaux::TTextesRecueil::*;
constexpr std::pair<std::string_view, TChamp> Options[] = {
    {"--nom", &niveaux::TTextesRecueil::Nom},
    {"--auteur", &niveaux::TTextesRecueil::Auteur},
    {"--description", &niveaux::TTextesRecueil::Description},
    {"--licence", &niveaux::TTextesRecueil::Licence},
};

bool EstFichierNiveaux(const fs::path& chemin) {
    std::string extension = chemin.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".dat";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<TChamp, std::string_view>> donnes;
    std::vector<std::string_view> fichiers;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        const auto option = std::find_if(std::begin(Options), std::end(Options),
                                         [&](const auto& o) { return o.first == argument; });
        if (option == std::end(Options)) {
            fichiers.push_back(argument);
            continue;
        }
        if (k + 1 >= argc) {
            std::fprintf(stderr, "%s attend un texte\n%s", argv[k], Usage);
            return 2;
        }
        donnes.emplace_back(option->second, argv[++k]);
    }
    if (fichiers.size() != 2) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const fs::path entree(fichiers[0]);
    const fs::path sortie(fichiers[1]);
    if (!niveaux::EstCheminRecueil(sortie) && !EstFichierNiveaux(sortie)) {
        std::fprintf(stderr, "%s : le nom de la sortie finit par .zelvik ou .Dat\n",
                     sortie.c_str());
        return 2;
    }
    const niveaux::TNiveauxOuverts ouverts = niveaux::OuvrirNiveaux(entree);
    if (ouverts.Fichier.ErreurLecture) {
        std::fprintf(stderr, "%s : %s\n", entree.c_str(), ouverts.Fichier.ErreurLecture->c_str());
        return 1;
    }
    // A level of a pack that could not be read has no record to write.
    bool illisible = false;
    for (int i = 1; i <= NbNiveaux; ++i) {
        illisible = illisible || ouverts.Illisibles[i];
    }
    for (const auto& texte : ouverts.Fichier.Endommages) {
        std::fprintf(stderr, "%s : %s%s\n", entree.c_str(),
                     illisible ? "" : "attention : ", texte.c_str());
    }
    if (illisible) {
        return 1;
    }
    niveaux::TRecueil recueil = niveaux::RecueilOuvert(ouverts);
    if (recueil.Textes.Nom.empty()) {
        recueil.Textes.Nom = entree.stem().string();
    }
    for (const auto& [champ, texte] : donnes) {
        recueil.Textes.*champ = texte;
    }
    if (const auto erreur = niveaux::EnregistrerNiveaux(sortie, recueil)) {
        std::fprintf(stderr, "%s\n", erreur->c_str());
        return 1;
    }
    return 0;
}
