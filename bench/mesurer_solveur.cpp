// mesurer_solveur [FICHIER] [--feux K] [--etats N] [N...]
//     The solver on each level of a level file (the shipped one by default): the ticks and the
//     fires of the way found, the time, the positions kept, and whether the search went through
//     to the end. One line per level, then the whole run's time and the peak memory.
// mesurer_solveur --hasard N [--graine S]
//     The same on N random levels that pass the level checks (as the compiler's), drawn from
//     seed S: how quickly a level with no way, or an unknown one, gets its verdict.
// mesurer_solveur [FICHIER] --poche SORTIE
//     Writes the levels with every enemy walled in the ring's bottom right corner, for the
//     robot to play them as if alone (zelvik-robot SORTIE --level N --enemies 4).
#include "tools/niveaux/fichier_niveaux.h"
#include "tools/niveaux/niveaux_ouverts.h"
#include "tools/niveaux/solveur.h"
#include "tools/niveaux/verification.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <random>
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

// A random level: a wall ring, random cells mostly empty or floor, the player, a few gifts and
// one door on empty cells.
TNiveau NiveauAuHasard(std::mt19937& hasard) {
    TNiveau niveau{};
    niveau.Plan.Octets.fill(tcMur);
    constexpr std::array<TTypeCase, 10> Cases = {tcVide,  tcVide,    tcVide,  tcVide,   tcMur,
                                                 tcBeton, tcEchelle, tcCorde, tcEscaGD, tcEscaDG};
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y < NbLignesVisibles; ++y) {
            niveau.Plan.Ecrire(x, y, Cases[hasard() % Cases.size()]);
        }
    }
    const auto caseVide = [&] {
        while (true) {
            const auto x = static_cast<std::int8_t>(hasard() % NbColonnesVisibles);
            const auto y = static_cast<std::int8_t>(hasard() % NbLignesVisibles);
            if (niveau.Plan(x, y) == tcVide) {
                return TPosition{x, y};
            }
        }
    };
    niveau.DepartJoueur = caseVide();
    for (int i = 1; i <= MaxEnnemis; ++i) {
        niveau.DepartEnnemis[i] = caseVide();
    }
    niveau.NbCadeaux = static_cast<std::uint8_t>(1 + hasard() % 8);
    for (int j = 1; j <= niveau.NbCadeaux; ++j) {
        niveau.Cadeaux[j] = caseVide();
    }
    const TPosition porte = caseVide();
    niveau.Plan.Ecrire(porte.X, porte.Y, tcPorteFer);
    return niveau;
}

} // namespace

int main(int argc, char** argv) {
    std::string fichier = ZELVIK_SOURCE "/zelvdata/Niveaux.Dat";
    niveaux::TLimitesRecherche limites;
    std::vector<int> numeros;
    int auHasard = 0;
    unsigned graine = 1;
    std::string poche;
    for (int k = 1; k < argc; ++k) {
        const std::string_view a = argv[k];
        if (a == "--hasard" && k + 1 < argc) {
            auHasard = std::stoi(argv[++k]);
        } else if (a == "--graine" && k + 1 < argc) {
            graine = static_cast<unsigned>(std::stoul(argv[++k]));
        } else if (a == "--poche" && k + 1 < argc) {
            poche = argv[++k];
        } else if (a == "--feux" && k + 1 < argc) {
            limites.FeuxSimultanes = std::stoi(argv[++k]);
        } else if (a == "--etats" && k + 1 < argc) {
            limites.EtatsEnTout = std::stoul(argv[++k]);
        } else if (!a.empty() && a[0] >= '0' && a[0] <= '9') {
            numeros.push_back(std::stoi(std::string(a)));
        } else {
            fichier = a;
        }
    }
    std::vector<TNiveau> niveaux;
    std::mt19937 hasard(graine);
    for (int essais = 0; static_cast<int>(niveaux.size()) < auHasard; ++essais) {
        const TNiveau niveau = NiveauAuHasard(hasard);
        if (niveaux::VerifierRegles(niveau).empty()) {
            niveaux.push_back(niveau);
        }
    }
    auto ouvert = niveaux::OuvrirNiveaux(fichier).Fichier;
    if (auHasard == 0 && ouvert.ErreurLecture) {
        std::fprintf(stderr, "%s : %s\n", fichier.c_str(), ouvert.ErreurLecture->c_str());
        return 1;
    }
    if (!poche.empty()) {
        for (int n = 1; n <= NbNiveaux; ++n) {
            TNiveau& niveau = ouvert.Niveaux[n];
            niveau.Plan.Ecrire(ColonneMax - 1, LigneMax, tcBeton);
            niveau.Plan.Ecrire(ColonneMax, LigneMax - 1, tcBeton);
            for (int i = 1; i <= MaxEnnemis; ++i) {
                niveau.DepartEnnemis[i] = {ColonneMax, LigneMax};
            }
        }
        const auto erreur = niveaux::EnregistrerFichierNiveaux(poche, ouvert.Niveaux);
        if (erreur) {
            std::fprintf(stderr, "%s : %s\n", poche.c_str(), erreur->c_str());
            return 1;
        }
        return 0;
    }
    if (auHasard == 0) {
        for (int n = 1; n <= NbNiveaux; ++n) {
            niveaux.push_back(ouvert.Niveaux[n]);
        }
    }
    if (numeros.empty()) {
        for (int n = 1; n <= static_cast<int>(niveaux.size()); ++n) {
            numeros.push_back(n);
        }
    }
    std::printf("| niveau | tours | feux | temps (ms) | positions | issue |\n");
    std::printf("|---:|---:|---:|---:|---:|---|\n");
    const auto debut = std::chrono::steady_clock::now();
    for (const int n : numeros) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto r = niveaux::Rechercher(niveaux[static_cast<std::size_t>(n - 1)], limites);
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
