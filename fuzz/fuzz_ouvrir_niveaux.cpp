// Any bytes opened as the tools and the editor open a level file: the game's reading and check,
// and the text form of every level read, which must read back as the same 359 bytes.
// What was read gives back the bytes it was read from. (What the editor then does with the
// levels, its checks with their cells and its palette, is fuzz_editeur.)
#include "fuzz/verifier.h"
#include "tools/niveaux/fichier_niveaux.h"
#include "tools/niveaux/source_niveau.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace zelvik;
using namespace zelvik::niveaux;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A byte past the 18 records stands for any longer file, which reads the same: longer inputs
    // are not kept.
    if (size > NbNiveaux * TailleNiveau + 1) {
        return -1;
    }
    const auto octets = std::as_bytes(std::span(data, size));
    const TFichierOuvert ouvert = LireOctetsNiveaux(octets);
    const std::size_t complets = std::min<std::size_t>(NbNiveaux, size / TailleNiveau);
    Verifier(static_cast<std::size_t>(ouvert.NiveauxLus) == complets);
    Verifier(static_cast<bool>(ouvert.ErreurLecture) == (complets < NbNiveaux));
    // Every record, even one the game refuses, reads back from its text form byte for byte.
    for (int i = 1; i <= ouvert.NiveauxLus; ++i) {
        const TNiveau& niveau = ouvert.Niveaux[i];
        const auto relu = LireSourceNiveau(EcrireSourceNiveau(niveau));
        Verifier(std::holds_alternative<TNiveau>(relu));
        Verifier(std::memcmp(&std::get<TNiveau>(relu), &niveau, TailleNiveau) == 0);
    }
    const std::string rendu = OctetsNiveaux(ouvert.Niveaux);
    const std::size_t lus = TailleNiveau * static_cast<std::size_t>(ouvert.NiveauxLus);
    Verifier(std::memcmp(rendu.data(), data, lus) == 0);
    return 0;
}
