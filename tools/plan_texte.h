#pragma once

#include "jeu/grille.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik {

// One character per cell kind, for level sources, level dumps and hand-made test grids:
//   #  tcMur        F  tcFenetre    T  tcTourelle   .  tcVide       H  tcEchelle
//   |  tcCorde      /  tcEscaGD     \  tcEscaDG     B  tcBeton      ~  tcPlanDEau
//   -  tcBarreSus   D  tcPorteFer   !  tcBoutCord   ^  tcBoutEch    :  tcCordeSus
char CaractereDeCase(TTypeCase kind);
std::optional<TTypeCase> CaseDeCaractere(char c);

// Fills `plan` from rows of text whose first character is cell (x0, y0). Returns an error text
// for an unknown character or a cell outside the stored grid.
std::optional<std::string> RemplirPlan(TGrilleCases& plan, const std::vector<std::string>& lignes,
                                       int x0, int y0);

// The stored grid as 14 rows of 22 characters, ring included.
std::vector<std::string> PlanEnTexte(const TGrilleCases& plan);

} // namespace zelvik
