#include "tools/niveaux/lecture_bornee.h"

#include "jeu/niveaux.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvik::niveaux {

namespace {

using TLu = std::variant<std::string, std::string>;

TLu Erreur(std::string texte) {
    return TLu(std::in_place_index<1>, std::move(texte));
}

TLu ErreurSpeciale(mode_t mode) {
    return Erreur(TexteFichierNonOrdinaire(mode));
}

} // namespace

TLu LireFichierBorne(const std::filesystem::path& chemin, std::size_t maximum) {
    // Looked at before opening: opening a device may act on it, opening a FIFO may wait for a
    // writer.
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) != 0) {
        return Erreur(TexteErreurES(errno));
    }
    if (!S_ISREG(etat.st_mode)) {
        return ErreurSpeciale(etat.st_mode);
    }
    // The path may have changed between the two steps: the open descriptor is what is read, so
    // it is checked again, and O_NONBLOCK keeps a FIFO put there meanwhile from blocking.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return Erreur(TexteErreurES(errno));
    }
    TLu resultat = Erreur(TexteErreurES(EIO));
    if (::fstat(fd, &etat) != 0) {
        resultat = Erreur(TexteErreurES(errno));
    } else if (!S_ISREG(etat.st_mode)) {
        resultat = ErreurSpeciale(etat.st_mode);
    } else {
        // One byte past the maximum tells a file that is too long from one that fits exactly.
        const std::size_t limite = maximum == SIZE_MAX ? maximum : maximum + 1;
        std::string contenu;
        const auto annonce = static_cast<std::size_t>(etat.st_size > 0 ? etat.st_size : 0);
        contenu.resize(std::min(limite, annonce + 1));
        std::size_t lus = 0;
        int erreur = 0;
        for (;;) {
            if (lus == contenu.size()) {
                if (contenu.size() >= limite) {
                    break;
                }
                // A file growing while it is read: more room, by halves, up to the limit.
                contenu.resize(std::min(limite, contenu.size() + contenu.size() / 2 + 4096));
            }
            const ssize_t r = ::read(fd, contenu.data() + lus, contenu.size() - lus);
            if (r < 0) {
                if (errno == EINTR) {
                    continue;
                }
                erreur = errno;
                break;
            }
            if (r == 0) {
                break;
            }
            lus += static_cast<std::size_t>(r);
        }
        if (erreur != 0) {
            resultat = Erreur(TexteErreurES(erreur));
        } else if (lus > maximum) {
            resultat =
                Erreur("Fichier trop long : plus de " + std::to_string(maximum) + " octets.");
        } else {
            contenu.resize(lus);
            resultat = TLu(std::in_place_index<0>, std::move(contenu));
        }
    }
    ::close(fd);
    return resultat;
}

} // namespace zelvik::niveaux
