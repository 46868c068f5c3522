/*
 * Turns the command line into a TOptionsJeu, or into one error text followed by the usage, in a
 * single pass from left to right. Each turn first splits off a value attached with "=", then deals
 * with the arguments that need none, and only then takes a missing value from the next argument.
 * The first mistake ends the pass and drops the options read so far.
 */
#include "ecrans/options_jeu.h"

#include "jeu/niveaux.h"
#include "tools/niveaux/recueil.h"
#include "tools/nombres.h"

#include <optional>

namespace zelvik::ecrans {

using niveaux::EstCheminRecueil;

namespace {

std::string Erreur(const std::string& texte) {
    return "zelvik : " + texte + "\n" + std::string(UsageJeu);
}

std::optional<int> NumeroDeNiveau(std::string_view texte) {
    return LireNombre<int>(texte, 1, NbNiveaux);
}

} // namespace

std::variant<TOptionsJeu, std::string> AnalyserOptions(int argc, const char* const* argv) {
    TOptionsJeu options;
    // Shared by --niveaux and a pack named alone, so whichever comes second is refused.
    bool niveauxDonnes = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        std::optional<std::string_view> valeur;
        // "--niveau=3" as well as "--niveau 3".
        if (const auto egal = argument.find('=');
            argument.starts_with("--") && egal != argument.npos) {
            // Cut at the first "=": "--niveaux=a=b.Dat" gives "a=b.Dat". "--niveau=" gives an
            // empty value, not an absent one, so the next argument is left alone.
            valeur = argument.substr(egal + 1);
            argument = argument.substr(0, egal);
        }
        if (argument == "--aide" || argument == "--help") {
            // The pass goes on, so a mistake further along still returns an error.
            options.Aide = true;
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
        // Checked before a value is fetched, so an unknown option in last place is reported as
        // unknown.
        if (argument != "--niveaux" && argument != "--niveau") {
            return Erreur(
                (argument.starts_with("-") ? "option inconnue « " : "argument inattendu « ") +
                std::string(argument) + " ».");
        }
        if (!valeur) {
            if (i + 1 >= argc) {
                return Erreur(std::string(argument) + " attend une valeur.");
            }
            // Moves i past the value, which the loop would otherwise read as an argument.
            valeur = argv[++i];
        }
        if (argument == "--niveaux") {
            if (niveauxDonnes) {
                return Erreur(options.RecueilOuvert ? "un seul fichier de niveaux à la fois."
                                                    : "--niveaux est donnée deux fois.");
            }
            if (valeur->empty()) {
                return Erreur("--niveaux attend un nom de fichier.");
            }
            niveauxDonnes = true;
            options.FichierNiveaux = std::filesystem::path(*valeur);
            continue;
        }
        // 0 can mean "not given" because accepted levels start at 1.
        if (options.Niveau != 0) {
            return Erreur("--niveau est donnée deux fois.");
        }
        const auto numero = NumeroDeNiveau(*valeur);
        if (!numero) {
            return Erreur("--niveau attend un numéro de niveau de 1 à 18, pas « " +
                          std::string(*valeur) + " ».");
        }
        options.Niveau = *numero;
    }
    return options;
}

} // namespace zelvik::ecrans
