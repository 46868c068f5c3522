/*
 * Reduces the problems found by the diagnostic functions to their texts, for callers that only
 * print or count them.
 */
#include "tools/niveaux/verification.h"

#include "tools/niveaux/diagnostic.h"

namespace zelvik::niveaux {

namespace {

// Taken by value so that the texts can be moved out; their order is kept.
std::vector<std::string> Textes(std::vector<TProbleme> problemes) {
    std::vector<std::string> textes;
    for (auto& probleme : problemes) {
        textes.push_back(std::move(probleme.Texte));
    }
    return textes;
}

} // namespace

std::vector<std::string> VerifierRegles(const TNiveau& niveau, int numero) {
    return Textes(DiagnostiquerNiveau(niveau, numero));
}

std::vector<std::string> VerifierAnneau(const TNiveau& niveau) {
    return Textes(DiagnostiquerAnneau(niveau));
}

} // namespace zelvik::niveaux
