#pragma once

#include "tools/difficulte/mesures.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik::difficulte {

// One of the goals the levels are tuned to, with what the games show.
struct TObjectif {
    std::string Intitule;
    std::string Mesure;          // the figures that decide it
    std::optional<bool> Atteint; // none while the games it needs are not measured
};

// The curve a level file is tuned to. The game's own levels: an easy start, every level
// winnable, the hardest setting never a walk-over, and levels harder as they come. A pack for
// new players: every level won by the casual player on the easiest setting, the first six most
// of the time, no game left hanging at the tick limit there, and levels harder as they come.
enum class TCourbe {
    Jeu,
    Decouverte
};
std::optional<TCourbe> CourbeDepuisNom(std::string_view nom); // "jeu", "decouverte"

std::vector<TObjectif> Objectifs(const TMesures& mesures, TCourbe courbe = TCourbe::Jeu);

// How the games were played, for the note above the tables.
struct TContexte {
    std::string Commande; // the command that measured them, to run it again
    std::string FichierNiveaux;
    std::string OptionsOccasionnel; // the robot's options that make the casual player
    std::optional<long> DureeSecondes;
    std::optional<int> NbCoeurs;
    std::string Image; // the heat map's file, relative to the table
    // An earlier measure of the same levels (before they were tuned, say), to compare with.
    std::optional<TMesures> Avant;
    std::string NomAvant; // what the earlier measure was
    TCourbe Courbe = TCourbe::Jeu;
};

// The whole table in Markdown: the note, the picture, the goals, then for each skill measured
// the win rates, the ticks of a won game and the lives lost, level by level and setting by setting;
// with an earlier measure, the goals' settings of each level then and now.
std::string EcrireRapport(const TMesures& mesures, const TContexte& contexte);

// "97" for 0.974: a share as a whole percentage.
std::string Pourcentage(double taux);
// "1,3": one decimal with the French comma.
std::string Decimal(double valeur);
// "12 min 5 s".
std::string Duree(long secondes);

} // namespace zelvik::difficulte
