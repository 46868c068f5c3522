// The bounded reading of a small text file: what is not a regular file of a few bytes is refused
// at once, in words that say what it is.
#include "tools/niveaux/lecture_bornee.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvik::niveaux {
namespace {

namespace fs = std::filesystem;

// Checks the bounded reading against files made in a folder of the test's own, named after the
// process and the test so that parallel runs do not collide. SetUp creates it and TearDown removes
// it, even after a failed ASSERT. Each case reads with a limit of 100 bytes; EstLu then tells
// whether the result holds the content, at index 0, or the message, at index 1.
class LectureBornee : public ::testing::Test {
  protected:
    void SetUp() override {
        dossier_ = fs::temp_directory_path() /
                   ("zelvik-lecture-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }

    fs::path Ecrire(const std::string& nom, const std::string& contenu) {
        const fs::path chemin = dossier_ / nom;
        // The temporary stream closes at the end of this statement, so the content is written
        // before the path is returned.
        std::ofstream(chemin, std::ios::binary) << contenu;
        return chemin;
    }

    fs::path dossier_;
};

TEST_F(LectureBornee, UnFichierOrdinaireSeLitEntier) {
    // Sizes 0, 11 and 100: an empty file is valid and the limit itself is allowed. The next test
    // refuses 101.
    for (const std::string& contenu :
         {std::string(), std::string("joueur 1 1\n"), std::string(100, 'x')}) {
        const auto lu = LireFichierBorne(Ecrire("source.txt", contenu), 100);
        ASSERT_TRUE(EstLu(lu)) << std::get<1>(lu);
        EXPECT_EQ(std::get<0>(lu), contenu);
    }
}

TEST_F(LectureBornee, CeQuiNEstPasUnPetitFichierOrdinaireEstRefuse) {
    const fs::path fifo = dossier_ / "tube";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dossier_ / "zero");
    // A link may be created before its target exists, which lets these two point at each other.
    fs::create_symlink(dossier_ / "boucle2", dossier_ / "boucle1");
    fs::create_symlink(dossier_ / "boucle1", dossier_ / "boucle2");
    fs::create_directory(dossier_ / "dossier");
    struct TCas {
        fs::path Chemin;
        std::string Texte;
    };
    // Links are followed, so the message describes the target.
    const TCas cas[] = {
        {dossier_ / "dossier", "Ce n'est pas un fichier ordinaire mais un dossier."},
        {fifo, "Ce n'est pas un fichier ordinaire mais un tube nommé (FIFO)."},
        {dossier_ / "zero", "Ce n'est pas un fichier ordinaire mais un périphérique."},
        {"/dev/null", "Ce n'est pas un fichier ordinaire mais un périphérique."},
        {dossier_ / "boucle1", "Boucle de liens symboliques."},
        {dossier_ / "absent.txt", "Fichier introuvable."},
        {Ecrire("long.txt", std::string(101, '\n')), "Fichier trop long : plus de 100 octets."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Chemin);
        const auto lu = LireFichierBorne(c.Chemin, 100);
        ASSERT_FALSE(EstLu(lu));
        EXPECT_EQ(std::get<1>(lu), c.Texte);
    }
}

TEST_F(LectureBornee, UnFichierIllisibleEstRefuse) {
    const fs::path chemin = Ecrire("ferme.txt", "joueur 1 1\n");
    fs::permissions(chemin, fs::perms::none);
    // Some users, such as root, can read the file whatever its rights, and then no refusal can be
    // expected.
    if (::access(chemin.c_str(), R_OK) == 0) {
        GTEST_SKIP() << "lancé avec des droits qui lisent tout";
    }
    const auto lu = LireFichierBorne(chemin, 100);
    ASSERT_FALSE(EstLu(lu));
    EXPECT_EQ(std::get<1>(lu), "Accès au fichier refusé.");
}

} // namespace
} // namespace zelvik::niveaux
