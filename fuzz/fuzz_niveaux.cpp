// Any bytes as a level file: the reading and the check must never read or write past the tables,
// and a level that passes the check must hold only values the rules can index with.
#include "jeu/niveaux.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

using namespace zelvik;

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
        if (VerifierNiveau(niveaux[i], i)) {
            continue;
        }
        const TNiveau& n = niveaux[i];
        if (n.NbCadeaux < 1 || n.NbCadeaux > MaxCadeaux ||
            !EstVisible(n.DepartJoueur.X, n.DepartJoueur.Y)) {
            std::abort();
        }
        for (auto kind : n.Plan.Octets) {
            if (kind >= NbTypesCase) {
                std::abort();
            }
        }
    }
    return 0;
}
