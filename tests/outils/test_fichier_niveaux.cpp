// The level file as the editor opens and saves it: the game's own reading and check, and a save
// that never leaves the file half written.
#include "support/niveaux_test.h"
#include "tools/niveaux/diagnostic.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvik::niveaux {
namespace {

namespace fs = std::filesystem;
using test::NiveauSimple;
using test::TDossierTemp;

// Drives the opening and saving of the level file on real files in a temporary folder and compares
// bytes, messages and rights. The saving cases build levels in memory, save them, then read the
// raw bytes back with Lire, so that a check does not lean on the reader being tested. Errors come
// back as an optional text, empty on success. Several cases also count the folder's entries, which
// shows up a leftover temporary file. Some change the umask, the file size limit or a signal's
// handling for the whole process, and put it back before they end.
std::string Lire(const fs::path& chemin) {
    std::ifstream entree(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
}

// Only a view: the string must outlive the span. A temporary string passed straight into the
// reading call is fine, as it lives until the end of the full expression.
std::span<const std::byte> Octets(const std::string& s) {
    return std::as_bytes(std::span(s.data(), s.size()));
}

// Each level puts its first gift in another column (level 1 at X = 1, level 2 at X = 2), so levels
// swapped or read from the wrong offset do not compare equal. Indexes start at 1; entry 0 keeps
// its initial value.
TNiveaux NiveauxSimples() {
    TNiveaux niveaux{};
    for (int i = 1; i <= NbNiveaux; ++i) {
        niveaux[i] = NiveauSimple();
        niveaux[i].Cadeaux[1].X = static_cast<std::int8_t>(i);
    }
    return niveaux;
}

TEST(FichierNiveaux, LesOctetsSontCeuxDuFichier) {
    const TNiveaux niveaux = NiveauxSimples();
    const std::string octets = OctetsNiveaux(niveaux);
    // A round trip alone would miss a mistake shared by the writer and the reader, hence this
    // comparison with the bytes from the test support.
    EXPECT_EQ(octets, test::OctetsFichier(niveaux));
    const TFichierOuvert relu = LireOctetsNiveaux(Octets(octets));
    EXPECT_FALSE(relu.ErreurLecture);
    EXPECT_TRUE(relu.Endommages.empty());
    EXPECT_EQ(relu.NiveauxLus, NbNiveaux);
    EXPECT_EQ(relu.Niveaux, niveaux);
}

TEST(FichierNiveaux, UnFichierAbimeDitCeQuiNeVaPasEtGardeCeQuiSeLit) {
    TNiveaux niveaux = NiveauxSimples();
    // One more than the 20 allowed. The level can still be read, so it must be listed as damaged
    // without becoming a read error.
    niveaux[2].NbCadeaux = 21;
    struct TCas {
        const char* Quoi;
        long Taille;
        const char* Erreur;
        int Lus;
        std::size_t Endommages;
    };
    // A level takes 359 bytes. Cut at 359 * 2 + 100 = 818, the file holds two whole levels and a
    // piece of the third: two are read, and the damaged level 2 is among them. The empty file
    // stops before level 2, so it reports no damage.
    const TCas cas[] = {
        {"vide", 0, "Lecture au-delà de la fin de fichier.", 0, 0},
        {"coupé dans le niveau 3", 359 * 2 + 100, "Lecture au-delà de la fin de fichier.", 2, 1},
        {"entier", 359 * 18, nullptr, 18, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        const TFichierOuvert ouvert =
            LireOctetsNiveaux(Octets(test::OctetsFichier(niveaux, c.Taille)));
        ASSERT_EQ(static_cast<bool>(ouvert.ErreurLecture), c.Erreur != nullptr);
        if (c.Erreur) {
            EXPECT_EQ(*ouvert.ErreurLecture, c.Erreur);
        }
        EXPECT_EQ(ouvert.NiveauxLus, c.Lus);
        ASSERT_EQ(ouvert.Endommages.size(), c.Endommages);
        if (c.Endommages > 0) {
            EXPECT_EQ(ouvert.Endommages[0],
                      "Niveau 2 endommagé : nombre de cadeaux 21 au-delà de 20.");
        }
        // Level 1 is sound, so wherever it was read it must come back unchanged, even when a later
        // level is damaged or cut.
        if (c.Lus >= 1) {
            EXPECT_EQ(ouvert.Niveaux[1], niveaux[1]);
        }
    }
    EXPECT_EQ(*OuvrirFichierNiveaux("/nulle/part/Niveaux.Dat").ErreurLecture,
              "Fichier introuvable.");
}

TEST(FichierNiveaux, EnregistrerRemplaceEtGardeLAncien) {
    TDossierTemp dossier;
    const fs::path fichier = dossier.Chemin() / "Niveaux.Dat";
    const TNiveaux anciens = NiveauxSimples();
    ASSERT_FALSE(EnregistrerFichierNiveaux(fichier, anciens)); // a new file, no .bak yet
    EXPECT_FALSE(fs::exists(dossier.Chemin() / "Niveaux.Dat.bak"));
    TNiveaux nouveaux = anciens;
    nouveaux[5].Plan.Ecrire(3, 3, tcEchelle);
    for (int fois = 0; fois < 2; ++fois) { // the second time replaces the .bak
        // Pass 0 saves the new levels and leaves the old ones in the .bak; pass 1 saves the old
        // ones again and leaves the new ones there. The two contents end up swapped, so a .bak
        // kept from pass 0 would fail the check below.
        const auto erreur = EnregistrerFichierNiveaux(fichier, fois == 0 ? nouveaux : anciens);
        ASSERT_FALSE(erreur) << *erreur;
    }
    EXPECT_EQ(Lire(fichier), OctetsNiveaux(anciens));
    EXPECT_EQ(Lire(dossier.Chemin() / "Niveaux.Dat.bak"), OctetsNiveaux(nouveaux));
    // Nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.Chemin()), fs::directory_iterator()), 2);
}

TEST(FichierNiveaux, UnEchecLaisseLOriginalIntact) {
    // Preparer sets up the obstacle once the original is written; Fichier is the path to save to,
    // relative to the temporary folder.
    struct TCas {
        const char* Quoi;
        void (*Preparer)(const fs::path& dossier);
        const char* Fichier;
        const char* Raison;
    };
    // The second path goes through Niveaux.Dat as if it were a folder. In the last case the folder
    // holding the .bak name has something in it, so it cannot be removed the way an empty one
    // could.
    const TCas cas[] = {
        {"dossier absent", [](const fs::path&) {}, "absent/Niveaux.Dat", "le dossier n'existe pas"},
        {"dossier qui est un fichier", [](const fs::path&) {}, "Niveaux.Dat/Niveaux.Dat",
         "n'est pas un dossier"},
        {"un dossier porte le nom", [](const fs::path& d) { fs::create_directory(d / "dossier"); },
         "dossier", "un dossier porte ce nom"},
        {"un dossier porte le nom de la copie",
         [](const fs::path& d) { fs::create_directories(d / "Niveaux.Dat.bak" / "plein"); },
         "Niveaux.Dat", "copie de sauvegarde"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        TDossierTemp dossier;
        const std::string original = OctetsNiveaux(NiveauxSimples());
        dossier.Ecrire("Niveaux.Dat", original);
        c.Preparer(dossier.Chemin());
        // Counted after Preparer, which may itself add an entry.
        const auto avant =
            std::distance(fs::directory_iterator(dossier.Chemin()), fs::directory_iterator());
        // Empty levels differ from the original, so a save that got through by mistake would show
        // in the bytes.
        const auto erreur = EnregistrerFichierNiveaux(dossier.Chemin() / c.Fichier, NiveauxVides());
        ASSERT_TRUE(erreur);
        // Searching backwards from position 0 can only match at the start, so this checks the
        // prefix.
        EXPECT_EQ(erreur->rfind("Impossible d'enregistrer « ", 0), 0u) << *erreur;
        EXPECT_NE(erreur->find(c.Raison), std::string::npos) << *erreur;
        EXPECT_EQ(Lire(dossier.Chemin() / "Niveaux.Dat"), original);
        EXPECT_EQ(std::distance(fs::directory_iterator(dossier.Chemin()), fs::directory_iterator()),
                  avant);
    }
}

// A file size limit makes writes fail as a full disk does, for root too.
TEST(FichierNiveaux, UnDisquePleinLaisseLOriginalIntact) {
    TDossierTemp dossier;
    const fs::path fichier = dossier.Chemin() / "Niveaux.Dat";
    const std::string original = OctetsNiveaux(NiveauxSimples());
    dossier.Ecrire("Niveaux.Dat", original);
    rlimit ancienne{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails with
    // an error that the save can report.
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit petite = ancienne;
    // Far below the 359 * 18 = 6462 bytes of a full file, so the save fails part of the way
    // through. Only the soft limit goes down, which lets an ordinary user raise it again.
    petite.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &petite), 0);
    const auto erreur = EnregistrerFichierNiveaux(fichier, NiveauxVides());
    ::setrlimit(RLIMIT_FSIZE, &ancienne);
    // The limit and the signal are both restored before the next ASSERT, since a failed one
    // returns at once and would leave them changed for the tests that follow.
    std::signal(SIGXFSZ, signal);
    ASSERT_TRUE(erreur);
    EXPECT_NE(erreur->find("le disque est plein"), std::string::npos) << *erreur;
    EXPECT_EQ(Lire(fichier), original);
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.Chemin()), fs::directory_iterator()), 1);
}

TEST(FichierNiveaux, UnDossierEnLectureSeuleEstSignale) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes in every folder";
    }
    TDossierTemp dossier;
    const std::string original = OctetsNiveaux(NiveauxSimples());
    dossier.Ecrire("Niveaux.Dat", original);
    // Without the write right no entry can be created or renamed in the folder; read and execute
    // keep the file inside reachable.
    fs::permissions(dossier.Chemin(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto erreur = EnregistrerFichierNiveaux(dossier.Chemin() / "Niveaux.Dat", NiveauxVides());
    // Given back before the assertions, so that an early return does not leave a folder whose
    // entries cannot be deleted.
    fs::permissions(dossier.Chemin(), fs::perms::owner_all);
    ASSERT_TRUE(erreur);
    EXPECT_NE(erreur->find("accès refusé"), std::string::npos) << *erreur;
    EXPECT_EQ(Lire(dossier.Chemin() / "Niveaux.Dat"), original);
}

TEST(FichierNiveaux, LeFichierLivreRevientOctetPourOctet) {
    // The variable must name the source tree that holds zelvdata; when it is not set the test
    // fails rather than being skipped.
    const char* source = std::getenv("ZELVIK_SOURCE");
    ASSERT_NE(source, nullptr);
    const std::string livre = Lire(fs::path(source) / "zelvdata" / "Niveaux.Dat");
    ASSERT_EQ(livre.size(), TailleNiveau * NbNiveaux);
    // The work is done on a copy, so the shipped file is never written to.
    TDossierTemp dossier;
    dossier.Ecrire("Niveaux.Dat", livre);
    const TFichierOuvert ouvert = OuvrirFichierNiveaux(dossier.Chemin() / "Niveaux.Dat");
    ASSERT_FALSE(ouvert.ErreurLecture);
    EXPECT_TRUE(ouvert.Endommages.empty());
    ASSERT_FALSE(EnregistrerFichierNiveaux(dossier.Chemin() / "Niveaux.Dat", ouvert.Niveaux));
    EXPECT_EQ(Lire(dossier.Chemin() / "Niveaux.Dat"), livre);
    EXPECT_EQ(Lire(dossier.Chemin() / "Niveaux.Dat.bak"), livre);
}

TEST(FichierNiveaux, UnNiveauVideEstFermeParDuBeton) {
    const TNiveau vide = NiveauVide();
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            // The plan reaches beyond the visible squares: those inside must be empty and those
            // around them concrete.
            EXPECT_EQ(vide.Plan(x, y), EstVisible(x, y) ? tcVide : tcBeton) << x << ", " << y;
        }
    }
    // Only the missing gift and door are reported: the starts are fine and nobody leaves.
    std::vector<std::string> textes;
    for (const auto& p : DiagnostiquerNiveau(vide, 1)) {
        textes.push_back(p.Texte);
    }
    EXPECT_EQ(textes, (std::vector<std::string>{"aucun cadeau à ramasser",
                                                "0 portes de sortie dans le décor au lieu d'une"}));
    EXPECT_EQ(NiveauxVides()[18], vide);
}

TEST(FichierNiveaux, CeQuiNEstPasUnFichierOrdinaireEstRefuseSansAttendre) {
    TDossierTemp dossier;
    const fs::path tube = dossier.Chemin() / "tube.Dat";
    // Nobody writes to this pipe, so an ordinary blocking open for reading would wait for ever.
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    fs::create_directory(dossier.Chemin() / "x.Dat");
    struct TCas {
        const char* Quoi;
        fs::path Chemin;
        const char* Erreur;
    };
    const TCas cas[] = {
        {"un tube", tube, "Le fichier des niveaux n'est pas un fichier ordinaire."},
        {"un dossier", dossier.Chemin() / "x.Dat", "C'est un dossier, pas un fichier de niveaux."},
        {"un périphérique", "/dev/zero", "Le fichier des niveaux n'est pas un fichier ordinaire."},
        {"rien", dossier.Chemin() / "absent.Dat", "Fichier introuvable."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        TFichierOuvert ouvert;
        test::SansBloquerSurFifo(tube, [&] { ouvert = OuvrirFichierNiveaux(c.Chemin); });
        ASSERT_TRUE(ouvert.ErreurLecture);
        EXPECT_EQ(*ouvert.ErreurLecture, c.Erreur);
        // A missing file counts as refused too, not just one of the wrong kind.
        EXPECT_TRUE(ouvert.Refuse);
        EXPECT_EQ(ouvert.NiveauxLus, 0);
    }
    const std::string entier = OctetsNiveaux(NiveauxSimples());
    // The seven extra bytes are counted but do not stop the file from opening.
    dossier.Ecrire("Long.Dat", entier + "en trop");
    dossier.Ecrire("Juste.Dat", entier);
    const TFichierOuvert long_ = OuvrirFichierNiveaux(dossier.Chemin() / "Long.Dat");
    EXPECT_FALSE(long_.Refuse);
    EXPECT_FALSE(long_.ErreurLecture);
    EXPECT_EQ(OctetsEnTrop(long_), 7u);
    EXPECT_EQ(OctetsEnTrop(OuvrirFichierNiveaux(dossier.Chemin() / "Juste.Dat")), 0u);
}

TEST(FichierNiveaux, UnNouveauFichierSuitLUmaskEtUnAncienGardeSesDroits) {
    TDossierTemp dossier;
    const fs::path fichier = dossier.Chemin() / "Niveaux.Dat";
    // With this umask a new file asked for with 0666 gets 0644. The later 077 would give 0600, so
    // finding 0664 after the second save shows that the rights come from the old file.
    const mode_t umaskAvant = ::umask(022);
    ASSERT_FALSE(EnregistrerFichierNiveaux(fichier, NiveauxSimples()));
    ::umask(077);
    const auto droits = [](const fs::path& f) {
        struct stat etat {};
        EXPECT_EQ(::stat(f.c_str(), &etat), 0);
        // Keeps the permission bits and drops the file type, which st_mode also holds.
        return etat.st_mode & 07777;
    };
    EXPECT_EQ(droits(fichier), 0644u);
    // Saved over under another umask, the file keeps the rights its owner gave it.
    ASSERT_EQ(::chmod(fichier.c_str(), 0664), 0);
    ASSERT_FALSE(EnregistrerFichierNiveaux(fichier, NiveauxSimples()));
    EXPECT_EQ(droits(fichier), 0664u);
    EXPECT_EQ(droits(dossier.Chemin() / "Niveaux.Dat.bak"), 0664u);
    ::umask(umaskAvant);
}

TEST(FichierNiveaux, LesRestesDUnEnregistrementInterrompuSontRetires) {
    TDossierTemp dossier;
    const fs::path fichier = dossier.Chemin() / "Niveaux.Dat";
    ASSERT_FALSE(EnregistrerFichierNiveaux(fichier, NiveauxSimples()));
    // What a saving killed half-way leaves, beside names that are not its own.
    const std::vector<std::string> restes = {".Niveaux.Dat.123456789.tmp", ".Niveaux.Dat.7.tmp"};
    // Each name misses the pattern on one point: a letter among the digits, another file's name,
    // no leading dot, ten digits where nine are still accepted. The last one fits, but is turned
    // into a link below.
    const std::vector<std::string> autres = {".Niveaux.Dat.12a.tmp", ".Autre.Dat.123.tmp",
                                             "Niveaux.Dat.5.tmp", ".Niveaux.Dat.1234567890.tmp",
                                             ".Niveaux.Dat.42.tmp"};
    for (const auto& nom : restes) {
        dossier.Ecrire(nom, "à moitié");
    }
    for (const auto& nom : autres) {
        dossier.Ecrire(nom, "pas à nous");
    }
    // A link of that name is only a name: what it points to stays.
    fs::remove(dossier.Chemin() / ".Niveaux.Dat.42.tmp");
    dossier.Ecrire("cible", "gardé");
    // Creating a link fails if the name is taken, hence the removal of the plain file first.
    fs::create_symlink(dossier.Chemin() / "cible", dossier.Chemin() / ".Niveaux.Dat.42.tmp");
    // A saving still writing holds its file: it is left alone.
    dossier.Ecrire(".Niveaux.Dat.55.tmp", "en cours");
    // An flock lock belongs to this opening of the file, so it also holds against another opening
    // in the same process. The descriptor must stay open until the save is over, because closing
    // it drops the lock.
    const int enCours = ::open((dossier.Chemin() / ".Niveaux.Dat.55.tmp").c_str(), O_RDONLY);
    ASSERT_GE(enCours, 0);
    ASSERT_EQ(::flock(enCours, LOCK_EX), 0);

    ASSERT_FALSE(EnregistrerFichierNiveaux(fichier, NiveauxSimples()));
    for (const auto& nom : restes) {
        EXPECT_FALSE(fs::exists(dossier.Chemin() / nom)) << nom;
    }
    for (const auto& nom : autres) {
        // Looks at the link itself, where a plain exists would follow it to its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dossier.Chemin() / nom))) << nom;
    }
    EXPECT_TRUE(fs::exists(dossier.Chemin() / ".Niveaux.Dat.55.tmp"));
    EXPECT_EQ(Lire(dossier.Chemin() / "cible"), "gardé");
    ::close(enCours);
}

} // namespace
} // namespace zelvik::niveaux
