// Any bytes as a level source, read as the compiler reads one: through the bounded file reading,
// then the text form of one level and that of a pack. A text is read back as the same level (the
// same records, for a pack) once written again, or refused with a line that exists and a reason;
// the bounded reading gives the bytes whole or says the file is too long.
#include "fuzz/verifier.h"
#include "tools/niveaux/lecture_bornee.h"
#include "tools/niveaux/recueil.h"
#include "tools/niveaux/source_niveau.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

using namespace zelvik;
using namespace zelvik::niveaux;

namespace {

// A small bound, so that the fuzzer reaches it with inputs of a few kilobytes.
constexpr std::size_t Borne = 4096;

// The bytes through a file descriptor's path, as a tool opens a source.
void EssayerLaLectureBornee(std::string_view texte) {
    const int fd = ::memfd_create("source", 0);
    if (fd < 0) {
        return;
    }
    if (::write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size())) {
        const auto lu = LireFichierBorne("/proc/self/fd/" + std::to_string(fd), Borne);
        if (texte.size() <= Borne) {
            Verifier(EstLu(lu) && std::get<0>(lu) == texte);
        } else {
            Verifier(!EstLu(lu) && std::get<1>(lu) == "Fichier trop long : plus de 4096 octets.");
        }
    }
    ::close(fd);
}

// A pack that reads whole is written back and read again with the same records; an error is on
// a line of the text.
void EssayerLeRecueil(std::string_view texte, std::ptrdiff_t lignes) {
    const TRecueilLu lu = LireRecueil(texte);
    if (lu.Erreur) {
        Verifier(!lu.Erreur->Texte.empty() && lu.Erreur->Ligne >= 0 && lu.Erreur->Ligne <= lignes);
        return;
    }
    for (int i = 1; i <= NbNiveaux; ++i) {
        if (lu.Illisibles[i]) {
            Verifier(!lu.Illisibles[i]->Texte.empty() && lu.Illisibles[i]->Ligne <= lignes);
            Verifier(lu.Recueil.Niveaux[i] == TNiveau{});
            return;
        }
    }
    const TRecueilLu relu = LireRecueil(EcrireRecueil(lu.Recueil));
    Verifier(!relu.Erreur && relu.Recueil.Niveaux == lu.Recueil.Niveaux);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A pack of 18 levels with their texts is some ten kilobytes; far past that, a longer text
    // teaches nothing more and such inputs are not kept.
    if (size > 64 * 1024) {
        return -1;
    }
    const std::string_view texte(reinterpret_cast<const char*>(data), size);
    EssayerLaLectureBornee(texte);
    const auto lignes = std::count(texte.begin(), texte.end(), '\n') + 1;
    EssayerLeRecueil(texte, lignes);
    const auto lu = LireSourceNiveau(texte);
    if (const auto* erreur = std::get_if<TErreurSource>(&lu)) {
        Verifier(!erreur->Texte.empty() && erreur->Ligne >= 0 && erreur->Ligne <= lignes);
        return 0;
    }
    const TNiveau& niveau = std::get<TNiveau>(lu);
    Verifier(niveau.NbCadeaux <= MaxCadeaux);
    const auto relu = LireSourceNiveau(EcrireSourceNiveau(niveau, "relu"));
    Verifier(std::holds_alternative<TNiveau>(relu) && std::get<TNiveau>(relu) == niveau);
    return 0;
}
