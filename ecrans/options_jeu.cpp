#include "ecrans/options_jeu.h"

#include "jeu/niveaux.h"
#include "tools/niveaux/recueil.h"
#include "tools/nombres.h"

#include <array>
#include <optional>

namespace zelvik::ecrans {

using niveaux::EstCheminRecueil;

namespace {

std::string Erreur(const std::string& texte) {
    return "zelvik : " + texte + "\n" + std::string(UsageJeu);
}

// The home screen's "Type de jeu" items, as the command line names them.
constexpr std::array<std::string_view, 3> TypesDeJeu = {"facile", "normal", "ardu"};

std::optional<int> TypeDeJeu(std::string_view texte) {
    for (std::size_t k = 0; k < TypesDeJeu.size(); ++k) {
        if (texte == TypesDeJeu[k]) {
            return static_cast<int>(k);
        }
    }
    return std::nullopt;
}

} // namespace

std::variant<TOptionsJeu, std::string> AnalyserOptions(int argc, const char* const* argv) {
    TOptionsJeu options;
    bool niveauxDonnes = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        std::optional<std::string_view> valeur;
        // "--niveau=3" as well as "--niveau 3".
        if (const auto egal = argument.find('=');
            argument.starts_with("--") && egal != argument.npos) {
            valeur = argument.substr(egal + 1);
            argument = argument.substr(0, egal);
        }
        if (argument == "--aide" || argument == "--help") {
            options.Aide = true;
            continue;
        }
        if (argument == "--demo" || argument == "--une-partie") {
            if (valeur) {
                return Erreur(std::string(argument) + " ne prend pas de valeur.");
            }
            (argument == "--demo" ? options.Demonstration : options.UnePartie) = true;
            continue;
        }
        // A pack named alone is a pack opened from a file manager.
        if (!argument.starts_with("-") && EstCheminRecueil(argument)) {
            if (niveauxDonnes) {
                return Erreur("un seul fichier de niveaux à la fois.");
            }
            niveauxDonnes = true;
            options.FichierNiveaux = std::filesystem::path(argument);
            options.RecueilOuvert = true;
            continue;
        }
        if (argument != "--niveaux" && argument != "--niveau" && argument != "--revoir" &&
            argument != "--ennemis" && argument != "--type") {
            return Erreur(
                (argument.starts_with("-") ? "option inconnue « " : "argument inattendu « ") +
                std::string(argument) + " ».");
        }
        if (!valeur) {
            if (i + 1 >= argc) {
                return Erreur(std::string(argument) + " attend une valeur.");
            }
            valeur = argv[++i];
        }
        const std::string deuxFois = std::string(argument) + " est donnée deux fois.";
        if (argument == "--niveaux") {
            if (niveauxDonnes) {
                return Erreur(options.RecueilOuvert ? "un seul fichier de niveaux à la fois."
                                                    : deuxFois);
            }
            if (valeur->empty()) {
                return Erreur("--niveaux attend un nom de fichier.");
            }
            niveauxDonnes = true;
            options.FichierNiveaux = std::filesystem::path(*valeur);
        } else if (argument == "--revoir") {
            if (!options.FichierRevoir.empty() || valeur->empty()) {
                return Erreur("--revoir attend un seul nom de fichier.");
            }
            options.FichierRevoir = std::filesystem::path(*valeur);
        } else if (argument == "--niveau" || argument == "--ennemis") {
            const bool niveau = argument == "--niveau";
            int& champ = niveau ? options.Niveau : options.Ennemis;
            if (champ != 0) {
                return Erreur(deuxFois);
            }
            const auto nombre = LireNombre<int>(*valeur, 1, niveau ? NbNiveaux : MaxEnnemis);
            if (!nombre) {
                return Erreur((niveau ? "--niveau attend un numéro de niveau de 1 à 18"
                                      : "--ennemis attend un nombre d'adversaires de 1 à 4") +
                              std::string(", pas « ") + std::string(*valeur) + " ».");
            }
            champ = *nombre;
        } else {
            if (options.TypeDeJeu >= 0) {
                return Erreur(deuxFois);
            }
            const auto type = TypeDeJeu(*valeur);
            if (!type) {
                return Erreur("--type attend facile, normal ou ardu, pas « " +
                              std::string(*valeur) + " ».");
            }
            options.TypeDeJeu = *type;
        }
    }
    if (options.UnePartie && options.Niveau == 0) {
        return Erreur("--une-partie va avec --niveau.");
    }
    if (options.Niveau != 0 && !options.FichierRevoir.empty()) {
        return Erreur("--niveau et --revoir ne vont pas ensemble.");
    }
    if (options.Demonstration && !options.FichierRevoir.empty()) {
        return Erreur("--demo et --revoir ne vont pas ensemble.");
    }
    return options;
}

} // namespace zelvik::ecrans
