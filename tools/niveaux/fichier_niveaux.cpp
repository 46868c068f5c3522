#include "tools/niveaux/fichier_niveaux.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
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
    if (::fstat(fd, &etat) == 0 && etat.st_size > 0) {
        ouvert.Taille = static_cast<std::uintmax_t>(etat.st_size);
    }
    ouvert.NiveauxLus =
        ouvert.ErreurLecture
            ? static_cast<int>(std::min<std::uintmax_t>(NbNiveaux, ouvert.Taille / TailleNiveau))
            : NbNiveaux;
    for (int i = 1; i <= ouvert.NiveauxLus; ++i) {
        if (auto erreur = zelvik::VerifierNiveau(ouvert.Niveaux[i], i)) {
            ouvert.Endommages.push_back(std::move(*erreur));
        }
    }
    return ouvert;
}

TFichierOuvert Refus(std::string raison) {
    TFichierOuvert ouvert;
    ouvert.ErreurLecture = std::move(raison);
    ouvert.Refuse = true;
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
        const auto nouveau =
            Ecrire(octets_, existe ? std::optional<mode_t>(ancien.st_mode & 07777) : std::nullopt);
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
        RetirerRestes();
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

    // Whether a name of the folder is one of the temporary names this file's savings use.
    bool EstTemporaire(const std::string& nom) const {
        const std::string debut = "." + fichier_.filename().string() + ".";
        const std::string fin = ".tmp";
        if (nom.size() <= debut.size() + fin.size() || !nom.starts_with(debut) ||
            !nom.ends_with(fin)) {
            return false;
        }
        const std::string_view numero =
            std::string_view(nom).substr(debut.size(), nom.size() - debut.size() - fin.size());
        return numero.size() <= 9 && std::all_of(numero.begin(), numero.end(),
                                                 [](char c) { return c >= '0' && c <= '9'; });
    }

    // The temporary files of this file that a saving killed half-way left behind. A saving under
    // way holds a lock on its own, so only those of a finished process go; only regular files of
    // ours are touched, never what a link points to.
    void RetirerRestes() const {
        std::error_code erreur;
        for (const auto& entree : fs::directory_iterator(dossier_, erreur)) {
            const std::string nom = entree.path().filename().string();
            if (!EstTemporaire(nom)) {
                continue;
            }
            const int fd =
                ::open(entree.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                continue;
            }
            struct stat etat {};
            if (::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_uid == ::geteuid() &&
                ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                ::unlink(entree.path().c_str());
            }
            ::close(fd);
        }
    }

    // The bytes in a new file, on the disk, closed. With a mode, the file takes it whatever the
    // umask; without, it takes what the umask leaves of read and write for all.
    std::optional<fs::path> Ecrire(const std::string& octets, std::optional<mode_t> mode) {
        int fd = -1;
        fs::path nom;
        const auto ouvrir = [&](const fs::path& n) {
            fd = ::open(n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode.value_or(0666));
            return fd >= 0;
        };
        if (!CreerSousNomLibre(ouvrir, nom)) {
            return std::nullopt;
        }
        // Held until closed: a later saving leaves this file alone while it is being written.
        ::flock(fd, LOCK_EX | LOCK_NB);
        const bool ecrit = (!mode || ::fchmod(fd, *mode) == 0) &&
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
        // The second name shares the file's lock: held while it exists, another saving of the
        // same file leaves it alone.
        const int original = ::open(fichier_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (original >= 0) {
            ::flock(original, LOCK_EX | LOCK_NB);
        }
        const bool garde = GarderAncienSousVerrou();
        const int erreur = errno;
        if (original >= 0) {
            ::close(original);
        }
        errno = erreur;
        return garde;
    }

    bool GarderAncienSousVerrou() {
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

std::uintmax_t OctetsEnTrop(const TFichierOuvert& ouvert) {
    return ouvert.Taille > TailleFichier ? ouvert.Taille - TailleFichier : 0;
}

std::string OctetsNiveaux(const TNiveaux& niveaux) {
    std::string octets(TailleFichier, '\0');
    for (int i = 1; i <= NbNiveaux; ++i) {
        std::memcpy(octets.data() + TailleNiveau * static_cast<std::size_t>(i - 1), &niveaux[i],
                    TailleNiveau);
    }
    return octets;
}

TFichierOuvert OuvrirFichierNiveaux(const fs::path& fichier) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes; regular files
    // ignore the flag.
    const int fd = ::open(fichier.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return Refus(TexteErreurES(errno));
    }
    struct stat etat {};
    TFichierOuvert ouvert;
    if (::fstat(fd, &etat) != 0) {
        ouvert = Refus(TexteErreurES(errno));
    } else if (S_ISDIR(etat.st_mode)) {
        ouvert = Refus("C'est un dossier, pas un fichier de niveaux.");
    } else if (!S_ISREG(etat.st_mode)) {
        ouvert = Refus(std::string(TexteFichierSpecial));
    } else {
        ouvert = LireDescripteur(fd);
    }
    ::close(fd);
    return ouvert;
}

TFichierOuvert LireOctetsNiveaux(std::span<const std::byte> octets) {
    const int fd = ::memfd_create("niveaux", MFD_CLOEXEC);
    if (fd < 0 || !EcrireTout(fd, reinterpret_cast<const char*>(octets.data()), octets.size())) {
        TFichierOuvert ouvert = Refus(TexteErreurES(errno));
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
