// Any command line, as the simulator, the robot and the level tools read theirs: the bytes cut at
// each NUL into arguments. Each one is taken or refused with a reason, never a crash; what is
// taken is in range. Every argument is also read as a number of each kind the tools use and the
// answer compared with a plain reading digit by digit.
#include "fuzz/verifier.h"
#include "tools/niveaux/arguments_niveaux.h"
#include "tools/nombres.h"
#include "tools/robot/partie_robot.h"
#include "tools/sim/simulation.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace zelvik;

namespace {

// The number the text writes, digit by digit, if it is one: an optional '-', then digits only,
// its value kept while it stays within ±2^100.
std::optional<__int128> Reference(std::string_view texte) {
    std::size_t i = 0;
    const bool negatif = !texte.empty() && texte[0] == '-';
    i += negatif ? 1 : 0;
    if (i == texte.size()) {
        return std::nullopt;
    }
    __int128 valeur = 0;
    constexpr __int128 plafond = static_cast<__int128>(1) << 100;
    for (; i < texte.size(); ++i) {
        if (texte[i] < '0' || texte[i] > '9') {
            return std::nullopt;
        }
        valeur = std::min<__int128>(plafond, valeur * 10 + (texte[i] - '0'));
    }
    return negatif ? -valeur : valeur;
}

template <typename T>
void ComparerNombre(std::string_view texte, T min, T max) {
    const auto lu = LireNombre<T>(texte, min, max);
    auto attendu = Reference(texte);
    // An unsigned type takes no sign, not even "-0".
    if (std::numeric_limits<T>::is_signed == false && !texte.empty() && texte[0] == '-') {
        attendu.reset();
    }
    const bool dansLesBornes = attendu && *attendu >= min && *attendu <= max;
    Verifier(lu.has_value() == dansLesBornes);
    Verifier(!lu || static_cast<__int128>(*lu) == *attendu);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A command line is short; longer inputs are not kept.
    if (size > 4096) {
        return -1;
    }
    const std::string_view octets(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    for (std::size_t debut = 0; debut <= octets.size() && args.size() < 64;) {
        const auto fin = std::min(octets.find('\0', debut), octets.size());
        args.push_back(octets.substr(debut, fin - debut));
        debut = fin + 1;
    }
    for (const auto arg : args) {
        ComparerNombre<int>(arg, 1, NbNiveaux);
        ComparerNombre<int>(arg, -128, 127);
        ComparerNombre<long>(arg, 0, std::numeric_limits<long>::max());
        ComparerNombre<std::uint32_t>(arg, 0, std::numeric_limits<std::uint32_t>::max());
        ComparerNombre<std::uint64_t>(arg, 1, std::numeric_limits<std::uint64_t>::max());
        const auto numero = niveaux::LireNumeroNiveau(arg);
        Verifier(numero.index() == 1 || (std::get<0>(numero) >= 1 && std::get<0>(numero) <= 18));
    }

    const auto sim = sim::AnalyserArguments(args);
    if (const auto* options = std::get_if<sim::TOptions>(&sim)) {
        Verifier(options->Niveau >= 1 && options->Niveau <= NbNiveaux);
        Verifier(options->NbEnnemis >= 1 && options->NbEnnemis <= MaxEnnemis);
    } else {
        Verifier(!std::get<std::string>(sim).empty());
    }
    const auto robot = robot::AnalyserArgumentsRobot(args);
    if (const auto* options = std::get_if<robot::TOptionsRobot>(&robot)) {
        Verifier(options->NbParties >= 1 && options->MaxTicks >= 1);
    } else {
        Verifier(!std::get<std::string>(robot).empty());
    }
    const auto verifier = niveaux::AnalyserArgumentsVerifier(args);
    if (const auto* arguments = std::get_if<niveaux::TArgumentsVerifier>(&verifier)) {
        Verifier(arguments->Aide || !arguments->Fichier.empty());
        for (const int n : arguments->Numeros) {
            Verifier(n >= 1 && n <= NbNiveaux);
        }
    } else {
        Verifier(!std::get<std::string>(verifier).empty());
    }
    const auto afficher = niveaux::AnalyserArgumentsAfficher(args);
    if (const auto* arguments = std::get_if<niveaux::TArgumentsAfficher>(&afficher)) {
        Verifier(arguments->Aide || !arguments->Fichier.empty());
        Verifier(arguments->Seul >= 0 && arguments->Seul <= NbNiveaux);
    } else {
        Verifier(!std::get<std::string>(afficher).empty());
    }
    return 0;
}
