#pragma once

#include "jeu/niveaux.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zelvik::test {

// A level with every visible cell empty and the ring walled, the player at (1, 1), the enemies
// at (2..5, 1), one gift at (6, 1) and the door at (10, 1).
TNiveau NiveauSimple();

// A level walled everywhere but the rows drawn with the level characters from cell (0, 0), the
// player and every enemy starting at `joueur`, with these gifts.
TNiveau NiveauDessine(const std::vector<std::string>& lignes, TPosition joueur,
                      const std::vector<TPosition>& cadeaux);

// A level with a way through that the search takes long to find: twenty gifts around and under
// a pyramid of stairs, too many to weigh every order of them.
TNiveau NiveauDeLongueRecherche();

// Puts a small grid drawn with the level characters into the live grid, its first character at
// cell (x0, y0); fails the test on a bad character.
void Dessiner(const std::vector<std::string>& lignes, int x0, int y0);

// The live grid's cells all set to `kind`, ring included.
void RemplirTout(TTypeCase kind);

// The bytes of a level file made of these records, cut or padded to `taille` bytes when given.
std::string OctetsFichier(const TNiveaux& niveaux, long taille = -1);

// The whole contents of a file; empty when it cannot be read.
std::string LireFichier(const std::filesystem::path& chemin);

// A fresh temporary folder, removed with the object.
class TDossierTemp {
  public:
    TDossierTemp();
    ~TDossierTemp();
    TDossierTemp(const TDossierTemp&) = delete;
    TDossierTemp& operator=(const TDossierTemp&) = delete;
    const std::filesystem::path& Chemin() const { return chemin_; }
    // Writes a file below the folder, making its parent folders.
    void Ecrire(const std::filesystem::path& relatif, const std::string& octets) const;

  private:
    std::filesystem::path chemin_;
};

// Runs `lecture`, which may open the FIFO `fifo`. A reading that blocks there fails the test
// instead of hanging it: after a few seconds the FIFO's other end is opened, so that it returns.
void SansBloquerSurFifo(const std::filesystem::path& fifo, const std::function<void()>& lecture);

} // namespace zelvik::test
