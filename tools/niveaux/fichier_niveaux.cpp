#include "tools/niveaux/fichier_niveaux.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvik::niveaux {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t TailleFichier = TailleNiveau * NbNiveaux;

// Writes all n bytes, retrying short writes; false with errno set on failure.
bool EcrireTout(int fd, const char* octets, std::size_t n) {
    while (n > 0) {
        const ssize_t ecrits = ::write(fd, octets, n);
        if (ecrits < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        octets += ecrits;
        n -= static_cast<std::size_t>(ecrits);
    }
    return true;
}

TFichierOuvert LireDescripteur(int fd) {
    TFichierOuvert ouvert;
    ouvert.ErreurLecture = LireNiveauxFd(fd, ouvert.Niveaux);
    struct stat etat {};
    if (!ouvert.ErreurLecture) {
        ouvert.NiveauxLus = NbNiveaux;
    } else if (::fstat(fd, &etat) == 0 && etat.st_size > 0) {
        ouvert.NiveauxLus = static_cast<int>(std::min<std::size_t>(
            NbNiveaux, static_cast<std::size_t>(etat.st_size) / TailleNiveau));
    }
    for (int i = 1; i <= ouvert.NiveauxLus; ++i) {
        if (auto erreur = zelvik::VerifierNiveau(ouvert.Niveaux[i], i)) {
            ouvert.Endommages.push_back(std::move(*erreur));
        }
    }
    return ouvert;
}

std::string Guillemets(const fs::path& chemin) {
    return "« " + chemin.string() + " »";
}

// Why a step of the saving failed, as the player reads it.
std::string Raison(int numeroErreur) {
    switch (numeroErreur) {
    case EACCES:
    case EPERM:
        return "accès refusé";
    case EROFS:
        return "le disque est en lecture seule";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "le disque est plein";
    case ENOENT:
        return "le dossier n'existe pas";
    case ENOTDIR:
        return "le chemin passe par un fichier qui n'est pas un dossier";
    case EISDIR:
        return "un dossier porte ce nom";
    case EIO:
        return "erreur d'entrée-sortie du disque";
    default:
        return "erreur système " + std::to_string(numeroErreur);
    }
}

// The steps of one saving; whatever is left of them is undone when it ends.
class TEnregistrement {
  public:
    TEnregistrement(const fs::path& fichier, std::string octets)
        : fichier_(fichier), octets_(std::move(octets)) {
        dossier_ = fichier_.parent_path().empty() ? fs::path(".") : fichier_.parent_path();
    }
    ~TEnregistrement() {
        for (const auto& temporaire : temporaires_) {
            ::unlink(temporaire.c_str());
        }
    }
    TEnregistrement(const TEnregistrement&) = delete;
    TEnregistrement& operator=(const TEnregistrement&) = delete;

    std::optional<std::string> Executer() {
        struct stat ancien {};
        const bool existe = ::stat(fichier_.c_str(), &ancien) == 0;
        if (existe && S_ISDIR(ancien.st_mode)) {
            return Echec(EISDIR);
        }
        const auto nouveau = Ecrire(octets_, existe ? ancien.st_mode & 07777 : 0666);
        if (!nouveau) {
            return Echec(errno);
        }
        if (existe && !GarderAncien()) {
            return Echec(errno, " (copie de sauvegarde " + Guillemets(Bak()) + ")");
        }
        if (::rename(nouveau->c_str(), fichier_.c_str()) != 0) {
            return Echec(errno);
        }
        temporaires_.clear();
        // From here the new file is in place; only its name may not have reached the disk yet.
        if (!SynchroniserDossier()) {
            return Echec(errno, " (dossier non synchronisé ; le fichier est peut-être enregistré)");
        }
        return std::nullopt;
    }

  private:
    fs::path Bak() const { return fs::path(fichier_.string() + ".bak"); }

    std::optional<std::string> Echec(int numeroErreur, const std::string& precision = {}) const {
        return "Impossible d'enregistrer " + Guillemets(fichier_) + " : " + Raison(numeroErreur) +
               precision + ".";
    }

    // A name in the folder that nobody uses, for a file of ours until it takes its real name.
    fs::path NomTemporaire() const {
        static thread_local std::mt19937_64 alea{std::random_device{}()};
        return dossier_ / ("." + fichier_.filename().string() + "." +
                           std::to_string(alea() % 1'000'000'000) + ".tmp");
    }

    // Runs `creer` on fresh names until one is free; true once it made the file.
    template <typename F>
    bool CreerSousNomLibre(F creer, fs::path& nom) {
        for (int essai = 0; essai < 100; ++essai) {
            nom = NomTemporaire();
            if (creer(nom)) {
                temporaires_.push_back(nom);
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    // The bytes in a new file, on the disk, closed.
    std::optional<fs::path> Ecrire(const std::string& octets, mode_t mode) {
        int fd = -1;
        fs::path nom;
        const auto ouvrir = [&](const fs::path& n) {
            fd = ::open(n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            return fd >= 0;
        };
        if (!CreerSousNomLibre(ouvrir, nom)) {
            return std::nullopt;
        }
        // The umask may have taken rights that the previous file had.
        const bool ecrit = ::fchmod(fd, mode) == 0 &&
                           EcrireTout(fd, octets.data(), octets.size()) && ::fsync(fd) == 0;
        const int erreur = errno;
        if (::close(fd) != 0 && ecrit) {
            return std::nullopt;
        }
        if (!ecrit) {
            errno = erreur;
            return std::nullopt;
        }
        return nom;
    }

    // `<name>.bak` becomes the previous file, replaced in one step: a second name for it where
    // the folder allows, a copy otherwise.
    bool GarderAncien() {
        fs::path nom;
        const auto lier = [&](const fs::path& n) {
            return ::link(fichier_.c_str(), n.c_str()) == 0;
        };
        if (!CreerSousNomLibre(lier, nom)) {
            std::string ancien;
            struct stat etat {};
            if (!Lire(fichier_, ancien) || ::stat(fichier_.c_str(), &etat) != 0) {
                return false;
            }
            auto copie = Ecrire(ancien, etat.st_mode & 07777);
            if (!copie) {
                return false;
            }
            nom = *copie;
        }
        return ::rename(nom.c_str(), Bak().c_str()) == 0;
    }

    static bool Lire(const fs::path& chemin, std::string& octets) {
        const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        char tampon[8192];
        ssize_t n = 0;
        while ((n = ::read(fd, tampon, sizeof tampon)) != 0) {
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                const int erreur = errno;
                ::close(fd);
                errno = erreur;
                return false;
            }
            octets.append(tampon, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return true;
    }

    bool SynchroniserDossier() const {
        const int fd = ::open(dossier_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        // Some file systems cannot flush a folder; the rename is then as safe as they make it.
        const bool bon = ::fsync(fd) == 0 || errno == EINVAL;
        const int erreur = errno;
        ::close(fd);
        errno = erreur;
        return bon;
    }

    fs::path fichier_;
    fs::path dossier_;
    std::string octets_;
    std::vector<fs::path> temporaires_;
};

} // namespace

std::string OctetsNiveaux(const TNiveaux& niveaux) {
    std::string octets(TailleFichier, '\0');
    for (int i = 1; i <= NbNiveaux; ++i) {
        std::memcpy(octets.data() + TailleNiveau * static_cast<std::size_t>(i - 1), &niveaux[i],
                    TailleNiveau);
    }
    return octets;
}

TFichierOuvert OuvrirFichierNiveaux(const fs::path& fichier) {
    const int fd = ::open(fichier.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        TFichierOuvert ouvert;
        ouvert.ErreurLecture = TexteErreurES(errno);
        return ouvert;
    }
    TFichierOuvert ouvert = LireDescripteur(fd);
    ::close(fd);
    return ouvert;
}

TFichierOuvert LireOctetsNiveaux(std::span<const std::byte> octets) {
    const int fd = ::memfd_create("niveaux", MFD_CLOEXEC);
    if (fd < 0 || !EcrireTout(fd, reinterpret_cast<const char*>(octets.data()), octets.size())) {
        TFichierOuvert ouvert;
        ouvert.ErreurLecture = TexteErreurES(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return ouvert;
    }
    TFichierOuvert ouvert = LireDescripteur(fd);
    ::close(fd);
    return ouvert;
}

std::optional<std::string> EnregistrerFichierNiveaux(const fs::path& fichier,
                                                     const TNiveaux& niveaux) {
    return EnregistrerOctets(fichier, OctetsNiveaux(niveaux));
}

std::optional<std::string> EnregistrerOctets(const fs::path& fichier, std::string octets) {
    return TEnregistrement(fichier, std::move(octets)).Executer();
}

TNiveau NiveauVide() {
    TNiveau niveau{};
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            niveau.Plan.Ecrire(x, y, EstVisible(x, y) ? tcVide : tcBeton);
        }
    }
    constexpr std::int8_t Bas = NbLignesVisibles - 1;
    niveau.DepartJoueur = {0, Bas};
    for (int i = 1; i <= MaxEnnemis; ++i) {
        niveau.DepartEnnemis[i] = {static_cast<std::int8_t>(NbColonnesVisibles - i), Bas};
    }
    niveau.NbCadeaux = 0;
    return niveau;
}

TNiveaux NiveauxVides() {
    TNiveaux niveaux{};
    for (int i = 1; i <= NbNiveaux; ++i) {
        niveaux[i] = NiveauVide();
    }
    return niveaux;
}

} // namespace zelvik::niveaux
