// The robot's JSON lines as the difficulty table reads them: any bytes give games or a reason,
// never a crash, and the table is written from whatever was read. The heat map is left out: drawn
// from the same counts, it would only slow each run down.
#include "tools/difficulte/mesures.h"
#include "tools/difficulte/rapport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace zelvik::difficulte;
    std::istringstream flux(std::string(reinterpret_cast<const char*>(donnees), taille));
    TMesures mesures;
    LireParties(flux, THabilete::Expert, mesures);
    EcrireRapport(mesures, TContexte{});
    return 0;
}
