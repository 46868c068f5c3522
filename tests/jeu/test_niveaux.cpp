#include "jeu/niveaux.h"

#include "support/niveaux_test.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvik {
namespace {

using test::NiveauSimple;
using test::OctetsFichier;
using test::TDossierTemp;

// 18 distinct valid levels: level i has i gifts.
TNiveaux NiveauxDistincts() {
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

TEST(FichierNiveaux, ChampsAuxBonsOctets) {
    TNiveau n{};
    n.DepartJoueur = {-1, 3};
    n.DepartEnnemis[2] = {7, 8};
    n.NbCadeaux = 5;
    n.Cadeaux[20] = {19, 11};
    n.Plan.Ecrire(-1, -1, tcCorde);
    n.Plan.Ecrire(20, 12, tcCordeSus);
    const auto* octets = reinterpret_cast<const unsigned char*>(&n);
    EXPECT_EQ(octets[0], 255); // column -1 in two's complement
    EXPECT_EQ(octets[1], 3);
    EXPECT_EQ(octets[2 * 2], 7);
    EXPECT_EQ(octets[2 * 2 + 1], 8);
    EXPECT_EQ(octets[10], 5);
    EXPECT_EQ(octets[9 + 2 * 20], 19);
    EXPECT_EQ(octets[10 + 2 * 20], 11);
    EXPECT_EQ(octets[51], tcCorde);
    EXPECT_EQ(octets[51 + 307], tcCordeSus);
}

struct CasLecture {
    const char* Nom;
    long Taille;        // bytes in the file
    const char* Erreur; // nullptr: every level read
    int NiveauxLus;     // records that hold their full contents
    friend void PrintTo(const CasLecture& c, std::ostream* os) { *os << c.Nom; }
};

class LectureParTaille : public testing::TestWithParam<CasLecture> {};

TEST_P(LectureParTaille, EnregistrementsLus) {
    const auto& cas = GetParam();
    const TNiveaux source = NiveauxDistincts();
    TDossierTemp dossier;
    dossier.Ecrire("ZelvData/Niveaux.Dat", OctetsFichier(source, cas.Taille));

    TNiveaux lus{};
    const auto erreur = LireNiveauxFichier(dossier.Chemin() / "ZelvData/Niveaux.Dat", lus);
    if (cas.Erreur) {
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
    if (complets < NbNiveaux) {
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

TEST(FichierNiveaux, TextesDesErreurs) {
    EXPECT_EQ(TexteErreurES(ENOENT), "Fichier introuvable.");
    EXPECT_EQ(TexteErreurES(EACCES), "Accès au fichier refusé.");
    EXPECT_EQ(TexteErreurES(100), "Lecture au-delà de la fin de fichier.");
    EXPECT_EQ(TexteErreurES(EIO), "Erreur E/S 5.");
}

TEST(FichierNiveaux, FichierAbsent) {
    TDossierTemp dossier;
    TNiveaux lus{};
    const auto chargement = ChargerNiveaux(lus, dossier.Chemin());
    EXPECT_FALSE(chargement.Jouables);
    EXPECT_EQ(chargement.Erreur, "Fichier introuvable.");
    EXPECT_EQ(lus, TNiveaux{});
}

TEST(FichierNiveaux, DossierALaPlaceDuFichier) {
    TDossierTemp dossier;
    std::filesystem::create_directories(dossier.Chemin() / "zelvdata" / "niveaux.dat");
    TNiveaux lus{};
    EXPECT_EQ(ChargerNiveaux(lus, dossier.Chemin()).Erreur,
              "Erreur E/S " + std::to_string(EISDIR) + ".");
}

TEST(FichierNiveaux, AccesRefuse) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    TDossierTemp dossier;
    dossier.Ecrire("ZelvData/Niveaux.Dat", OctetsFichier(NiveauxDistincts()));
    ::chmod((dossier.Chemin() / "ZelvData/Niveaux.Dat").c_str(), 0);
    TNiveaux lus{};
    EXPECT_EQ(ChargerNiveaux(lus, dossier.Chemin()).Erreur, "Accès au fichier refusé.");
}

// The data folder and the file are found whatever their letter case on disk.
TEST(FichierNiveaux, CasseDuDossierIgnoree) {
    for (const char* chemin :
         {"zelvdata/niveaux.dat", "ZELVDATA/NIVEAUX.DAT", "ZelvData/Niveaux.Dat"}) {
        TDossierTemp dossier;
        dossier.Ecrire(chemin, OctetsFichier(NiveauxDistincts()));
        TNiveaux lus{};
        const auto chargement = ChargerNiveaux(lus, dossier.Chemin());
        EXPECT_TRUE(chargement.Jouables) << chemin << ": " << chargement.Erreur;
        EXPECT_EQ(lus, NiveauxDistincts());
    }
}

struct CasDommage {
    const char* Nom;
    void (*Abimer)(TNiveau&);
    const char* Erreur;
    friend void PrintTo(const CasDommage& c, std::ostream* os) { *os << c.Nom; }
};

class NiveauEndommage : public testing::TestWithParam<CasDommage> {};

// A damaged level is refused with a message naming it, and nothing outside the tables moves.
TEST_P(NiveauEndommage, Refuse) {
    TNiveaux niveaux = NiveauxDistincts();
    GetParam().Abimer(niveaux[7]);
    TDossierTemp dossier;
    dossier.Ecrire("zelvdata/Niveaux.Dat", OctetsFichier(niveaux));

    struct {
        std::array<unsigned char, 64> avant;
        TNiveaux lus;
        std::array<unsigned char, 64> apres;
    } garde{};
    garde.avant.fill(0xA5);
    garde.apres.fill(0x5A);
    const auto chargement = ChargerNiveaux(garde.lus, dossier.Chemin());
    EXPECT_FALSE(chargement.Jouables);
    EXPECT_EQ(chargement.Erreur, GetParam().Erreur);
    for (auto o : garde.avant) {
        ASSERT_EQ(o, 0xA5);
    }
    for (auto o : garde.apres) {
        ASSERT_EQ(o, 0x5A);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dommages, NiveauEndommage,
    testing::Values(CasDommage{"aucunCadeau", [](TNiveau& n) { n.NbCadeaux = 0; },
                               "Niveau 7 endommagé : nombre de cadeaux 0 hors de 1 à 20."},
                    CasDommage{"tropDeCadeaux", [](TNiveau& n) { n.NbCadeaux = 21; },
                               "Niveau 7 endommagé : nombre de cadeaux 21 hors de 1 à 20."},
                    CasDommage{"caseInconnue",
                               [](TNiveau& n) { n.Plan.Octets[300] = static_cast<TTypeCase>(15); },
                               "Niveau 7 endommagé : type de case 15 inconnu."},
                    CasDommage{"caseInconnueDansLAnneau",
                               [](TNiveau& n) { n.Plan.Octets[0] = static_cast<TTypeCase>(255); },
                               "Niveau 7 endommagé : type de case 255 inconnu."},
                    CasDommage{"joueurDansLAnneau",
                               [](TNiveau& n) {
                                   n.DepartJoueur = {-1, 4};
                               },
                               "Niveau 7 endommagé : départ du joueur (-1, 4) hors du décor."},
                    CasDommage{"joueurSousLeDecor",
                               [](TNiveau& n) {
                                   n.DepartJoueur = {3, 12};
                               },
                               "Niveau 7 endommagé : départ du joueur (3, 12) hors du décor."},
                    CasDommage{
                        "ennemi4Loin",
                        [](TNiveau& n) {
                            n.DepartEnnemis[4] = {100, -100};
                        },
                        "Niveau 7 endommagé : départ de l'adversaire 4 (100, -100) hors du décor."},
                    CasDommage{"cadeauHors",
                               [](TNiveau& n) {
                                   n.Cadeaux[n.NbCadeaux] = {20, 0};
                               },
                               "Niveau 7 endommagé : cadeau 7 (20, 0) hors du décor."}),
    [](const auto& info) { return std::string(info.param.Nom); });

// Gifts beyond NbCadeaux are ignored, whatever their cells hold.
TEST(FichierNiveaux, CadeauxInutilisesIgnores) {
    TNiveau n = NiveauSimple();
    n.NbCadeaux = 3;
    for (int j = 4; j <= MaxCadeaux; ++j) {
        n.Cadeaux[j] = {-128, 127};
    }
    EXPECT_FALSE(VerifierNiveau(n, 1));
}

} // namespace
} // namespace zelvik
