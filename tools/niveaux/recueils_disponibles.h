#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zelvik::niveaux {

// The player's own packs: $XDG_DATA_HOME/zelvik/niveaux, or ~/.local/share/zelvik/niveaux when
// that is unset or not an absolute path.
std::filesystem::path DossierRecueilsJoueur();
// Where the player's choices are kept: $XDG_CONFIG_HOME/zelvik, or ~/.config/zelvik.
std::filesystem::path DossierReglagesJoueur();

// One pack a player can play: the game's own levels (zelvdata/Niveaux.Dat), a pack shipped in
// zelvdata/ or one of the player's own.
struct TRecueilDisponible {
    std::filesystem::path Chemin;
    std::string Nom;
    std::string Auteur;
    friend bool operator==(const TRecueilDisponible&, const TRecueilDisponible&) = default;
};

// The game's own levels first, then the shipped packs, then the player's, each group in the
// order of their names. A pack that cannot be read is left out: it could not be played.
std::vector<TRecueilDisponible> RecueilsDisponibles(const std::filesystem::path& base,
                                                    const std::filesystem::path& dossierJoueur);

// The name the game's own levels go by in the list of packs.
inline constexpr const char* NomNiveauxDuJeu = "Les niveaux de Zelvik";

// Whether the player's folder already holds a pack of these very bytes.
bool RecueilDejaChezLeJoueur(const std::filesystem::path& recueil,
                             const std::filesystem::path& dossierJoueur);

// Copies a pack into the player's folder, made if need be, under its own name or, when another
// pack has that name, the first free "nom-2.zelvik", "nom-3.zelvik"... Returns the copy's path,
// or why it failed, in French.
std::variant<std::filesystem::path, std::string>
CopierDansRecueilsJoueur(const std::filesystem::path& recueil,
                         const std::filesystem::path& dossierJoueur);

} // namespace zelvik::niveaux
