#include "tools/niveaux/lecture_bornee.h"

#include "jeu/niveaux.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvik::niveaux {

std::variant<std::string, std::string> LireFichierBorne(const std::filesystem::path& chemin,
                                                        std::size_t maximum) {
    using TLu = std::variant<std::string, std::string>;
    const auto erreur = [](std::string texte) { return TLu(std::in_place_index<1>, texte); };
    // Never waits on a FIFO's writer: a regular file ignores the flag.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return erreur(errno == ELOOP ? "Lien symbolique en boucle." : TexteErreurES(errno));
    }
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        ::close(fd);
        return erreur(S_ISDIR(etat.st_mode) ? "C'est un dossier, pas un fichier."
                                            : "Ce n'est pas un fichier ordinaire.");
    }
    std::string contenu;
    char tampon[65536];
    while (contenu.size() <= maximum) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int numero = errno;
            ::close(fd);
            return erreur(TexteErreurES(numero));
        }
        if (n == 0) {
            break;
        }
        contenu.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (contenu.size() > maximum) {
        return erreur("Fichier de plus de " + std::to_string(maximum) + " octets.");
    }
    return TLu(std::in_place_index<0>, std::move(contenu));
}

} // namespace zelvik::niveaux
