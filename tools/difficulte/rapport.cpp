/*
 * Turns the measured win rates, stopped games, won-game lengths and lost lives into one Markdown
 * report in French. EcrireRapport appends to a single string from top to bottom: the note, the
 * picture, the goals, the comparison with an earlier measure, then the tables of each skill.
 * Objectifs picks the goals of the chosen curve, and small helpers judge each one from TMesures
 * and return its wording, its figures and a verdict. An absent optional travels through all of
 * them as "not measured", so a partial run still gives a report and is never read as a rate of
 * zero.
 */
#include "tools/difficulte/rapport.h"

#include <cmath>
#include <functional>

namespace zelvik::difficulte {

namespace {

// The three settings the goals bear on. Comparaison uses the same constants, so its
// before-and-after columns follow the goals when a setting changes here.
constexpr TReglage FacileUn{TTypeJeu::Facile, 1};
constexpr TReglage NormalDeux{TTypeJeu::Normal, 2};
constexpr TReglage ArduQuatre{TTypeJeu::Ardu, 4};

std::string_view NomHabilete(THabilete h) {
    return h == THabilete::Expert ? "Expert" : "Occasionnel";
}

// For running text and the goals table, where a missing rate is spelled out; the cells of the big
// tables use the shorter dash of Cellule.
std::string EnPourcentage(std::optional<double> taux) {
    return taux ? Pourcentage(*taux) + " %" : "non mesuré";
}

// Level 3 becomes "3 (bonus)", while 18 stays "18": it is a multiple of 3 but EstNiveauBonus
// leaves the last level out.
std::string NomNiveau(int niveau) {
    return std::to_string(niveau) + (EstNiveauBonus(niveau) ? " (bonus)" : "");
}

// The level of the lowest (or highest) win rate in one setting among the levels kept.
struct TExtreme {
    // Stays 0 while no kept level has a rate; real levels start at 1, so 0 can serve as the
    // "nothing found" mark.
    int Niveau = 0;
    double Taux = 0;
    // Kept levels with no game in this setting. The caller needs the count to know whether the
    // extreme covers every level.
    int NonMesures = 0;
};

// Levels refused by `garder` are passed over entirely: they are neither compared nor counted as
// unmeasured.
TExtreme Extreme(const TMesures& mesures, THabilete h, TReglage reglage, bool plusBas,
                 const std::function<bool(int)>& garder) {
    TExtreme e;
    for (int n = 1; n <= NbNiveaux; ++n) {
        if (!garder(n)) {
            continue;
        }
        const auto taux = mesures.Bilan(h, n, IndiceReglage(reglage)).TauxVictoire();
        if (!taux) {
            // The first measured level is taken whatever its rate, since Taux starts at 0 and
            // would otherwise beat every real minimum. The comparison is strict, so on a tie the
            // lowest-numbered level is the one reported.
            ++e.NonMesures;
        } else if (e.Niveau == 0 || (plusBas ? *taux < e.Taux : *taux > e.Taux)) {
            // The whole struct is replaced, so the running count of unmeasured levels has to be
            // carried over by hand.
            e = {n, *taux, e.NonMesures};
        }
    }
    return e;
}

// A goal on one level alone. The rate itself is compared, not its rounded text: 0.796 is shown as
// 80 % but does not reach a threshold of 0.80.
TObjectif Seuil(const TMesures& mesures, THabilete h, int niveau, TReglage reglage, double seuil,
                std::string intitule) {
    const auto taux = mesures.Bilan(h, niveau, IndiceReglage(reglage)).TauxVictoire();
    std::optional<bool> atteint;
    if (taux) {
        atteint = *taux >= seuil;
    }
    return {std::move(intitule), EnPourcentage(taux), atteint};
}

// Checks a bound on many levels through a single one: if the lowest rate reaches a floor, so do
// the others, and likewise the highest rate for a ceiling. `plancher` selects both the extreme
// searched and the direction of the test, and the two must agree.
TObjectif PourChaqueNiveau(const TMesures& mesures, THabilete h, TReglage reglage, bool plancher,
                           double seuil, std::string intitule,
                           const std::function<bool(int)>& garder) {
    const TExtreme e = Extreme(mesures, h, reglage, plancher, garder);
    if (e.Niveau == 0) {
        return {std::move(intitule), "non mesuré", std::nullopt};
    }
    std::string mesure = (plancher ? "le plus bas : niveau " : "le plus haut : niveau ") +
                         std::to_string(e.Niveau) + ", " + Pourcentage(e.Taux) + " %";
    std::optional<bool> atteint = plancher ? e.Taux >= seuil : e.Taux <= seuil;
    if (e.NonMesures > 0) {
        mesure += " (" + std::to_string(e.NonMesures) + " niveaux non mesurés)";
        // Missing levels can still break a goal that holds so far, but cannot mend one already
        // broken. With a floor of 0.60 and two levels missing, a lowest rate of 0.72 gives no
        // verdict, while 0.50 remains a failure.
        if (*atteint) {
            atteint.reset();
        }
    }
    return {std::move(intitule), std::move(mesure), atteint};
}

// Compares three blocks of six levels rather than neighbouring levels, so a bonus level easier
// than the one before it does not fail the goal by itself. Both comparisons are strict: two equal
// averages fail.
TObjectif Progression(const TMesures& mesures, THabilete h) {
    const auto a = mesures.TauxMoyen(h, 1, 6);
    const auto b = mesures.TauxMoyen(h, 7, 12);
    const auto c = mesures.TauxMoyen(h, 13, 18);
    std::string intitule = "Moyenne des réglages, " +
                           std::string(h == THabilete::Expert ? "expert" : "occasionnel") +
                           " : niveaux 1 à 6 > 7 à 12 > 13 à 18";
    // One block without an average is enough to withhold the verdict.
    if (!a || !b || !c) {
        return {std::move(intitule), "non mesuré", std::nullopt};
    }
    return {std::move(intitule),
            Pourcentage(*a) + " % > " + Pourcentage(*b) + " % > " + Pourcentage(*c) + " %",
            *a > *b && *b > *c};
}

// No game of either skill measured in this setting stopped at the tick limit: a level where the
// player can shut himself in, or wait forever, shows there.
TObjectif SansTempsEcoule(const TMesures& mesures, TReglage reglage, std::string intitule) {
    int parties = 0;
    int pire = 0;
    int pireNiveau = 0;
    int niveaux = 0;
    for (int n = 1; n <= NbNiveaux; ++n) {
        int ici = 0;
        // Both skills are added together before levels are compared. If the expert has 2 stopped
        // games and the casual player 3 on level 4, and one game stops on level 9, the text gives
        // 2 levels, the worst being level 4 with 5 games.
        for (THabilete h : Habiletes) {
            const TBilan& b = mesures.Bilan(h, n, IndiceReglage(reglage));
            parties += b.NbParties();
            ici += static_cast<int>(b.TempsEcoules().value_or(0));
        }
        niveaux += ici > 0 ? 1 : 0;
        // Strict, so the first of several equally bad levels is named.
        if (ici > pire) {
            pire = ici;
            pireNiveau = n;
        }
    }
    // Tells "nothing was played" from "nothing was stopped": both leave `pire` at 0, and only the
    // second meets the goal.
    if (parties == 0) {
        return {std::move(intitule), "non mesuré", std::nullopt};
    }
    if (pire == 0) {
        return {std::move(intitule), "aucune", true};
    }
    return {std::move(intitule),
            std::to_string(niveaux) + " niveaux, le plus : niveau " + std::to_string(pireNiveau) +
                ", " + std::to_string(pire) + " parties",
            false};
}

// The dash keeps an unmeasured cell distinct from a measured 0.
std::string Cellule(std::optional<double> valeur,
                    const std::function<std::string(double)>& ecrire) {
    return valeur ? ecrire(*valeur) : "—";
}

// One table of the skill: a row per level, a column per setting, and the row's own figure last
// when `moyenne` gives one.
void Tableau(std::string& md, const TMesures& mesures, THabilete h, const std::string& titre,
             const std::function<std::optional<double>(const TBilan&)>& valeur,
             const std::function<std::string(double)>& ecrire, bool avecMoyenne) {
    md += "### " + titre + "\n\n| Niveau |";
    for (int r = 0; r < NbReglages; ++r) {
        const TReglage reglage = ReglageNumero(r);
        md += " " + std::string(NomFrancais(reglage.Type)) + " " +
              std::to_string(reglage.NbEnnemis) + " |";
    }
    md += avecMoyenne ? " Moyenne |\n|---|" : "\n|---|";
    // The separator row needs exactly as many cells as the heading, hence the extra one when the
    // average is shown. The colon at the end aligns the figures to the right.
    for (int r = 0; r < NbReglages + (avecMoyenne ? 1 : 0); ++r) {
        md += "---:|";
    }
    md += "\n";
    for (int n = 1; n <= NbNiveaux; ++n) {
        md += "| " + NomNiveau(n) + " |";
        for (int r = 0; r < NbReglages; ++r) {
            md += " " + Cellule(valeur(mesures.Bilan(h, n, r)), ecrire) + " |";
        }
        if (avecMoyenne) {
            md += " " + Cellule(mesures.TauxMoyen(h, n), Pourcentage) + " |";
        }
        md += "\n";
    }
    // The blank line ends the table; without it the next heading or table would run into this one.
    md += "\n";
}

// How many games each measured setting holds: "100", or "40 à 100" for an uneven run.
std::string PartiesParReglage(const TMesures& mesures) {
    int min = 0;
    int max = 0;
    for (THabilete h : Habiletes) {
        for (int n = 1; n <= NbNiveaux; ++n) {
            for (int r = 0; r < NbReglages; ++r) {
                const int k = mesures.Bilan(h, n, r).NbParties();
                if (k > 0) {
                    // Here 0 means no count seen yet. Settings without games are left out,
                    // otherwise one unmeasured setting would pull the minimum down to 0.
                    min = min == 0 ? k : std::min(min, k);
                    max = std::max(max, k);
                }
            }
        }
    }
    // With no game at all both bounds are still 0 and the text is "0".
    return min == max ? std::to_string(max) : std::to_string(min) + " à " + std::to_string(max);
}

// The settings the goals are about, then and now, level by level.
void Comparaison(std::string& md, const TMesures& avant, const TMesures& apres,
                 const std::string& nomAvant) {
    struct TColonne {
        const char* Titre;
        std::function<std::optional<double>(const TMesures&, int)> Taux;
    };
    // Builds the reader of one column. The skill and setting are captured by value because the
    // inner lambda outlives this call: it is kept in the table of columns.
    const auto reglage = [](THabilete h, TReglage r) {
        return [h, r](const TMesures& m, int n) {
            return m.Bilan(h, n, IndiceReglage(r)).TauxVictoire();
        };
    };
    const TColonne colonnes[] = {
        {"Moyenne, expert",
         [](const TMesures& m, int n) { return m.TauxMoyen(THabilete::Expert, n); }},
        {"Facile 1, expert", reglage(THabilete::Expert, FacileUn)},
        {"Normal 2, expert", reglage(THabilete::Expert, NormalDeux)},
        {"Ardu 4, expert", reglage(THabilete::Expert, ArduQuatre)},
        {"Facile 1, occasionnel", reglage(THabilete::Occasionnel, FacileUn)},
    };
    md += "## Avant et après\n\nParties gagnées (%) " + nomAvant +
          ", puis dans cette mesure-ci.\n\n| Niveau |";
    for (const TColonne& c : colonnes) {
        md += std::string(" ") + c.Titre + " |";
    }
    md += "\n|---|";
    for (std::size_t k = 0; k < std::size(colonnes); ++k) {
        md += "---:|";
    }
    md += "\n";
    for (int n = 1; n <= NbNiveaux; ++n) {
        md += "| " + NomNiveau(n) + " |";
        for (const TColonne& c : colonnes) {
            // Each side is missing on its own: a level absent from the earlier measure shows as "—
            // → 62".
            md += " " + Cellule(c.Taux(avant, n), Pourcentage) + " → " +
                  Cellule(c.Taux(apres, n), Pourcentage) + " |";
        }
        md += "\n";
    }
    md += "\n";
}

} // namespace

// Rounds to the nearest whole number, halves going up for a rate: 0.125 gives "13". The percent
// sign is left to the caller, as table cells go without it.
std::string Pourcentage(double taux) {
    return std::to_string(std::lround(taux * 100));
}

std::string Decimal(double valeur) {
    // Rounding comes before the split so that a carry reaches the whole part: 0.96 becomes 10
    // tenths, hence "1,0".
    const long dixiemes = std::lround(valeur * 10);
    return std::to_string(dixiemes / 10) + "," + std::to_string(dixiemes % 10);
}

// Minutes are the largest unit: 3725 seconds give "62 min 5 s", and exactly 60 give "1 min 0 s".
std::string Duree(long secondes) {
    if (secondes < 60) {
        return std::to_string(secondes) + " s";
    }
    return std::to_string(secondes / 60) + " min " + std::to_string(secondes % 60) + " s";
}

// The match is exact, case included; any other name gives none, leaving the caller to report it.
std::optional<TCourbe> CourbeDepuisNom(std::string_view nom) {
    if (nom == "jeu") {
        return TCourbe::Jeu;
    }
    if (nom == "decouverte") {
        return TCourbe::Decouverte;
    }
    return std::nullopt;
}

// The order of each list is the order of the rows in the report. Thresholds are shares from 0 to 1
// and are repeated as percentages in the French wording, so both must be changed together.
std::vector<TObjectif> Objectifs(const TMesures& mesures, TCourbe courbe) {
    const auto tous = [](int) { return true; };
    const auto e = THabilete::Expert;
    const auto o = THabilete::Occasionnel;
    if (courbe == TCourbe::Decouverte) {
        return {
            PourChaqueNiveau(
                mesures, o, FacileUn, true, 0.60,
                "Chaque niveau, Facile, 1 adversaire : l'occasionnel gagne au moins 60 %", tous),
            PourChaqueNiveau(
                mesures, o, FacileUn, true, 0.80,
                "Niveaux 1 à 6, Facile, 1 adversaire : l'occasionnel gagne au moins 80 %",
                [](int n) { return n <= 6; }),
            SansTempsEcoule(mesures, FacileUn,
                            "Facile, 1 adversaire : aucune partie arrêtée à la limite de tours"),
            Progression(mesures, e),
            Progression(mesures, o),
        };
    }
    return {
        Seuil(mesures, e, 1, FacileUn, 0.95,
              "Niveau 1, Facile, 1 adversaire : l'expert gagne au moins 95 %"),
        Seuil(mesures, o, 1, FacileUn, 0.80,
              "Niveau 1, Facile, 1 adversaire : l'occasionnel gagne au moins 80 %"),
        PourChaqueNiveau(mesures, e, FacileUn, true, 0.60,
                         "Chaque niveau, Facile, 1 adversaire : l'expert gagne au moins 60 %",
                         tous),
        PourChaqueNiveau(mesures, e, NormalDeux, true, 0.15,
                         "Chaque niveau, Normal, 2 adversaires : l'expert gagne au moins 15 %",
                         tous),
        PourChaqueNiveau(mesures, e, ArduQuatre, false, 0.90,
                         "Hors bonus, Ardu, 4 adversaires : l'expert gagne au plus 90 %",
                         [](int n) { return !EstNiveauBonus(n); }),
        Progression(mesures, e),
    };
}

std::string EcrireRapport(const TMesures& mesures, const TContexte& contexte) {
    std::string md = "# Difficulté des niveaux\n\n";
    md += "Mesurée par le robot joueur `zelvik-robot` sur `" + contexte.FichierNiveaux + "`, " +
          PartiesParReglage(mesures) +
          " parties par niveau, réglage et joueur (les graines 1, 2, 3… du jeu)";
    if (contexte.DureeSecondes) {
        md += ", en " + Duree(*contexte.DureeSecondes);
        // The number of cores is given only beside a duration; alone it is not printed.
        if (contexte.NbCoeurs) {
            md += " sur " + std::to_string(*contexte.NbCoeurs) + " cœurs";
        }
    }
    // Four leading spaces after a blank line make the command a Markdown code block.
    md += ". Pour refaire ces mesures :\n\n    " + contexte.Commande + "\n\n";
    md += "L'expert voit et joue à chaque tour sans faute. L'occasionnel (`" +
          contexte.OptionsOccasionnel +
          "`) agit sur ce qu'il a vu quelques tours plus tôt et appuie parfois sur une touche au "
          "hasard. Un réglage est un type de jeu et un nombre d'adversaires ; les niveaux 3, 6, "
          "9, 12 et 15 sont les niveaux bonus.\n\n";
    if (!contexte.Image.empty()) {
        md += "![Parties gagnées par niveau et par réglage](" + contexte.Image + ")\n\n";
    }
    md += "## Objectifs\n\n| Objectif | Mesure | Atteint |\n|---|---|---|\n";
    for (const TObjectif& o : Objectifs(mesures, contexte.Courbe)) {
        // Three outcomes: met, not met in bold so that it stands out, and a dash when the games
        // cannot decide.
        md += "| " + o.Intitule + " | " + o.Mesure + " | " +
              (o.Atteint ? (*o.Atteint ? "oui" : "**non**") : "—") + " |\n";
    }
    md += "\n";
    if (contexte.Avant) {
        Comparaison(md, *contexte.Avant, mesures, contexte.NomAvant);
    }
    for (THabilete h : Habiletes) {
        // A skill with no game gets no section, rather than tables full of dashes.
        if (!mesures.Mesuree(h)) {
            continue;
        }
        md += "## " + std::string(NomHabilete(h)) + "\n\n";
        // The same three blocks as in Progression, so these figures match those of its goal row.
        const auto a = mesures.TauxMoyen(h, 1, 6);
        const auto b = mesures.TauxMoyen(h, 7, 12);
        const auto c = mesures.TauxMoyen(h, 13, 18);
        md += "Parties gagnées en moyenne sur les réglages : niveaux 1 à 6 " + EnPourcentage(a) +
              ", 7 à 12 " + EnPourcentage(b) + ", 13 à 18 " + EnPourcentage(c) + ".\n\n";
        Tableau(md, mesures, h, "Parties gagnées (%)", &TBilan::TauxVictoire, Pourcentage, true);
        // A game stopped at the robot's tick limit is neither won nor lost: counted apart, so
        // that a level the robot cannot finish in time does not pass for a hard one.
        Tableau(
            md, mesures, h, "Parties arrêtées au nombre maximal de tours (`--max-ticks`)",
            &TBilan::TempsEcoules, [](double n) { return std::to_string(std::lround(n)); }, false);
        // Medians may fall on a half for an even number of won games, so they are rounded to a
        // whole tick here.
        Tableau(
            md, mesures, h, "Tours d'une partie gagnée (médiane)", &TBilan::MedianeTicksGagnees,
            [](double t) { return std::to_string(std::lround(t)); }, false);
        Tableau(md, mesures, h, "Vies perdues par partie (moyenne)", &TBilan::ViesPerduesParPartie,
                Decimal, false);
    }
    return md;
}

} // namespace zelvik::difficulte
