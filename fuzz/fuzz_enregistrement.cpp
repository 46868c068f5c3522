// A record of a game from anywhere: the reader refuses it or gives a game the simulator plays
// to its end, never a crash or a wait. The draws skipped at its start are bounded here, where
// the reader allows a second of them, so that the target keeps its pace.
#include "jeu/etat.h"
#include "tools/partie/enregistrement.h"
#include "tools/sim/simulation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

using namespace zelvik;

namespace {

// Eighteen copies of one corridor, the enemies beside the player: every record plays.
void PreparerNiveaux() {
    TNiveau niveau{};
    niveau.Plan.Octets.fill(tcMur);
    for (int x = 1; x < NbColonnesVisibles - 1; ++x) {
        niveau.Plan.Ecrire(x, 1, tcVide);
    }
    niveau.Plan.Ecrire(18, 1, tcPorteFer);
    niveau.DepartJoueur = {1, 1};
    for (int i = 1; i <= MaxEnnemis; ++i) {
        niveau.DepartEnnemis[i] = {static_cast<std::int8_t>(6 + 2 * i), 1};
    }
    niveau.NbCadeaux = 1;
    niveau.Cadeaux[1] = {4, 1};
    for (int i = 1; i <= NbNiveaux; ++i) {
        Etat.Niveaux[i] = niveau;
    }
    Etat.NiveauxJouables = true;
}

constexpr std::size_t MaxToursJoues = 2000;
constexpr std::uint64_t MaxPasJoues = 10000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lu = partie::LirePartie(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto* partie = std::get_if<partie::TPartie>(&lu);
    if (partie == nullptr) {
        if (std::get<std::string>(lu).empty()) {
            std::abort(); // a refusal always says why
        }
        return 0;
    }
    const partie::TEntete& e = partie->Entete;
    if (e.NbEnnemis < 1 || e.NbEnnemis > MaxEnnemis || e.Niveau < 1 || e.Niveau > NbNiveaux ||
        partie->Touches.size() > partie::MaxTours ||
        !std::all_of(partie->Touches.begin(), partie->Touches.end(), partie::EstToucheValide)) {
        std::abort(); // the reader let through what it promised to refuse
    }
    ReinitialiserEtat();
    PreparerNiveaux();
    sim::TOptions options;
    options.Niveau = e.Niveau;
    options.NbEnnemis = e.NbEnnemis;
    options.FacteurDifficulte = e.FacteurDifficulte;
    options.Graine = e.Graine;
    options.PasHasard = std::min(e.Pas, MaxPasJoues);
    options.Touches = partie->Touches.substr(0, MaxToursJoues);
    sim::TSimulation simulation(options);
    simulation.Demarrer();
    while (!simulation.Finie()) {
        simulation.Avancer();
    }
    return 0;
}
