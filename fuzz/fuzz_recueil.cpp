// Any bytes read as a pack, as the game, the tools and the editor read one that a stranger sent:
// never a crash, and never an endless reading. A pack that reads, written again, reads back as
// the same pack, levels and texts alike; and every level it holds goes through the level file
// form unchanged.
#include "fuzz/verifier.h"
#include "tools/niveaux/fichier_niveaux.h"
#include "tools/niveaux/recueil.h"

#include <cstdint>
#include <cstring>
#include <string_view>

using namespace zelvik;
using namespace zelvik::niveaux;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view texte(reinterpret_cast<const char*>(data), size);
    const TRecueilLu lu = LireRecueil(texte);
    if (lu.Erreur) {
        Verifier(!lu.Erreur->Texte.empty());
        return 0;
    }
    Verifier(!lu.Recueil.Textes.Nom.empty());
    const TRecueilLu relu = LireRecueil(EcrireRecueil(lu.Recueil));
    Verifier(!relu.Erreur);
    Verifier(relu.Recueil == lu.Recueil);
    for (int i = 1; i <= NbNiveaux; ++i) {
        Verifier(!relu.Illisibles[i]);
        Verifier(!lu.Illisibles[i] || lu.Recueil.Niveaux[i] == TNiveau{});
    }
    const std::string octets = OctetsNiveaux(lu.Recueil.Niveaux);
    const TFichierOuvert fichier = LireOctetsNiveaux(std::as_bytes(std::span(octets)));
    Verifier(!fichier.ErreurLecture && fichier.Niveaux == lu.Recueil.Niveaux);
    return 0;
}
