#include "jeu/etat.h"
#include "jeu/hasard.h"
#include "jeu/partie.h"
#include "tools/plan_texte.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

namespace zelvik {
namespace {

// A level that stays busy for ever: four enemies roam the top rows, with ladders to climb,
// above a concrete floor they cannot leave; the player walks a bar below them, setting fire to
// the wall under it at every step, so the burn slots stay nearly full. The gift lies inside the
// walls, so the level never ends.
const std::vector<std::string> DecorOccupe = {
    "....................", "..H......H......H...", "..H......H......H..D", "BBBBBBBBBBBBBBBBBBBB",
    "....................", "--------------------", "####################", "####################",
    "####################", "####################", "####################", "####################",
};

void PreparerPartieOccupee() {
    ReinitialiserEtat();
    TNiveau niveau{};
    niveau.Plan.Octets.fill(tcMur);
    if (const auto erreur = RemplirPlan(niveau.Plan, DecorOccupe, 0, 0)) {
        std::cerr << *erreur << "\n";
        std::abort();
    }
    niveau.DepartJoueur = {1, 5};
    niveau.DepartEnnemis = {{{{1, 2}, {6, 2}, {11, 2}, {18, 2}}}};
    niveau.NbCadeaux = 1;
    niveau.Cadeaux[1] = {10, 9};
    for (int i = 1; i <= NbNiveaux; ++i) {
        Etat.Niveaux[i] = niveau;
    }
    Etat.NiveauxJouables = true;
    Etat.NbEnnemis = MaxEnnemis;
    Etat.FacteurDifficulte = 4;
    SemerHasard(1);
    NouveauJeu();
}

// The keys of tick t: walking the bar end to end and back, the space bar pressed every time.
void Touches(int t) {
    Etat.Touche = (t / NbColonnesVisibles) % 2 == 0 ? DirDroite : DirGauche;
    Etat.DemandeFeu = true;
}

void BM_TourPartieOccupee(benchmark::State& state) {
    PreparerPartieOccupee();
    int t = 0;
    for (; t < 200; ++t) {
        Touches(t);
        HorlogeTimer();
    }
    double feux = 0;
    for (auto _ : state) {
        Touches(t++);
        HorlogeTimer();
        feux += Etat.NbFeux;
    }
    if (Etat.FinDePhase || Etat.NiveauCourant != 1) {
        state.SkipWithError("the busy level ended");
    }
    state.counters["feux_actifs"] = feux / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TourPartieOccupee);

} // namespace
} // namespace zelvik
