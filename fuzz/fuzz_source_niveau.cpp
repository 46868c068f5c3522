// Any bytes as a level source, read as the compiler reads one: through the bounded file reading,
// then the text form. A text is read back as the same level once written again, or refused with
// a line that exists and a reason; the bounded reading gives the bytes whole or says the file is
// too long.
#include "tools/niveaux/lecture_bornee.h"
#include "tools/niveaux/source_niveau.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

using namespace zelvik;
using namespace zelvik::niveaux;

namespace {

void Verifier(bool condition) {
    if (!condition) {
        std::abort();
    }
}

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view texte(reinterpret_cast<const char*>(data), size);
    EssayerLaLectureBornee(texte);
    const auto lu = LireSourceNiveau(texte);
    if (const auto* erreur = std::get_if<TErreurSource>(&lu)) {
        const auto lignes = std::count(texte.begin(), texte.end(), '\n') + 1;
        Verifier(!erreur->Texte.empty() && erreur->Ligne >= 0 && erreur->Ligne <= lignes);
        return 0;
    }
    const TNiveau& niveau = std::get<TNiveau>(lu);
    Verifier(niveau.NbCadeaux <= MaxCadeaux);
    const auto relu = LireSourceNiveau(EcrireSourceNiveau(niveau, "relu"));
    Verifier(std::holds_alternative<TNiveau>(relu) && std::get<TNiveau>(relu) == niveau);
    return 0;
}
