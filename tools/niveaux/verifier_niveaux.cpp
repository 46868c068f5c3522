// zelvik-niveaux-verifier [--carte] FICHIER [N...]
//     Checks every level of a level file or a pack (or the levels named): the rules the game relies
//     on, then a search for a way to complete it alone. Prints one line per level with the search's
//     result and time; fails if any level is broken or was not solved. With --carte, also
//     prints each level with the cells the player reaches alone without fire marked '*'.
#include "tools/niveaux/arguments_niveaux.h"
#include "tools/niveaux/niveaux_ouverts.h"
#include "tools/niveaux/solveur.h"
#include "tools/niveaux/verification.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

using namespace zelvik;

// The exit status is 0 when every level checked is solved or help was asked for, 1 for an
// unreadable file or a failed level, and 2 for bad arguments.
int main(int argc, char** argv) {
    const auto lu = niveaux::AnalyserArgumentsVerifier({argv + 1, argv + argc});
    if (const auto* refus = std::get_if<std::string>(&lu)) {
        // A string_view need not end with a zero byte, so its length is passed to fprintf as the
        // precision.
        std::fprintf(stderr, "zelvik-niveaux-verifier : %s\n%.*s", refus->c_str(),
                     static_cast<int>(niveaux::UsageVerifier().size()),
                     niveaux::UsageVerifier().data());
        return 2;
    }
    const auto& arguments = std::get<niveaux::TArgumentsVerifier>(lu);
    if (arguments.Aide) {
        std::fwrite(niveaux::UsageVerifier().data(), 1, niveaux::UsageVerifier().size(), stdout);
        return 0;
    }
    // Line buffering shows each result as soon as its level is done, even when the output goes to
    // a pipe or a file, where a long search would otherwise hide the progress.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool carte = arguments.Carte;
    const niveaux::TNiveauxOuverts ouverts = niveaux::OuvrirNiveaux(arguments.Fichier);
    if (const auto& erreur = ouverts.Fichier.ErreurLecture) {
        std::fprintf(stderr, "%s : %s\n", arguments.Fichier.c_str(), erreur->c_str());
        return 1;
    }
    const TNiveaux& niveaux = ouverts.Fichier.Niveaux;
    std::vector<int> numeros = arguments.Numeros;
    // No number given means the whole set, from 1 to NbNiveaux.
    if (numeros.empty()) {
        for (int i = 1; i <= NbNiveaux; ++i) {
            numeros.push_back(i);
        }
    }
    std::vector<int> echecs;
    const auto debut = std::chrono::steady_clock::now();
    for (const int i : numeros) {
        // An unreadable level counts as a failure but does not stop the others; it has no content
        // to check, so the rules and the search are skipped.
        if (const auto& illisible = ouverts.Illisibles[i]) {
            std::printf("niveau %2d : illisible, %s\n", i,
                        niveaux::TexteErreurRecueil(*illisible).c_str());
            echecs.push_back(i);
            continue;
        }
        // Printed before the rules are checked, so a level that breaks them still shows its map.
        if (carte) {
            std::printf("niveau %d, cases atteintes sans feu :\n", i);
            for (const auto& ligne : niveaux::CarteAtteignable(niveaux[i])) {
                std::printf("%s\n", ligne.c_str());
            }
        }
        const auto problemes = niveaux::VerifierRegles(niveaux[i], i);
        for (const auto& probleme : problemes) {
            std::printf("niveau %2d : %s\n", i, probleme.c_str());
        }
        // The search is only run on a level that follows the rules; the problems of this one have
        // all been printed by now.
        if (!problemes.empty()) {
            echecs.push_back(i);
            continue;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const auto recherche = niveaux::Rechercher(niveaux[i]);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        // Tested before the absence of a solution: here the search gives a reason, whereas the
        // next case knows only that nothing was found.
        if (recherche.Issue == niveaux::TIssueRecherche::Impossible) {
            std::printf("niveau %2d : IMPOSSIBLE, %s (%.0f ms)\n", i, recherche.Raison.c_str(), ms);
            echecs.push_back(i);
            continue;
        }
        // Without a solution, `Complete` tells whether all positions were tried or the limit
        // stopped the search; with one, it means that the solution is the shortest.
        if (!recherche.Solution) {
            std::printf("niveau %2d : AUCUNE SOLUTION TROUVÉE (%.0f ms), %zu positions%s\n", i, ms,
                        recherche.Explores,
                        recherche.Complete ? ", toutes essayées" : ", limite atteinte");
            echecs.push_back(i);
            continue;
        }
        const auto& solution = recherche.Solution;
        std::printf("niveau %2d : résolu en %zu tours, %d feux, %d cadeaux (%.0f ms), %zu "
                    "positions%s\n",
                    i, solution->Actions.size(), solution->Feux, niveaux[i].NbCadeaux, ms,
                    recherche.Explores, recherche.Complete ? ", le plus court" : "");
    }
    const double total =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::printf("%zu niveaux vérifiés en %.1f s", numeros.size(), total);
    if (echecs.empty()) {
        std::printf(", tous jouables\n");
        return 0;
    }
    std::printf(", en échec :");
    for (const int i : echecs) {
        std::printf(" %d", i);
    }
    std::printf("\n");
    return 1;
}
