/*
 * Turns one level into a list of problems, each with its French text and, when there is one, the
 * cell to show. The game's own check comes first, then a guard on cell kinds, then rules that read
 * the level and append to one shared vector, so the order of the calls is the order of the
 * messages. The rules split the work between them: a place in the ring, a place in a blocking cell
 * and a place out of reach are separate cases, and a gift gets at most one of these messages.
 */
#include "tools/niveaux/diagnostic.h"

#include "tools/niveaux/atteinte.h"

#include <algorithm>

namespace zelvik::niveaux {

namespace {

// The coordinates are small integers that std::to_string promotes to int, so column 3, row -1
// reads "(3, -1)" and not as characters.
std::string Case(TPosition p) {
    return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
}

// Bounds the loops over Cadeaux, whose gifts are numbered from 1: a record may claim more than
// MaxCadeaux, and the excess would index past the last gift.
int NbCadeauxLisibles(const TNiveau& niveau) {
    return std::min<int>(niveau.NbCadeaux, MaxCadeaux);
}

bool CasesConnues(const TNiveau& niveau) {
    return std::all_of(niveau.Plan.Octets.begin(), niveau.Plan.Octets.end(),
                       [](TTypeCase kind) { return kind < NbTypesCase; });
}

// Every start and gift of the level, each with the words that name it.
struct TPlace {
    std::string Nom;
    TPosition Position;
};
// Positions come out as stored, even outside the grid, so callers test them with EstStockee or
// EstVisible before they look up a cell.
std::vector<TPlace> Places(const TNiveau& niveau) {
    std::vector<TPlace> places{{"départ du joueur", niveau.DepartJoueur}};
    for (int i = 1; i <= MaxEnnemis; ++i) {
        places.push_back({"départ de l'adversaire " + std::to_string(i), niveau.DepartEnnemis[i]});
    }
    for (int j = 1; j <= NbCadeauxLisibles(niveau); ++j) {
        places.push_back({"cadeau " + std::to_string(j), niveau.Cadeaux[j]});
    }
    return places;
}

// The cell the game's refusal is about: the first unknown cell, as the game scans them. A start
// or gift it refuses lies outside the stored grid, where there is no cell to show.
std::optional<TPosition> CaseDuRefus(const TNiveau& niveau) {
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            if (niveau.Plan(x, y) >= NbTypesCase) {
                return TPosition{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
            }
        }
    }
    return std::nullopt;
}

// Looks at visible cells only, so a door in the ring counts for nothing. Exactly one door adds no
// problem.
void Portes(const TNiveau& niveau, std::vector<TProbleme>& problemes) {
    std::vector<TPosition> portes;
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y < NbLignesVisibles; ++y) {
            if (niveau.Plan(x, y) == tcPorteFer) {
                portes.push_back({static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)});
            }
        }
    }
    if (portes.empty()) {
        problemes.push_back({false, "0 portes de sortie dans le décor au lieu d'une", {}});
    }
    // One problem per door lets each be shown on its cell: three doors give three messages, all
    // starting with the total, 3.
    if (portes.size() > 1) {
        for (const TPosition p : portes) {
            problemes.push_back({false,
                                 std::to_string(portes.size()) +
                                     " portes de sortie dans le décor au lieu d'une : " + Case(p),
                                 p});
        }
    }
}

// The game plays a level with no gift or with a figure or a gift in the ring, but nobody would
// want to: the door opens at once, and the ring is no place to stand.
void SansCadeauOuHorsDuDecor(const TNiveau& niveau, std::vector<TProbleme>& problemes) {
    if (niveau.NbCadeaux == 0) {
        problemes.push_back({false, "aucun cadeau à ramasser", {}});
    }
    for (const auto& [nom, p] : Places(niveau)) {
        // Stored but not visible means the ring; a place outside the stored grid is passed over
        // here.
        if (EstStockee(p.X, p.Y) && !EstVisible(p.X, p.Y)) {
            problemes.push_back({false, nom + " " + Case(p) + " hors du décor", p});
        }
    }
}

void PlacesBloquees(const TNiveau& niveau, std::vector<TProbleme>& problemes) {
    for (const auto& [nom, p] : Places(niveau)) {
        // EstVisible has to come first: it keeps coordinates outside the grid from reaching Plan.
        if (EstVisible(p.X, p.Y) && CasesBloquantes[niveau.Plan(p.X, p.Y)]) {
            problemes.push_back({false, nom + " " + Case(p) + " dans une case bloquante", p});
        }
    }
}

void HorsDAtteinte(const TNiveau& niveau, std::vector<TProbleme>& problemes) {
    const TPosition depart = niveau.DepartJoueur;
    // With no visible start there is nothing to measure reach from, so gifts and doors are left
    // unjudged.
    if (!EstVisible(depart.X, depart.Y)) {
        return;
    }
    const TAtteinte atteinte = Atteindre(niveau, std::span(&depart, 1), TFeuxPossibles::DuJoueur);
    for (int j = 1; j <= NbCadeauxLisibles(niveau); ++j) {
        const TPosition c = niveau.Cadeaux[j];
        // A gift in a blocking cell already has its message from PlacesBloquees and is not
        // reported twice.
        if (EstVisible(c.X, c.Y) && !CasesBloquantes[niveau.Plan(c.X, c.Y)] &&
            !atteinte.Atteintes(c.X, c.Y)) {
            problemes.push_back({false,
                                 "cadeau " + std::to_string(j) + " " + Case(c) +
                                     " hors d'atteinte du joueur, même en brûlant",
                                 c});
        }
    }
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y < NbLignesVisibles; ++y) {
            if (niveau.Plan(x, y) == tcPorteFer && !atteinte.Atteintes(x, y)) {
                const TPosition p{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
                problemes.push_back(
                    {false, "porte de sortie " + Case(p) + " hors d'atteinte du joueur", p});
            }
        }
    }
}

} // namespace

// Does not check the cell kinds itself: whoever calls it alone must first know that they are all
// below NbTypesCase, as DiagnostiquerNiveau does.
std::vector<TProbleme> DiagnostiquerAnneau(const TNiveau& niveau) {
    std::vector<TPosition> departs{niveau.DepartJoueur};
    for (int i = 1; i <= MaxEnnemis; ++i) {
        departs.push_back(niveau.DepartEnnemis[i]);
    }
    std::vector<TProbleme> problemes;
    // The loop binds to a member of the returned temporary, which keeps the whole result alive
    // until the loop ends.
    for (const auto& [entree, depuis] :
         Atteindre(niveau, departs, TFeuxPossibles::Tous).EntreesAnneau) {
        problemes.push_back(
            {false,
             "une figure peut entrer dans l'anneau en " + Case(entree) + " depuis " + Case(depuis),
             entree});
    }
    return problemes;
}

std::vector<TProbleme> DiagnostiquerNiveau(const TNiveau& niveau, int numero) {
    std::vector<TProbleme> problemes;
    // A refusal does not end the diagnosis by itself: a level refused for a start outside the grid
    // still goes through the rules below if its cells are known.
    if (auto refus = zelvik::VerifierNiveau(niveau, numero)) {
        problemes.push_back({true, std::move(*refus), CaseDuRefus(niveau)});
    }
    // The rules index their tables with the cell kinds: with an unknown one they cannot run.
    if (!CasesConnues(niveau)) {
        return problemes;
    }
    SansCadeauOuHorsDuDecor(niveau, problemes);
    Portes(niveau, problemes);
    PlacesBloquees(niveau, problemes);
    for (auto& probleme : DiagnostiquerAnneau(niveau)) {
        problemes.push_back(std::move(probleme));
    }
    HorsDAtteinte(niveau, problemes);
    return problemes;
}

} // namespace zelvik::niveaux
