// zelvik-images RACINE
//     Draws every picture of the game and writes it below RACINE: the cell pictures, the gift
//     and the 40 figure frames in zelvdata/, the game screen's pictures, the icon and the title
//     picture in ecrans/ressources/.
// zelvik-images --planche SORTIE.png
//     Writes all the pictures, four times their size, on one sheet to look at.
#include "jeu/grille.h"
#include "tools/images/bmp.h"
#include "tools/images/cases.h"
#include "tools/images/fichiers.h"
#include "tools/images/figures.h"
#include "tools/images/jpeg.h"
#include "tools/images/png.h"
#include "tools/images/ressources.h"

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace zelvik;
using namespace zelvik::images;

namespace {

// File stems indexed by the numeric value of the cell type: ImagesDeDonnees pairs entry k with the
// picture of cell k, so the order here must follow TTypeCase. One name too many fails to compile,
// but one too few leaves an empty name at the end.
constexpr std::array<std::string_view, NbTypesCase> FichiersCases = {
    "mur",   "fenetre",  "tourelle", "vide",     "echelle",  "corde",   "escagd",  "escadg",
    "beton", "plandeau", "barresus", "portefer", "boutcord", "boutech", "cordesus"};

// On libjpeg's quality scale of 0 to 100; only the title picture uses it.
constexpr int QualiteTitre = 90;

// Nom is the bare stem. Generer appends the folder and extension, while Planche uses only the
// picture.
struct TImageNommee {
    std::string Nom;
    TToile Image;
};

std::vector<TImageNommee> ImagesDeDonnees() {
    std::vector<TImageNommee> images;
    for (int k = 0; k < NbTypesCase; ++k) {
        images.push_back({std::string(FichiersCases[static_cast<std::size_t>(k)]),
                          DessinerCase(static_cast<TTypeCase>(k))});
    }
    images.push_back({"cadeau", DessinerCadeau()});
    // The first 20 numbers are the player's poses and the next 20 the enemy's, so n = 27 gives
    // zelvIV27, the enemy in pose 7.
    for (int n = 0; n < 2 * NbPoses; ++n) {
        images.push_back({"zelvIV" + std::to_string(n), DessinerFigure(n % NbPoses, n < NbPoses)});
    }
    return images;
}

// Kept apart from ImagesDeDonnees because Generer writes these to another folder.
std::vector<TImageNommee> ImagesDeLEcran() {
    std::vector<TImageNommee> images;
    images.push_back({"siglecadeaux", DessinerSigleCadeaux()});
    images.push_back({"siglevies", DessinerSigleVies()});
    images.push_back({"sigleniveau", DessinerSigleNiveau()});
    images.push_back({"porteouv", DessinerPorteOuverte()});
    images.push_back({"joueur", DessinerJoueurDebout()});
    images.push_back({"feu", DessinerFeu()});
    return images;
}

// Files are written one by one, and an exception ends the run with the earlier ones left in place.
void Generer(const fs::path& racine) {
    for (const auto& [nom, image] : ImagesDeDonnees()) {
        EcrireFichier(racine / "zelvdata" / (nom + ".bmp"), EncoderBmp8(image));
    }
    const fs::path ressources = racine / "ecrans" / "ressources";
    for (const auto& [nom, image] : ImagesDeLEcran()) {
        EcrireFichier(ressources / (nom + ".bmp"), EncoderBmp8(image));
    }
    // The icon and the title stay out of the lists because each takes an encoder of its own.
    EcrireFichier(ressources / "icone.bmp", EncoderBmp4(DessinerIcone()));
    EcrireFichier(ressources / "titre.jpg", EncoderJpeg(DessinerTitre(), QualiteTitre));
}

// Every picture four times its size on a grey sheet, ten to a row, the title below.
void Planche(const fs::path& sortie) {
    auto images = ImagesDeDonnees();
    for (auto& image : ImagesDeLEcran()) {
        images.push_back(std::move(image));
    }
    images.push_back({"icone", DessinerIcone()});
    constexpr int Facteur = 4;
    // One enlarged 40-pixel picture plus an 8-pixel gap: 168 pixels from one picture to the next.
    constexpr int Pas = 40 * Facteur + 8;
    constexpr int ParLigne = 10;
    // Division rounded up, so that a last, partly filled row gets its space: 61 to 70 pictures all
    // give 7 rows.
    const int lignes = (static_cast<int>(images.size()) + ParLigne - 1) / ParLigne;
    TToile titre = DessinerTitre();
    TToile planche(ParLigne * Pas + 8, lignes * Pas + 8 + titre.Hauteur() + 8, {96, 96, 96});
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Picture 23 falls in column 3 of row 2, at x = 8 + 3 * 168 = 512 and y = 8 + 2 * 168 =
        // 344.
        const int x = 8 + static_cast<int>(i % ParLigne) * Pas;
        const int y = 8 + static_cast<int>(i / ParLigne) * Pas;
        planche.Coller(images[i].Image.Agrandie(Facteur), x, y, false);
    }
    planche.Coller(titre, 8, lignes * Pas + 8, false);
    EcrireFichier(sortie, EncoderPng(planche));
}

} // namespace

// Returns 0 on success, 1 when an exception reached this point and 2 for a wrong number or form of
// arguments. A single argument is taken as RACINE whatever its text.
int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string_view(argv[1]) == "--planche") {
            Planche(argv[2]);
            return 0;
        }
        if (argc == 2) {
            Generer(argv[1]);
            return 0;
        }
        std::fprintf(stderr, "usage : zelvik-images RACINE | zelvik-images --planche SORTIE.png\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zelvik-images : %s\n", e.what());
        return 1;
    }
}
