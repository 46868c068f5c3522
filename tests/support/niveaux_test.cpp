/*
 * Builds levels for the tests, cell by cell or from rows of characters handed to RemplirPlan, and
 * handles the files those tests need. NiveauSimple and NiveauDessine return a level of their own,
 * while Dessiner and RemplirTout change the shared live grid, so their effect stays until that
 * grid is written again. TDossierTemp ties a folder on disk to the life of an object.
 */
#include "support/niveaux_test.h"

#include "jeu/etat.h"
#include "tools/plan_texte.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <iterator>
#include <random>
#include <unistd.h>

namespace zelvik::test {

TNiveau NiveauSimple() {
    TNiveau niveau{};
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            niveau.Plan.Ecrire(x, y, EstVisible(x, y) ? tcVide : tcMur);
        }
    }
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        niveau.Plan.Ecrire(x, 2, tcMur);
    }
    niveau.Plan.Ecrire(10, 1, tcPorteFer);
    niveau.DepartJoueur = {1, 1};
    for (int i = 1; i <= MaxEnnemis; ++i) {
        niveau.DepartEnnemis[i] = {static_cast<std::int8_t>(1 + i), 1};
    }
    niveau.NbCadeaux = 1;
    niveau.Cadeaux[1] = {6, 1};
    return niveau;
}

TNiveau NiveauDessine(const std::vector<std::string>& lignes, TPosition joueur,
                      const std::vector<TPosition>& cadeaux) {
    TNiveau niveau{};
    // Everything starts as wall and RemplirPlan then overwrites the drawn cells, so cells left
    // undrawn stay solid.
    niveau.Plan.Octets.fill(tcMur);
    const auto erreur = RemplirPlan(niveau.Plan, lignes, 0, 0);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so only compiles in a
    // void function. The error is read only when the check fails.
    EXPECT_FALSE(erreur) << *erreur;
    niveau.DepartJoueur = joueur;
    for (int i = 1; i <= MaxEnnemis; ++i) {
        niveau.DepartEnnemis[i] = joueur;
    }
    // The count is stored in one byte. The list counts from 0 and the level from 1, so cadeaux[0]
    // becomes gift 1.
    niveau.NbCadeaux = static_cast<std::uint8_t>(cadeaux.size());
    for (std::size_t j = 0; j < cadeaux.size(); ++j) {
        niveau.Cadeaux[static_cast<int>(j) + 1] = cadeaux[j];
    }
    return niveau;
}

TNiveau NiveauDeLongueRecherche() {
    return NiveauDessine({"BB:BBBBBBBBBBBBBB:BB", "..|..............|..", "..|--------------|..",
                          "..|..............|..", "..|..............|..", "..|.......^D.....|..",
                          "..|....../H#\\....|..", "..|...../#H##\\...|..", "..|..../##H###\\..|..",
                          "..|.../##.H..##\\.|..", "..!../###~H~~###\\!..",
                          "..../####~H~~####\\.."},
                         {0, 11}, {{3, 1},  {5, 1},  {9, 1},  {14, 1},  {16, 1},  {7, 2},  {12, 2},
                                   {2, 4},  {18, 4}, {17, 6}, {10, 5},  {8, 7},   {13, 7}, {6, 9},
                                   {15, 9}, {12, 9}, {9, 11}, {12, 11}, {19, 11}, {2, 11}});
}

void Dessiner(const std::vector<std::string>& lignes, int x0, int y0) {
    const auto erreur = RemplirPlan(Plan, lignes, x0, y0);
    // A failure here leaves this function only: the calling test goes on unless it checks for
    // fatal failures itself.
    ASSERT_FALSE(erreur) << *erreur;
}

void RemplirTout(TTypeCase kind) {
    Etat.NiveauActuel.Plan.Octets.fill(kind);
}

std::string OctetsFichier(const TNiveaux& niveaux, long taille) {
    std::string octets(sizeof niveaux, '\0');
    std::memcpy(octets.data(), &niveaux, sizeof niveaux);
    if (taille >= 0) {
        // Cuts the end off or pads with one fixed byte; 0 gives an empty file, and a negative size
        // keeps the records whole.
        octets.resize(static_cast<std::size_t>(taille), '\x2a');
    }
    return octets;
}

TDossierTemp::TDossierTemp() {
    std::random_device alea;
    chemin_ = std::filesystem::temp_directory_path() /
              ("zelvik-test-" + std::to_string(alea()) + "-" + std::to_string(alea()));
    std::filesystem::create_directories(chemin_);
}

TDossierTemp::~TDossierTemp() {
    // With an error code remove_all reports a failed removal without throwing, which a destructor
    // must not do.
    std::error_code erreur;
    std::filesystem::remove_all(chemin_, erreur);
}

void TDossierTemp::Ecrire(const std::filesystem::path& relatif, const std::string& octets) const {
    const auto fichier = chemin_ / relatif;
    // An ofstream creates the file but not its folders.
    std::filesystem::create_directories(fichier.parent_path());
    std::ofstream sortie(fichier, std::ios::binary);
    sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

std::string LireFichier(const std::filesystem::path& chemin) {
    std::ifstream entree(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
}

void SansBloquerSurFifo(const std::filesystem::path& fifo, const std::function<void()>& lecture) {
    auto fin = std::async(std::launch::async, lecture);
    if (fin.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the reading blocks on " << fifo;
        // Without O_NONBLOCK this open would itself hang if nobody had the FIFO open for reading;
        // with it, the call fails at once.
        const int bout = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (bout >= 0) {
            ::close(bout);
        }
    }
    // Waits for the reading to end and rethrows here whatever it threw.
    fin.get();
}

} // namespace zelvik::test
