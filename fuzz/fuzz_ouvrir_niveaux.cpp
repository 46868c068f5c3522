// Any bytes opened as the editor opens a level file: the game's reading and check, the checks
// with their cells on every level read, and the text form of every level the game accepts, which
// must read back as the same level. What was read gives back the bytes it was read from. The
// editor's palette works on every level it shows, damaged or not, and keeps the gift count in
// bounds.
#include "editeur/ouverture.h"
#include "editeur/pieces.h"
#include "tools/niveaux/diagnostic.h"
#include "tools/niveaux/fichier_niveaux.h"
#include "tools/niveaux/source_niveau.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace zelvik;
using namespace zelvik::niveaux;

namespace {

// The text form keeps only the gifts in use.
TNiveau SansCadeauxInutilises(TNiveau niveau) {
    for (int j = niveau.NbCadeaux + 1; j <= MaxCadeaux; ++j) {
        niveau.Cadeaux[j] = {};
    }
    return niveau;
}

void Verifier(bool condition) {
    if (!condition) {
        std::abort();
    }
}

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
    const auto octets = std::as_bytes(std::span(data, size));
    const TFichierOuvert ouvert = LireOctetsNiveaux(octets);
    const std::size_t complets = std::min<std::size_t>(NbNiveaux, size / TailleNiveau);
    Verifier(static_cast<std::size_t>(ouvert.NiveauxLus) == complets);
    Verifier(static_cast<bool>(ouvert.ErreurLecture) == (complets < NbNiveaux));
    Verifier(!ouvert.Refuse && ouvert.Taille == size);
    const std::size_t entier = TailleNiveau * NbNiveaux;
    Verifier(OctetsEnTrop(ouvert) == (size > entier ? size - entier : 0));
    for (int i = 1; i <= ouvert.NiveauxLus; ++i) {
        const TNiveau& niveau = ouvert.Niveaux[i];
        EssayerLaPalette(niveau);
        const auto problemes = DiagnostiquerNiveau(niveau, i);
        const bool refuse = !problemes.empty() && problemes.front().RefusParLeJeu;
        Verifier(refuse == static_cast<bool>(VerifierNiveau(niveau, i)));
        for (const auto& probleme : problemes) {
            Verifier(!probleme.Texte.empty());
            Verifier(!probleme.Case || EstStockee(probleme.Case->X, probleme.Case->Y));
        }
        if (refuse) {
            continue;
        }
        const auto relu = LireSourceNiveau(EcrireSourceNiveau(niveau));
        Verifier(std::holds_alternative<TNiveau>(relu));
        Verifier(std::get<TNiveau>(relu) == SansCadeauxInutilises(niveau));
    }
    // The editor shows every record read as it is, and something it can edit for the others.
    const TNiveaux montres = zelvik::editeur::NiveauxMontres(ouvert, size);
    for (int i = 1; i <= NbNiveaux; ++i) {
        Verifier(i > ouvert.NiveauxLus || montres[i] == ouvert.Niveaux[i]);
        if (i > ouvert.NiveauxLus + 1) {
            Verifier(montres[i] == NiveauVide());
        }
        if (i > ouvert.NiveauxLus) {
            EssayerLaPalette(montres[i]);
        }
    }
    const std::string rendu = OctetsNiveaux(ouvert.Niveaux);
    const std::size_t lus = TailleNiveau * static_cast<std::size_t>(ouvert.NiveauxLus);
    Verifier(std::memcmp(rendu.data(), data, lus) == 0);
    return 0;
}
