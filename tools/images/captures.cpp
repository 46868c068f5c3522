// zelvik-captures DOSSIER N SORTIE.png
//     Draws level N as the game shows it when it starts, from the files of DOSSIER (the folder
//     that holds zelvdata/): the cells, the gifts, the four enemies and the player on their start
//     cells, figures drawn over the level with their black left out, half a cell higher on
//     stairs. Writes an 800 x 480 PNG.
#include "jeu/niveaux.h"
#include "tools/images/bmp.h"
#include "tools/images/fichiers.h"
#include "tools/images/png.h"
#include "tools/nombres.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace zelvik;
using namespace zelvik::images;

namespace {

constexpr std::array<const char*, NbTypesCase> FichiersCases = {
    "mur",   "fenetre",  "tourelle", "vide",     "echelle",  "corde",   "escagd",  "escadg",
    "beton", "plandeau", "barresus", "portefer", "boutcord", "boutech", "cordesus"};

constexpr int PoseDebout = 15;
constexpr int PremiereFigureEnnemie = 20;

TToile Charger(const fs::path& fichier) {
    auto image = DecoderBmp(LireFichier(fichier));
    if (!image) {
        throw std::runtime_error("image illisible : " + fichier.string());
    }
    return *image;
}

int HautFigure(const TNiveau& niveau, TPosition p) {
    const TTypeCase kind = niveau.Plan(p.X, p.Y);
    return PixelLigne(p.Y) - (kind == tcEscaGD || kind == tcEscaDG ? TailleCase / 2 : 0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage : zelvik-captures DOSSIER N SORTIE.png\n");
        return 2;
    }
    try {
        const fs::path donnees = fs::path(argv[1]) / "zelvdata";
        const auto lu = LireNombre<int>(argv[2], 1, NbNiveaux);
        if (!lu) {
            throw std::runtime_error("niveau de 1 à 18 attendu, pas " + Cite(argv[2]) + ".");
        }
        const int numero = *lu;
        TNiveaux niveaux{};
        if (const auto erreur = LireNiveauxFichier(donnees / "Niveaux.Dat", niveaux)) {
            throw std::runtime_error(*erreur);
        }
        const TNiveau& niveau = niveaux[numero];
        TToile decor(NbColonnesVisibles * TailleCase, NbLignesVisibles * TailleCase);
        for (int x = 0; x < NbColonnesVisibles; ++x) {
            for (int y = 0; y < NbLignesVisibles; ++y) {
                const auto kind = static_cast<std::size_t>(niveau.Plan(x, y));
                decor.Coller(Charger(donnees / (std::string(FichiersCases.at(kind)) + ".bmp")),
                             PixelColonne(x), PixelLigne(y), false);
            }
        }
        // Stacked as on the game screen: the player, then the gifts, then the enemies.
        const TToile joueur = Charger(donnees / ("zelvIV" + std::to_string(PoseDebout) + ".bmp"));
        decor.Coller(joueur, PixelColonne(niveau.DepartJoueur.X),
                     HautFigure(niveau, niveau.DepartJoueur), true);
        const TToile cadeau = Charger(donnees / "cadeau.bmp");
        for (int j = 1; j <= niveau.NbCadeaux; ++j) {
            decor.Coller(cadeau, PixelColonne(niveau.Cadeaux[j].X), PixelLigne(niveau.Cadeaux[j].Y),
                         true);
        }
        const TToile ennemi = Charger(
            donnees / ("zelvIV" + std::to_string(PremiereFigureEnnemie + PoseDebout) + ".bmp"));
        for (int i = 1; i <= MaxEnnemis; ++i) {
            decor.Coller(ennemi, PixelColonne(niveau.DepartEnnemis[i].X),
                         HautFigure(niveau, niveau.DepartEnnemis[i]), true);
        }
        EcrireFichier(argv[3], EncoderPng(decor));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zelvik-captures : %s\n", e.what());
        return 1;
    }
}
