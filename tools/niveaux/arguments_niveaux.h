#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelvik::niveaux {

// The command lines of the level tools that take a level file and level numbers. Numbers are read
// whole, in 1..18 (tools/nombres.h); an unknown option, a missing file or a second file is
// refused with the reason; --help asks for the usage and nothing else.

// zelvik-niveaux-verifier [--carte] FICHIER [N...]
struct TArgumentsVerifier {
    std::filesystem::path Fichier;
    bool Carte = false;
    std::vector<int> Numeros; // empty: every level
    bool Aide = false;
};
std::variant<TArgumentsVerifier, std::string>
AnalyserArgumentsVerifier(const std::vector<std::string_view>& args);
std::string_view UsageVerifier();

// zelvik-niveaux-afficher FICHIER [N]
struct TArgumentsAfficher {
    std::filesystem::path Fichier;
    int Seul = 0; // 0: every level
    bool Aide = false;
};
std::variant<TArgumentsAfficher, std::string>
AnalyserArgumentsAfficher(const std::vector<std::string_view>& args);
std::string_view UsageAfficher();

// A level number as a command line gives it, or why it is refused ("niveau de 1 à 18 attendu,
// pas « 19 ».").
std::variant<int, std::string> LireNumeroNiveau(std::string_view texte);

} // namespace zelvik::niveaux
