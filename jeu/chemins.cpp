/*
 * Turns a backslash-separated data path into a path on disk under a base folder. Each name is
 * checked, then looked up in the folder found so far, exactly first and then ignoring case. A
 * refused name gives an empty path; a missing one is kept as written.
 */
#include "jeu/chemins.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace zelvik {

namespace {

bool MemeNomSansCasse(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Refusing "..", "/" and empty names also refuses a leading or doubled backslash.
bool EstNomSimple(std::string_view nom) {
    return !nom.empty() && nom != "." && nom != ".." && nom.find('/') == std::string_view::npos &&
           nom.find('\0') == std::string_view::npos;
}

std::filesystem::path TrouverDans(const std::filesystem::path& dossier, std::string_view nom) {
    std::filesystem::path exact = dossier / std::string(nom);
    std::error_code erreur;
    if (std::filesystem::exists(exact, erreur)) {
        return exact;
    }
    // A folder that cannot be read ends the loop through the error code instead of throwing, and
    // the exact spelling is returned.
    for (std::filesystem::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        const std::string present = it->path().filename().string();
        if (MemeNomSansCasse(present, nom)) {
            return it->path();
        }
    }
    return exact;
}

} // namespace

std::filesystem::path ResoudreChemin(std::string_view cheminDonnees,
                                     const std::filesystem::path& base) {
    std::filesystem::path resultat = base;
    while (!cheminDonnees.empty()) {
        const auto separateur = cheminDonnees.find('\\');
        const std::string_view nom = cheminDonnees.substr(0, separateur);
        if (!EstNomSimple(nom)) {
            // Not one of the game's own names: point at nothing rather than anywhere else.
            return {};
        }
        resultat = TrouverDans(resultat, nom);
        if (separateur == std::string_view::npos) {
            break;
        }
        // After a trailing backslash nothing remains, so the loop ends and the folder itself is
        // returned.
        cheminDonnees.remove_prefix(separateur + 1);
    }
    return resultat;
}

} // namespace zelvik
