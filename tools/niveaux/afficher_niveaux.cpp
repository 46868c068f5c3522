// zelvik-niveaux-afficher FICHIER [N]
//     Prints the levels of a level file or a pack (or level N alone) in the text form of the level
//     sources, so that a file can be read, compared or turned back into sources.
#include "tools/niveaux/arguments_niveaux.h"
#include "tools/niveaux/niveaux_ouverts.h"
#include "tools/niveaux/source_niveau.h"

#include <cstdio>
#include <string>
#include <variant>

using namespace zelvik;

int main(int argc, char** argv) {
    const auto lu = niveaux::AnalyserArgumentsAfficher({argv + 1, argv + argc});
    if (const auto* refus = std::get_if<std::string>(&lu)) {
        std::fprintf(stderr, "zelvik-niveaux-afficher : %s\n%.*s", refus->c_str(),
                     static_cast<int>(niveaux::UsageAfficher().size()),
                     niveaux::UsageAfficher().data());
        return 2;
    }
    const auto& arguments = std::get<niveaux::TArgumentsAfficher>(lu);
    if (arguments.Aide) {
        std::fwrite(niveaux::UsageAfficher().data(), 1, niveaux::UsageAfficher().size(), stdout);
        return 0;
    }
    const int seul = arguments.Seul;
    const niveaux::TNiveauxOuverts ouverts = niveaux::OuvrirNiveaux(arguments.Fichier);
    if (const auto& erreur = ouverts.Fichier.ErreurLecture) {
        std::fprintf(stderr, "%s : %s\n", arguments.Fichier.c_str(), erreur->c_str());
        return 1;
    }
    const TNiveaux& niveaux = ouverts.Fichier.Niveaux;
    int code = 0;
    for (int i = 1; i <= NbNiveaux; ++i) {
        if (seul != 0 && i != seul) {
            continue;
        }
        if (const auto& illisible = ouverts.Illisibles[i]) {
            std::fprintf(stderr, "%s : niveau %d illisible, %s\n", arguments.Fichier.c_str(), i,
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
