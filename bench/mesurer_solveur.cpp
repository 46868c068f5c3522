// mesurer_solveur [FICHIER] [--feux K] [--etats N] [N...]
//     The solver on each level of a level file (the shipped one by default): the ticks and the
//     fires of the way found, the time, the positions kept, and whether the search went through
//     to the end. One line per level, then the whole run's time and the peak memory.
#include "tools/niveaux/fichier_niveaux.h"
#include "tools/niveaux/solveur.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace zelvik;

namespace {

const char* Issue(const niveaux::TRecherche& r) {
    switch (r.Issue) {
    case niveaux::TIssueRecherche::Trouvee:
        return r.Complete ? "le plus court" : "trouvé";
    case niveaux::TIssueRecherche::Impossible:
        return "impossible";
    case niveaux::TIssueRecherche::Annulee:
        return "annulé";
    case niveaux::TIssueRecherche::Introuvable:
        break;
    }
    return r.Complete ? "aucun, tout essayé" : "aucun, limite atteinte";
}

} // namespace

int main(int argc, char** argv) {
    std::string fichier = ZELVIK_SOURCE "/zelvdata/Niveaux.Dat";
    niveaux::TLimitesRecherche limites;
    std::vector<int> numeros;
    for (int k = 1; k < argc; ++k) {
        const std::string_view a = argv[k];
        if (a == "--feux" && k + 1 < argc) {
            limites.FeuxSimultanes = std::stoi(argv[++k]);
        } else if (a == "--etats" && k + 1 < argc) {
            limites.EtatsEnTout = std::stoul(argv[++k]);
        } else if (!a.empty() && a[0] >= '0' && a[0] <= '9') {
            numeros.push_back(std::stoi(std::string(a)));
        } else {
            fichier = a;
        }
    }
    const auto ouvert = niveaux::OuvrirFichierNiveaux(fichier);
    if (ouvert.ErreurLecture) {
        std::fprintf(stderr, "%s : %s\n", fichier.c_str(), ouvert.ErreurLecture->c_str());
        return 1;
    }
    if (numeros.empty()) {
        for (int n = 1; n <= NbNiveaux; ++n) {
            numeros.push_back(n);
        }
    }
    std::printf("| niveau | tours | feux | temps (ms) | positions | issue |\n");
    std::printf("|---:|---:|---:|---:|---:|---|\n");
    const auto debut = std::chrono::steady_clock::now();
    for (const int n : numeros) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto r = niveaux::Rechercher(ouvert.Niveaux[n], limites);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        const std::string tours = r.Solution ? std::to_string(r.Solution->Actions.size()) : "–";
        const std::string feux = r.Solution ? std::to_string(r.Solution->Feux) : "–";
        std::printf("| %d | %s | %s | %.0f | %zu | %s |\n", n, tours.c_str(), feux.c_str(), ms,
                    r.Explores, Issue(r));
    }
    const double total =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\n%zu niveaux en %.2f s, mémoire au plus %.0f Mo\n", numeros.size(), total,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
}
