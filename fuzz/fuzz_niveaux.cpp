// Any bytes as a level file: the reading and the check must never read or write past the tables,
// and a level that passes the check must hold only values the rules can index with.
#include "jeu/niveaux.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

using namespace zelvik;

namespace {

bool DansLaGrille(TPosition p) {
    return EstStockee(p.X, p.Y);
}

// What the rules index with: the gifts used, the cell kinds, the starts of the enemies used.
void VerifierIndexable(const TNiveau& n, int nbEnnemis) {
    if (n.NbCadeaux > MaxCadeaux || !DansLaGrille(n.DepartJoueur)) {
        std::abort();
    }
    for (int e = 1; e <= nbEnnemis; ++e) {
        if (!DansLaGrille(n.DepartEnnemis[e])) {
            std::abort();
        }
    }
    for (int j = 1; j <= n.NbCadeaux; ++j) {
        if (!DansLaGrille(n.Cadeaux[j])) {
            std::abort();
        }
    }
    for (auto kind : n.Plan.Octets) {
        if (kind >= NbTypesCase) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = ::memfd_create("niveaux", 0);
    if (fd < 0) {
        return 0;
    }
    if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        return 0;
    }
    static TNiveaux niveaux;
    niveaux = TNiveaux{};
    const auto erreur = LireNiveauxFd(fd, niveaux);
    ::close(fd);
    if (erreur && erreur->empty()) {
        std::abort();
    }
    const bool complet = size >= NbNiveaux * TailleNiveau;
    if (complet == static_cast<bool>(erreur)) {
        std::abort(); // a full file reads, a short one reports
    }
    for (int i = 1; i <= NbNiveaux; ++i) {
        for (int nbEnnemis = 1; nbEnnemis <= MaxEnnemis; ++nbEnnemis) {
            if (!VerifierNiveau(niveaux[i], i, nbEnnemis)) {
                VerifierIndexable(niveaux[i], nbEnnemis);
            }
        }
    }
    return 0;
}
