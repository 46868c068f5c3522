// Any bytes opened in the editor: it shows every record read as it is and something it can edit
// for the others; its checks with their cells agree with the game's refusal and point inside the
// grid; its palette works on what it shows, damaged or not, and keeps the gift count in bounds.
#include "editeur/ouverture.h"
#include "editeur/pieces.h"
#include "fuzz/verifier.h"
#include "tools/niveaux/diagnostic.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace zelvik;
using namespace zelvik::niveaux;

namespace {

// The eyedropper then the brush changes nothing; clearing every visible cell twice leaves them
// empty and without gifts; gifts are added up to 20 and no further (a damaged count above 20
// counts as full).
void EssayerLaPalette(const TNiveau& lu) {
    using namespace zelvik::editeur;
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            const TPiece piece = PieceSous(lu, x, y);
            TNiveau copie = lu;
            const TPose pose = Poser(copie, piece, x, y);
            // Gifts and starts are put in the visible area only; an unknown kind is not painted.
            const bool horsDuJeu =
                piece.Sorte == TSortePiece::Case ? piece.Kind >= NbTypesCase : !EstVisible(x, y);
            Verifier(pose == (horsDuJeu ? TPose::HorsDuJeu : TPose::Inchangee));
        }
    }
    TNiveau niveau = lu;
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y < NbLignesVisibles; ++y) {
            Effacer(niveau, x, y);
            Effacer(niveau, x, y);
            Verifier(niveau.Plan(x, y) == tcVide && CadeauEn(niveau, x, y) == 0);
        }
    }
    Verifier(niveau.NbCadeaux <= lu.NbCadeaux);
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y < NbLignesVisibles; ++y) {
            const int avant = niveau.NbCadeaux;
            const TPose pose = Poser(niveau, PieceCadeau(), x, y);
            Verifier(pose == (avant < MaxCadeaux ? TPose::Faite : TPose::TropDeCadeaux));
            Verifier(niveau.NbCadeaux == (avant < MaxCadeaux ? avant + 1 : avant));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A byte past the 18 records stands for any longer file: longer inputs are not kept.
    if (size > NbNiveaux * TailleNiveau + 1) {
        return -1;
    }
    const TFichierOuvert ouvert = LireOctetsNiveaux(std::as_bytes(std::span(data, size)));
    // The editor shows every record read as it is, and something it can edit for the others.
    const TNiveaux montres = zelvik::editeur::NiveauxMontres(ouvert, size);
    for (int i = 1; i <= NbNiveaux; ++i) {
        Verifier(i > ouvert.NiveauxLus || montres[i] == ouvert.Niveaux[i]);
        if (i > ouvert.NiveauxLus + 1) {
            Verifier(montres[i] == NiveauVide());
        }
    }
    // The checks and the palette on the first level shown, read or not, and the palette on the
    // first one past the reading: every level goes through the same code, and each pass costs a
    // search of what the player reaches or a few hundred strokes.
    const auto problemes = DiagnostiquerNiveau(montres[1], 1);
    Verifier(static_cast<bool>(VerifierNiveau(montres[1], 1)) ==
             (!problemes.empty() && problemes.front().RefusParLeJeu));
    for (const auto& probleme : problemes) {
        Verifier(!probleme.Texte.empty());
        Verifier(!probleme.Case || EstStockee(probleme.Case->X, probleme.Case->Y));
    }
    EssayerLaPalette(montres[1]);
    if (ouvert.NiveauxLus >= 1 && ouvert.NiveauxLus < NbNiveaux) {
        EssayerLaPalette(montres[ouvert.NiveauxLus + 1]);
    }
    return 0;
}
