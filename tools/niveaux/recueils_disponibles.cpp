/*
 * Finds the packs a player can choose from and copies new ones into the player's folder. The
 * folders come from the XDG variables or from HOME, and files are read whole through
 * LireFichierBorne under the pack size limit. Listing and the search for an identical pack skip
 * files that cannot be read, while copying reports why it failed.
 */
#include "tools/niveaux/recueils_disponibles.h"

#include "jeu/chemins.h"
#include "jeu/niveaux.h"
#include "tools/niveaux/fichier_niveaux.h"
#include "tools/niveaux/lecture_bornee.h"
#include "tools/niveaux/recueil.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace zelvik::niveaux {

namespace fs = std::filesystem;

namespace {

// $variable when it names an absolute folder, else ~/ followed by `defaut`.
fs::path DossierXdg(const char* variable, const char* defaut) {
    // An empty or relative value is passed over like an unset one: the first character must be a
    // slash.
    if (const char* valeur = std::getenv(variable); valeur != nullptr && *valeur == '/') {
        return fs::path(valeur) / "zelvik";
    }
    const char* maison = std::getenv("HOME");
    return fs::path(maison != nullptr ? maison : "/") / defaut / "zelvik";
}

// Drops the reason for a failure, for callers that only need to pass over the file.
std::optional<std::string> Contenu(const fs::path& chemin) {
    auto lu = LireFichierBorne(chemin, TailleMaxRecueil);
    if (!EstLu(lu)) {
        return std::nullopt;
    }
    return std::move(std::get<0>(lu));
}

// The packs of one folder, in the order of their file names.
std::vector<TRecueilDisponible> RecueilsDuDossier(const fs::path& dossier) {
    std::vector<fs::path> chemins;
    std::error_code erreur;
    // A folder that is missing or cannot be opened sets the error at once and gives no packs; an
    // error on the way ends the listing but keeps the paths already found.
    for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        if (EstCheminRecueil(it->path())) {
            chemins.push_back(it->path());
        }
    }
    // Directory iteration has no set order, so sorting keeps the list the same from one run to the
    // next.
    std::sort(chemins.begin(), chemins.end());
    std::vector<TRecueilDisponible> recueils;
    for (const auto& chemin : chemins) {
        const auto texte = Contenu(chemin);
        if (!texte) {
            continue;
        }
        const TRecueilLu lu = LireRecueil(*texte);
        // Only an error in the pack as a whole leaves it out; one with some unreadable levels is
        // still listed.
        if (!lu.Erreur) {
            recueils.push_back({chemin, lu.Recueil.Textes.Nom, lu.Recueil.Textes.Auteur});
        }
    }
    return recueils;
}

} // namespace

fs::path DossierRecueilsJoueur() {
    return DossierXdg("XDG_DATA_HOME", ".local/share") / "niveaux";
}

fs::path DossierReglagesJoueur() {
    return DossierXdg("XDG_CONFIG_HOME", ".config");
}

std::vector<TRecueilDisponible> RecueilsDisponibles(const fs::path& base,
                                                    const fs::path& dossierJoueur) {
    // The game's own levels are listed without being read, so this entry is there even when their
    // file is not.
    std::vector<TRecueilDisponible> recueils = {
        {ResoudreChemin(CheminNiveaux, base), NomNiveauxDuJeu, {}}};
    const fs::path donnees = ResoudreChemin("zelvdata", base);
    for (auto& recueil : RecueilsDuDossier(donnees)) {
        recueils.push_back(std::move(recueil));
    }
    for (auto& recueil : RecueilsDuDossier(dossierJoueur)) {
        recueils.push_back(std::move(recueil));
    }
    return recueils;
}

bool RecueilDejaChezLeJoueur(const fs::path& recueil, const fs::path& dossierJoueur) {
    const auto octets = Contenu(recueil);
    if (!octets) {
        return false;
    }
    std::error_code erreur;
    for (fs::directory_iterator it(dossierJoueur, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        // `octets` holds a value here, so a file that cannot be read, which gives an empty
        // optional, never counts as equal.
        if (EstCheminRecueil(it->path()) && Contenu(it->path()) == octets) {
            return true;
        }
    }
    return false;
}

std::variant<fs::path, std::string> CopierDansRecueilsJoueur(const fs::path& recueil,
                                                             const fs::path& dossierJoueur) {
    using TCopie = std::variant<fs::path, std::string>;
    // Read in full before the folder is made, so that an unreadable pack leaves nothing behind.
    auto octets = LireFichierBorne(recueil, TailleMaxRecueil);
    if (!EstLu(octets)) {
        return TCopie(std::in_place_index<1>,
                      "« " + recueil.string() + " » : " + std::get<1>(octets));
    }
    std::error_code erreur;
    fs::create_directories(dossierJoueur, erreur);
    if (erreur) {
        return TCopie(std::in_place_index<1>, "Impossible de créer « " + dossierJoueur.string() +
                                                  " » : " + erreur.message() + ".");
    }
    const std::string nom = recueil.stem().string();
    fs::path copie = dossierJoueur / (nom + std::string(ExtensionRecueil));
    // symlink_status looks at the link itself, so a link to a missing file also counts as a name
    // in use. With "lac.zelvik" and "lac-2.zelvik" present, the copy becomes "lac-3.zelvik".
    for (int n = 2; fs::exists(fs::symlink_status(copie)); ++n) {
        copie = dossierJoueur / (nom + "-" + std::to_string(n) + std::string(ExtensionRecueil));
    }
    if (auto echec = EnregistrerOctets(copie, std::move(std::get<0>(octets)))) {
        return TCopie(std::in_place_index<1>, *echec);
    }
    return TCopie(std::in_place_index<0>, copie);
}

} // namespace zelvik::niveaux
