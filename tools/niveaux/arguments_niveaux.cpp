/*
 * Turns the words that follow a tool's name into a filled structure, or into the reason, in
 * French, why they are refused. Both analysers start with Trier, which separates options from
 * plain words, then take the first word as the file and read the rest as level numbers. A request
 * for help returns before the plain words are used. Printing and opening the file are left to the
 * caller.
 */
#include "tools/niveaux/arguments_niveaux.h"

#include "jeu/niveaux.h"
#include "tools/nombres.h"

namespace zelvik::niveaux {

namespace {

// The range in both usage texts is typed by hand while LireNumeroNiveau takes its bound from
// NbNiveaux, so they have to change together.
constexpr std::string_view TexteUsageVerifier =
    "Usage : zelvik-niveaux-verifier [--carte] FICHIER [N...]\n"
    "  Vérifie chaque niveau du fichier de niveaux ou du recueil (ou les niveaux N, de 1 à 18) :\n"
    "  les règles dont le jeu a besoin, puis la recherche d'une façon de le finir seul.\n"
    "  --carte   affiche aussi les cases que le joueur atteint sans feu\n"
    "  --help    affiche cette aide\n";

constexpr std::string_view TexteUsageAfficher =
    "Usage : zelvik-niveaux-afficher FICHIER [N]\n"
    "  Affiche les niveaux du fichier de niveaux ou du recueil (ou le niveau N, de 1 à 18) sous\n"
    "  la forme des sources.\n"
    "  --help    affiche cette aide\n";

// The options every level tool knows, and the plain words in order. Returns why the command line
// is refused, or nothing.
std::optional<std::string> Trier(const std::vector<std::string_view>& args, bool* carte, bool& aide,
                                 std::vector<std::string_view>& mots) {
    bool finDesOptions = false;
    for (const auto arg : args) {
        // A lone "-" and an empty argument count as plain words. After "--" everything does, so
        // "-- --carte" names a file called "--carte".
        if (finDesOptions || arg.size() < 2 || arg[0] != '-') {
            mots.push_back(arg);
        } else if (arg == "--") {
            finDesOptions = true;
        } else if (arg == "--help" || arg == "-h") {
            aide = true;
        } else if (carte != nullptr && arg == "--carte") {
            *carte = true;
        } else {
            // Refuses at once, even if --help is also on the line. A tool that passes a null
            // `carte` gets here for --carte too.
            return "option inconnue " + Cite(arg) + ".";
        }
    }
    if (!aide && mots.empty()) {
        return std::string("fichier des niveaux manquant.");
    }
    if (!aide && mots.front().empty()) {
        return std::string("nom de fichier des niveaux vide.");
    }
    return std::nullopt;
}

} // namespace

std::variant<int, std::string> LireNumeroNiveau(std::string_view texte) {
    if (const auto n = LireNombre<int>(texte, 1, NbNiveaux)) {
        return *n;
    }
    return "niveau de 1 à " + std::to_string(NbNiveaux) + " attendu, pas " + Cite(texte) + ".";
}

std::variant<TArgumentsVerifier, std::string>
AnalyserArgumentsVerifier(const std::vector<std::string_view>& args) {
    TArgumentsVerifier arguments;
    std::vector<std::string_view> mots;
    if (auto refus = Trier(args, &arguments.Carte, arguments.Aide, mots)) {
        return *refus;
    }
    // Has to come before mots.front(): Trier accepts an empty list of words when help is asked
    // for.
    if (arguments.Aide) {
        return arguments;
    }
    arguments.Fichier = std::filesystem::path(mots.front());
    // Numbers keep the order given, repeats included, and the first bad one refuses the whole
    // line.
    for (std::size_t k = 1; k < mots.size(); ++k) {
        auto numero = LireNumeroNiveau(mots[k]);
        if (auto* refus = std::get_if<std::string>(&numero)) {
            return std::move(*refus);
        }
        arguments.Numeros.push_back(std::get<int>(numero));
    }
    return arguments;
}

std::variant<TArgumentsAfficher, std::string>
AnalyserArgumentsAfficher(const std::vector<std::string_view>& args) {
    TArgumentsAfficher arguments;
    std::vector<std::string_view> mots;
    if (auto refus = Trier(args, nullptr, arguments.Aide, mots)) {
        return *refus;
    }
    if (arguments.Aide) {
        return arguments;
    }
    // Tested before the number is read, so "f 99 3" is refused for the extra 3 and not for the 99.
    if (mots.size() > 2) {
        return "un seul niveau à la fois, pas " + Cite(mots[2]) + ".";
    }
    arguments.Fichier = std::filesystem::path(mots.front());
    if (mots.size() == 2) {
        auto numero = LireNumeroNiveau(mots[1]);
        if (auto* refus = std::get_if<std::string>(&numero)) {
            return std::move(*refus);
        }
        // LireNumeroNiveau accepts nothing below 1, which leaves 0 free to mean that no level was
        // named.
        arguments.Seul = std::get<int>(numero);
    }
    return arguments;
}

std::string_view UsageVerifier() {
    return TexteUsageVerifier;
}

std::string_view UsageAfficher() {
    return TexteUsageAfficher;
}

} // namespace zelvik::niveaux
