/*
 * Checks how levels come from disk and which ones may be played. Reading copies fixed records of
 * 359 bytes, 18 to a file, and reports trouble as a text instead of throwing. Loading adds the
 * search for the folder and file under a base directory and says whether the levels are playable.
 * Verification is a separate step on one level, so damaged contents pass through loading
 * unchanged.
 */
#include "jeu/niveaux.h"

#include "support/niveaux_test.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvik {
namespace {

using test::NiveauSimple;
using test::OctetsFichier;
using test::TDossierTemp;

// 18 distinct valid levels: level i has i gifts.
TNiveaux NiveauxDistincts() {
    // Levels are indexed from 1. The differing gift counts make a record read into the wrong
    // place, or read twice, show up in a comparison.
    TNiveaux niveaux{};
    for (int i = 1; i <= NbNiveaux; ++i) {
        niveaux[i] = NiveauSimple();
        niveaux[i].NbCadeaux = static_cast<std::uint8_t>(i);
        for (int j = 1; j <= i; ++j) {
            niveaux[i].Cadeaux[j] = {static_cast<std::int8_t>(j), 1};
        }
    }
    return niveaux;
}

// Pins the memory layout, because records are compared with the file byte for byte. The player's
// start takes bytes 0 and 1, enemy k starts at 2 * k, the gift count is byte 10, gift j starts at
// 9 + 2 * j, and the grid fills bytes 51 to 358.
TEST(FichierNiveaux, ChampsAuxBonsOctets) {
    TNiveau n{};
    n.DepartJoueur = {-1, 3};
    n.DepartEnnemis[2] = {7, 8};
    n.NbCadeaux = 5;
    n.Cadeaux[20] = {19, 11};
    n.Plan.Ecrire(-1, -1, tcCorde);
    n.Plan.Ecrire(20, 12, tcCordeSus);
    // Looking at an object through unsigned char is allowed by the language for any type, so the
    // bytes can be read without a copy.
    const auto* octets = reinterpret_cast<const unsigned char*>(&n);
    EXPECT_EQ(octets[0], 255); // column -1 in two's complement
    EXPECT_EQ(octets[1], 3);
    EXPECT_EQ(octets[2 * 2], 7);
    EXPECT_EQ(octets[2 * 2 + 1], 8);
    EXPECT_EQ(octets[10], 5);
    EXPECT_EQ(octets[9 + 2 * 20], 19);
    EXPECT_EQ(octets[10 + 2 * 20], 11);
    EXPECT_EQ(octets[51], tcCorde);
    // The last grid byte is 51 + 307 = 358, which also fixes the record size at 359.
    EXPECT_EQ(octets[51 + 307], tcCordeSus);
}

struct CasLecture {
    const char* Nom;
    long Taille;        // bytes in the file
    const char* Erreur; // nullptr: every level read
    // A record cut short is not counted, even if only its last byte is missing.
    int NiveauxLus;     // records that hold their full contents
    friend void PrintTo(const CasLecture& c, std::ostream* os) { *os << c.Nom; }
};

class LectureParTaille : public testing::TestWithParam<CasLecture> {};

// Writes a file of the given length and checks full, partial and unread records separately. Bytes
// after the 18th record are ignored, so a file of 7000 bytes reads like one of 6462.
TEST_P(LectureParTaille, EnregistrementsLus) {
    const auto& cas = GetParam();
    const TNiveaux source = NiveauxDistincts();
    TDossierTemp dossier;
    dossier.Ecrire("ZelvData/Niveaux.Dat", OctetsFichier(source, cas.Taille));

    // Starts zeroed, so a byte that was never delivered can be recognised afterwards.
    TNiveaux lus{};
    const auto erreur = LireNiveauxFichier(dossier.Chemin() / "ZelvData/Niveaux.Dat", lus);
    if (cas.Erreur) {
        // The assertion ends the test here when no error came back, before the next line looks
        // inside the result.
        ASSERT_TRUE(erreur);
        EXPECT_EQ(*erreur, cas.Erreur);
    } else {
        EXPECT_FALSE(erreur) << *erreur;
    }
    for (int i = 1; i <= NbNiveaux; ++i) {
        if (i <= cas.NiveauxLus) {
            EXPECT_EQ(lus[i], source[i]) << "level " << i;
        }
    }
    // The record whose read failed holds exactly the bytes delivered; those after stay zero.
    const long complets = cas.NiveauxLus;
    // With 18 complete records there is no partial one, and index 19 would be outside the table.
    if (complets < NbNiveaux) {
        // For 6461 bytes this is 6461 - 17 * 359 = 358, so the last record lacks one byte. For the
        // file cut in level 5 it is 100, and for the empty file 0.
        const long livres = cas.Taille - complets * static_cast<long>(TailleNiveau);
        const auto* attendu = reinterpret_cast<const unsigned char*>(&source[complets + 1]);
        const auto* recu = reinterpret_cast<const unsigned char*>(&lus[complets + 1]);
        for (long o = 0; o < static_cast<long>(TailleNiveau); ++o) {
            ASSERT_EQ(recu[o], o < livres ? attendu[o] : 0) << "offset " << o;
        }
        for (int i = complets + 2; i <= NbNiveaux; ++i) {
            EXPECT_EQ(lus[i], TNiveau{}) << "level " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tailles, LectureParTaille,
    testing::Values(CasLecture{"exact", 6462, nullptr, 18},
                    CasLecture{"plusLong", 7000, nullptr, 18},
                    CasLecture{"unOctetDeMoins", 6461, "Lecture au-delà de la fin de fichier.", 17},
                    CasLecture{"milieuDuNiveau5", 359 * 4 + 100,
                               "Lecture au-delà de la fin de fichier.", 4},
                    CasLecture{"vide", 0, "Lecture au-delà de la fin de fichier.", 0}),
    [](const auto& info) { return std::string(info.param.Nom); });

// Known error numbers have their own sentence and others fall back to the bare number, as EIO does
// with 5. The value 100 gives the same text as a record cut short.
TEST(FichierNiveaux, TextesDesErreurs) {
    EXPECT_EQ(TexteErreurES(ENOENT), "Fichier introuvable.");
    EXPECT_EQ(TexteErreurES(EACCES), "Accès au fichier refusé.");
    EXPECT_EQ(TexteErreurES(100), "Lecture au-delà de la fin de fichier.");
    EXPECT_EQ(TexteErreurES(EIO), "Erreur E/S 5.");
    EXPECT_EQ(TexteErreurES(ELOOP), "Boucle de liens symboliques.");
}

TEST(FichierNiveaux, FichierAbsent) {
    TDossierTemp dossier;
    TNiveaux lus{};
    const auto chargement = ChargerNiveaux(lus, dossier.Chemin());
    EXPECT_FALSE(chargement.Jouables);
    EXPECT_EQ(chargement.Erreur, "Fichier introuvable.");
    // A failed open leaves the caller's table as it was.
    EXPECT_EQ(lus, TNiveaux{});
}

// A FIFO would block the open until some writer came, a device would deliver endless bytes: any
// file that is not a regular one is refused at once.
TEST(FichierNiveaux, SeulUnFichierOrdinaireEstLu) {
    constexpr const char* texte = "Le fichier des niveaux n'est pas un fichier ordinaire.";
    struct Cas {
        const char* Nom;
        // A plain function pointer is enough because the lambdas capture nothing. A failed
        // ASSERT_EQ in one of them leaves only that lambda, not the test.
        void (*Creer)(const std::filesystem::path&);
    };
    const Cas cas[] = {
        {"dossier", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"peripherique",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Each kind gets a fresh folder, since the three entries have the same name.
        TDossierTemp dossier;
        std::filesystem::create_directories(dossier.Chemin() / "zelvdata");
        const auto fichier = dossier.Chemin() / "zelvdata" / "niveaux.dat";
        // The device is reached through a symbolic link, so the refusal must depend on what the
        // link leads to and not on the link itself.
        c.Creer(fichier);
        TNiveaux lus{};
        TChargementNiveaux chargement;
        test::SansBloquerSurFifo(fichier,
                                 [&] { chargement = ChargerNiveaux(lus, dossier.Chemin()); });
        EXPECT_FALSE(chargement.Jouables);
        EXPECT_EQ(chargement.Erreur, texte);
        EXPECT_EQ(lus, TNiveaux{});
    }
}

// The error number in a text is always the one the failing call set: a position other than the
// one asked for sets none, so it reads as a record cut short.
TEST(FichierNiveaux, NumeroDErreurDeLAppelQuiAEchoue) {
    const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(zero, 0);
    TNiveaux lus{};
    // Cleared so that a number left by an earlier call can't find its way into the text.
    errno = 0;
    EXPECT_EQ(LireNiveauxFd(zero, lus), "Lecture au-delà de la fin de fichier.");
    ::close(zero);

    int tube[2];
    // A pipe has no position, so seeking in it fails with ESPIPE even though bytes are waiting to
    // be read. That number must appear in the text, not the one for a short read.
    ASSERT_EQ(::pipe(tube), 0);
    ASSERT_EQ(::write(tube[1], "zelvik", 6), 6);
    EXPECT_EQ(LireNiveauxFd(tube[0], lus), "Erreur E/S " + std::to_string(ESPIPE) + ".");
    ::close(tube[0]);
    ::close(tube[1]);
}

TEST(FichierNiveaux, AccesRefuse) {
    // Permission bits don't stop root, so the open would succeed and the expected refusal could
    // not occur.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    TDossierTemp dossier;
    // The file is written before its permissions are removed, and its contents are valid, so the
    // refused access is the only possible cause of the error.
    dossier.Ecrire("ZelvData/Niveaux.Dat", OctetsFichier(NiveauxDistincts()));
    ::chmod((dossier.Chemin() / "ZelvData/Niveaux.Dat").c_str(), 0);
    TNiveaux lus{};
    EXPECT_EQ(ChargerNiveaux(lus, dossier.Chemin()).Erreur, "Accès au fichier refusé.");
}

// The data folder and the file are found whatever their letter case on disk.
TEST(FichierNiveaux, CasseDuDossierIgnoree) {
    for (const char* chemin :
         {"zelvdata/niveaux.dat", "ZELVDATA/NIVEAUX.DAT", "ZelvData/Niveaux.Dat"}) {
        // A new folder for each spelling keeps the variants from lying side by side, where one
        // could be found in place of another.
        TDossierTemp dossier;
        dossier.Ecrire(chemin, OctetsFichier(NiveauxDistincts()));
        TNiveaux lus{};
        const auto chargement = ChargerNiveaux(lus, dossier.Chemin());
        EXPECT_TRUE(chargement.Jouables) << chemin << ": " << chargement.Erreur;
        EXPECT_EQ(lus, NiveauxDistincts());
    }
}

struct CasVerification {
    const char* Nom;
    // Decides how many enemy starts are checked: the same faraway enemy 4 is refused with four
    // enemies and ignored with three.
    int NbEnnemis;
    void (*Modifier)(TNiveau&);
    const char* Erreur; // nullptr: the level plays
    friend void PrintTo(const CasVerification& c, std::ostream* os) { *os << c.Nom; }
};

class VerificationNiveau : public testing::TestWithParam<CasVerification> {};

// Refused is only what would take the rules outside their tables; odd but safe data plays.
TEST_P(VerificationNiveau, SeulCeQuiSortDesTables) {
    const auto& cas = GetParam();
    // Each case begins with a level that passes and damages one thing, so the expected text can be
    // traced to that change. Seven gifts are in use, which makes gift 7 the last one checked.
    TNiveau n = NiveauSimple();
    n.NbCadeaux = 7;
    for (int j = 1; j <= 7; ++j) {
        n.Cadeaux[j] = {static_cast<std::int8_t>(j), 2};
    }
    cas.Modifier(n);
    // The 7 is the level number quoted in the messages and has nothing to do with the seven gifts.
    const auto erreur = VerifierNiveau(n, 7, cas.NbEnnemis);
    if (cas.Erreur) {
        EXPECT_EQ(erreur, cas.Erreur);
    } else {
        EXPECT_FALSE(erreur) << *erreur;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dommages, VerificationNiveau,
    testing::Values(
        CasVerification{"tropDeCadeaux", 1, [](TNiveau& n) { n.NbCadeaux = 21; },
                        "Niveau 7 endommagé : nombre de cadeaux 21 au-delà de 20."},
        CasVerification{"caseInconnue", 1,
                        [](TNiveau& n) { n.Plan.Octets[300] = static_cast<TTypeCase>(15); },
                        "Niveau 7 endommagé : type de case 15 inconnu."},
        CasVerification{"caseInconnueDansLAnneau", 1,
                        [](TNiveau& n) { n.Plan.Octets[0] = static_cast<TTypeCase>(255); },
                        "Niveau 7 endommagé : type de case 255 inconnu."},
        CasVerification{"joueurAuDelaDeLAnneau", 1,
                        [](TNiveau& n) {
                            // Column -1 is still part of the ring; -2 is the first column without
                            // storage.
                            n.DepartJoueur = {-2, 4};
                        },
                        "Niveau 7 endommagé : départ du joueur (-2, 4) hors de la grille."},
        CasVerification{"joueurSousLAnneau", 1,
                        [](TNiveau& n) {
                            // Row 12 is the last ring row, so 13 is just outside.
                            n.DepartJoueur = {3, 13};
                        },
                        "Niveau 7 endommagé : départ du joueur (3, 13) hors de la grille."},
        CasVerification{
            "ennemi4LoinAvecQuatre", 4,
            [](TNiveau& n) {
                n.DepartEnnemis[4] = {100, -100};
            },
            "Niveau 7 endommagé : départ de l'adversaire 4 (100, -100) hors de la grille."},
        CasVerification{"ennemi2AvecDeux", 2,
                        [](TNiveau& n) {
                            // Enemy 2 of 2 is the last one in play, and column 21 is one past the
                            // ring, so both limits are tested at their edge.
                            n.DepartEnnemis[2] = {21, 0};
                        },
                        "Niveau 7 endommagé : départ de l'adversaire 2 (21, 0) hors de la grille."},
        CasVerification{"cadeauHors", 1,
                        [](TNiveau& n) {
                            n.Cadeaux[7] = {22, 0};
                        },
                        "Niveau 7 endommagé : cadeau 7 (22, 0) hors de la grille."},
        CasVerification{"ennemi4LoinAvecTrois", 3,
                        [](TNiveau& n) {
                            n.DepartEnnemis[4] = {100, -100};
                        },
                        nullptr},
        CasVerification{"aucunCadeau", 4, [](TNiveau& n) { n.NbCadeaux = 0; }, nullptr},
        CasVerification{"vingtCadeaux", 4, [](TNiveau& n) { n.NbCadeaux = 20; }, nullptr},
        CasVerification{"aucunePorte", 4, [](TNiveau& n) { n.Plan.Ecrire(10, 1, tcVide); },
                        nullptr},
        CasVerification{"departsDansLAnneau", 4,
                        [](TNiveau& n) {
                            // These four positions use the outermost ring columns and rows, -1 and
                            // 20, -1 and 12, and must be accepted because the grid stores those
                            // cells.
                            n.DepartJoueur = {-1, 4};
                            n.DepartEnnemis[1] = {20, 12};
                            n.DepartEnnemis[4] = {3, -1};
                            n.Cadeaux[1] = {5, 12};
                        },
                        nullptr},
        CasVerification{"cadeauxInutilisesIgnores", 4,
                        [](TNiveau& n) {
                            n.NbCadeaux = 3;
                            // Gifts 4 to 20 get positions far outside the grid, but with a count
                            // of 3 they are not looked at.
                            for (int j = 4; j <= MaxCadeaux; ++j) {
                                n.Cadeaux[j] = {-128, 127};
                            }
                        },
                        nullptr}),
    [](const auto& info) { return std::string(info.param.Nom); });

// The reading keeps every record as it is; a damaged one refuses no game by itself.
TEST(FichierNiveaux, UnNiveauEndommageSeLitTelQuel) {
    TNiveaux niveaux = NiveauxDistincts();
    // Both changes would fail verification, one through its position when four enemies play and
    // the other through an unknown kind. The loading must still call the levels playable and
    // return the bytes exactly, leaving the refusal to the check of the single level.
    niveaux[18].DepartEnnemis[4] = {100, -100};
    niveaux[18].Plan.Octets[40] = static_cast<TTypeCase>(200);
    TDossierTemp dossier;
    dossier.Ecrire("zelvdata/Niveaux.Dat", OctetsFichier(niveaux));
    TNiveaux lus{};
    const auto chargement = ChargerNiveaux(lus, dossier.Chemin());
    EXPECT_TRUE(chargement.Jouables) << chargement.Erreur;
    EXPECT_EQ(lus, niveaux);
}

} // namespace
} // namespace zelvik
