// zelvik-niveaux-afficher FICHIER [N]
//     Prints the levels of a level file or a pack (or level N alone) in the text form of the level
//     sources, so that a file can be read, compared or turned back into sources.
#include "tools/niveaux/niveaux_ouverts.h"
#include "tools/niveaux/source_niveau.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zelvik;

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage : zelvik-niveaux-afficher FICHIER [N]\n");
        return 2;
    }
    const int seul = argc == 3 ? std::atoi(argv[2]) : 0;
    if (argc == 3 && (seul < 1 || seul > NbNiveaux)) {
        std::fprintf(stderr, "zelvik-niveaux-afficher : niveau de 1 à 18\n");
        return 2;
    }
    const niveaux::TNiveauxOuverts ouverts = niveaux::OuvrirNiveaux(argv[1]);
    if (const auto& erreur = ouverts.Fichier.ErreurLecture) {
        std::fprintf(stderr, "%s : %s\n", argv[1], erreur->c_str());
        return 1;
    }
    const TNiveaux& niveaux = ouverts.Fichier.Niveaux;
    int code = 0;
    for (int i = 1; i <= NbNiveaux; ++i) {
        if (seul != 0 && i != seul) {
            continue;
        }
        if (const auto& illisible = ouverts.Illisibles[i]) {
            std::fprintf(stderr, "%s : niveau %d illisible, %s\n", argv[1], i,
                         niveaux::TexteErreurRecueil(*illisible).c_str());
            code = 1;
            continue;
        }
        const std::string texte =
            niveaux::EcrireSourceNiveau(niveaux[i], "niveau " + std::to_string(i));
        std::fputs(texte.c_str(), stdout);
        if (seul == 0 && i < NbNiveaux) {
            std::fputs("\n", stdout);
        }
    }
    return code;
}
