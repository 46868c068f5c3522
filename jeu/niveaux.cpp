#include "jeu/niveaux.h"

#include "jeu/chemins.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvik {

namespace {

// Errors as the level reading names them, in the numbering of the file layer it was built on.
constexpr int ErreurFinDeFichier = 100;

// A FIFO, a device or a folder in place of the level file: it would block the start-up, deliver
// endless bytes or nothing, and is no file of records.
constexpr std::string_view TexteFichierSpecial =
    "Le fichier des niveaux n'est pas un fichier ordinaire.";

std::optional<std::string> Echec(int numeroErreur) {
    return TexteErreurES(numeroErreur);
}

// Reads up to n bytes at the current position, retrying short reads; returns the count or -1.
ssize_t LireTout(int fd, std::byte* destination, std::size_t n) {
    std::size_t lus = 0;
    while (lus < n) {
        const ssize_t r = ::read(fd, destination + lus, n - lus);
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (r == 0) {
            break;
        }
        lus += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(lus);
}

bool DansLaGrille(TPosition p) {
    return EstStockee(p.X, p.Y);
}

std::string Cellule(TPosition p) {
    return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
}

} // namespace

std::string TexteErreurES(int numeroErreur) {
    switch (numeroErreur) {
    case ENOENT:
    case ENOTDIR:
        return "Fichier introuvable.";
    case EACCES:
    case EPERM:
        return "Accès au fichier refusé.";
    case ErreurFinDeFichier:
        return "Lecture au-delà de la fin de fichier.";
    case ELOOP:
        return "Boucle de liens symboliques.";
    case EISDIR:
        return TexteFichierNonOrdinaire(S_IFDIR);
    default:
        return "Erreur E/S " + std::to_string(numeroErreur) + ".";
    }
}

std::string_view NatureFichier(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return "un dossier";
    case S_IFIFO:
        return "un tube nommé (FIFO)";
    case S_IFCHR:
    case S_IFBLK:
        return "un périphérique";
    case S_IFSOCK:
        return "une socket";
    case S_IFREG:
        return "un fichier ordinaire";
    default:
        return "un fichier spécial";
    }
}

std::string TexteFichierNonOrdinaire(unsigned mode) {
    return "Ce n'est pas un fichier ordinaire mais " + std::string(NatureFichier(mode)) + ".";
}

std::optional<std::string> LireNiveauxFd(int fd, TNiveaux& niveaux) {
    for (int i = 1; i <= NbNiveaux; ++i) {
        const off_t position = static_cast<off_t>(TailleNiveau) * (i - 1);
        const off_t atteinte = ::lseek(fd, position, SEEK_SET);
        if (atteinte < 0) {
            return Echec(errno);
        }
        // A position other than the one asked for is no failure of the call, so errno holds
        // nothing: the record cannot be read there.
        if (atteinte != position) {
            return Echec(ErreurFinDeFichier);
        }
        TNiveau lu{};
        const ssize_t n = LireTout(fd, reinterpret_cast<std::byte*>(&lu), TailleNiveau);
        if (n < 0) {
            return Echec(errno);
        }
        std::memcpy(&niveaux[i], &lu, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < TailleNiveau) {
            return Echec(ErreurFinDeFichier);
        }
    }
    return std::nullopt;
}

std::optional<std::string> LireNiveauxFichier(const std::filesystem::path& fichier,
                                              TNiveaux& niveaux) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes. Regular files
    // ignore the flag, so the reading below is unchanged.
    const int fd = ::open(fichier.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return Echec(errno);
    }
    struct stat etat {};
    std::optional<std::string> erreur;
    if (::fstat(fd, &etat) != 0) {
        erreur = Echec(errno);
    } else if (!S_ISREG(etat.st_mode)) {
        erreur = std::string(TexteFichierSpecial);
    } else {
        erreur = LireNiveauxFd(fd, niveaux);
    }
    if (::close(fd) != 0 && !erreur) {
        erreur = Echec(errno);
    }
    return erreur;
}

std::optional<std::string> VerifierNiveau(const TNiveau& niveau, int numero, int nbEnnemis) {
    const std::string entete = "Niveau " + std::to_string(numero) + " endommagé : ";
    if (niveau.NbCadeaux > MaxCadeaux) {
        return entete + "nombre de cadeaux " + std::to_string(niveau.NbCadeaux) + " au-delà de 20.";
    }
    for (int i = 0; i < NbCasesStockees; ++i) {
        const auto octet = static_cast<unsigned>(niveau.Plan.Octets[static_cast<std::size_t>(i)]);
        if (octet >= NbTypesCase) {
            return entete + "type de case " + std::to_string(octet) + " inconnu.";
        }
    }
    if (!DansLaGrille(niveau.DepartJoueur)) {
        return entete + "départ du joueur " + Cellule(niveau.DepartJoueur) + " hors de la grille.";
    }
    for (int i = 1; i <= std::min(nbEnnemis, MaxEnnemis); ++i) {
        if (!DansLaGrille(niveau.DepartEnnemis[i])) {
            return entete + "départ de l'adversaire " + std::to_string(i) + " " +
                   Cellule(niveau.DepartEnnemis[i]) + " hors de la grille.";
        }
    }
    for (int j = 1; j <= niveau.NbCadeaux; ++j) {
        if (!DansLaGrille(niveau.Cadeaux[j])) {
            return entete + "cadeau " + std::to_string(j) + " " + Cellule(niveau.Cadeaux[j]) +
                   " hors de la grille.";
        }
    }
    return std::nullopt;
}

TChargementNiveaux ChargerNiveaux(TNiveaux& niveaux, const std::filesystem::path& dossier) {
    return ChargerFichierNiveaux(ResoudreChemin(CheminNiveaux, dossier), niveaux);
}

TChargementNiveaux ChargerFichierNiveaux(const std::filesystem::path& fichier, TNiveaux& niveaux) {
    if (auto erreur = LireNiveauxFichier(fichier, niveaux)) {
        return {false, *erreur};
    }
    return {true, {}};
}

} // namespace zelvik
