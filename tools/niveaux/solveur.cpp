#include "tools/niveaux/solveur.h"

#include "tools/niveaux/etat_emprunte.h"

#include "jeu/etat.h"
#include "jeu/partie.h"
#include "tools/plan_texte.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zelvik::niveaux {

namespace {

constexpr int MaxFeuxEtat = 6;

// What changes during a game played alone: the player, the gifts, the door and the fires. The
// grid follows from the fires: a slot whose cell has opened holds a hole there.
struct TInstant {
    std::int8_t X = 0;
    std::int8_t Y = 0;
    bool Porte = false;
    bool Reussi = false;
    std::uint32_t Pris = 0; // bit j-1 for gift j
    std::uint8_t NbFeux = 0;
    std::array<TFeu, MaxFeuxEtat> Feux{};
};

class TMonde {
  public:
    explicit TMonde(const TNiveau& niveau) : niveau_(niveau) {}

    // The level started as the game starts it, its first tick run, no enemy.
    TInstant Depart() {
        ReinitialiserEtat();
        Etat.Niveaux[1] = niveau_;
        Etat.NiveauCourant = 1;
        Etat.NbEnnemis = 0;
        Etat.Vies = ViesDepart;
        DemarrerNiveau();
        return Lire();
    }

    // One tick of the game from `instant` with the player doing `action`.
    TInstant Tick(const TInstant& instant, TAction action) {
        Charger(instant);
        Etat.Touche = action.Touche;
        Etat.DemandeFeu = action.Feu;
        MettreAJourJeu();
        return Lire();
    }

    // Alone, a fire is worth lighting only to dig: standing on a floor, through that floor.
    // Ladders, ropes, bars and stairs burn too, but that only takes a way away.
    bool PeutCreuser(const TInstant& t) const {
        const TTypeCase ici = niveau_.Plan(t.X, t.Y);
        return !CasesRetenantes[ici] && CasesBloquantes[niveau_.Plan(t.X, t.Y + 1)];
    }

  private:
    void Charger(const TInstant& t) {
        Etat.NiveauActuel.Plan = niveau_.Plan;
        Etat.EnFeu = TGrilleFeux{};
        Etat.JoueurX = t.X;
        Etat.JoueurY = t.Y;
        Etat.PorteOuverte = t.Porte;
        Etat.NiveauReussi = t.Reussi;
        Etat.Capture = false;
        Etat.FinDePhase = t.Reussi;
        int restants = 0;
        for (int j = 1; j <= MaxCadeaux; ++j) {
            const bool pris = j > niveau_.NbCadeaux || (t.Pris >> (j - 1) & 1u);
            Etat.CadeauPris[j] = pris;
            restants += !pris;
        }
        Etat.CadeauxRestants = static_cast<std::uint8_t>(restants);
        for (int k = 1; k <= NbFeuxMax; ++k) {
            Etat.Feux[k] = k <= t.NbFeux ? t.Feux[static_cast<std::size_t>(k - 1)] : TFeu{};
            const TFeu& feu = Etat.Feux[k];
            if (!feu.Actif) {
                continue;
            }
            if (feu.Age >= 3) {
                Plan.Ecrire(feu.X, feu.Y, tcVide);
            } else {
                Etat.EnFeu.Ecrire(feu.X, feu.Y, true);
            }
        }
        Etat.NbFeux = t.NbFeux;
    }

    TInstant Lire() const {
        TInstant t;
        t.X = Etat.JoueurX;
        t.Y = Etat.JoueurY;
        t.Porte = Etat.PorteOuverte;
        t.Reussi = Etat.NiveauReussi;
        for (int j = 1; j <= niveau_.NbCadeaux; ++j) {
            t.Pris |= static_cast<std::uint32_t>(Etat.CadeauPris[j]) << (j - 1);
        }
        for (int k = 1; k <= NbFeuxMax; ++k) {
            if (Etat.Feux[k].Actif && t.NbFeux < MaxFeuxEtat) {
                t.Feux[t.NbFeux++] = Etat.Feux[k];
            }
        }
        return t;
    }

    const TNiveau& niveau_;
};

// What tells two instants of one step apart: the player's cell, the door and the fires. Fire
// ages are kept exact, so that waiting for a hole to close is a way the search can find.
std::uint64_t Cle(const TInstant& t) {
    std::array<std::uint32_t, MaxFeuxEtat> feux{};
    for (int k = 0; k < t.NbFeux; ++k) {
        const TFeu& f = t.Feux[static_cast<std::size_t>(k)];
        const std::uint32_t age = f.Age;
        feux[static_cast<std::size_t>(k)] = 1u << 24 | static_cast<std::uint32_t>(f.X + 1) << 19 |
                                            static_cast<std::uint32_t>(f.Y + 1) << 15 |
                                            static_cast<std::uint32_t>(f.CaseAvant) << 8 | age;
    }
    std::sort(feux.begin(), feux.begin() + t.NbFeux);
    std::uint64_t cle = static_cast<std::uint64_t>(t.X + 1) << 5 |
                        static_cast<std::uint64_t>(t.Y + 1) << 1 | t.Porte;
    for (int k = 0; k < t.NbFeux; ++k) {
        cle = cle * 0x9E3779B97F4A7C15ull ^ feux[static_cast<std::size_t>(k)];
    }
    return cle;
}

// A fire is only ever lit standing still.
constexpr std::array<TAction, 6> Actions = {{{DirAucune, false},
                                             {DirGauche, false},
                                             {DirHaut, false},
                                             {DirDroite, false},
                                             {DirBas, false},
                                             {DirAucune, true}}};

struct TNoeud {
    TInstant Instant;
    int Parent;
    TAction Action;
};

struct TEtape {
    TInstant Arrivee;
    std::vector<TAction> Actions;
};

// Stops the search when asked and tells how far it has gone, looking at the clock and at the
// flag only every few hundred states: a tick costs about a microsecond.
class TVeille {
  public:
    TVeille(const TSuiviRecherche& suivi, std::size_t maximum) : suivi_(suivi), maximum_(maximum) {}

    // False once the search must stop.
    bool Continuer(std::size_t explores) {
        if (annulee_) {
            return false;
        }
        if (compte_++ % Intervalle != 0) {
            return true;
        }
        if (suivi_.Annuler != nullptr && suivi_.Annuler->load(std::memory_order_relaxed)) {
            annulee_ = true;
            return false;
        }
        const auto maintenant = std::chrono::steady_clock::now();
        if (suivi_.Progres && maintenant - dernier_ >= std::chrono::milliseconds(50)) {
            dernier_ = maintenant;
            suivi_.Progres(explores, maximum_);
        }
        return true;
    }
    bool Annulee() const { return annulee_; }

  private:
    static constexpr unsigned Intervalle = 256;
    const TSuiviRecherche& suivi_;
    std::size_t maximum_;
    unsigned compte_ = 0;
    bool annulee_ = false;
    std::chrono::steady_clock::time_point dernier_ = std::chrono::steady_clock::now();
};

class TChercheur {
  public:
    TChercheur(const TNiveau& niveau, const TLimitesRecherche& limites,
               const TSuiviRecherche& suivi)
        : limites_(limites), monde_(niveau), veille_(suivi, limites.EtatsEnTout) {
        // An instant keeps one fire more than the search allows, to see it go over the limit.
        limites_.FeuxSimultanes = std::clamp(limites_.FeuxSimultanes, 0, MaxFeuxEtat - 1);
    }

    // With no fire first, then allowing one more fire at a time: a level that can be done
    // without burning is found at once, and a fire search never runs where none is needed.
    std::optional<std::vector<TAction>> Lancer() {
        const TInstant depart = monde_.Depart();
        for (feuxPermis_ = 0; feuxPermis_ <= limites_.FeuxSimultanes && !veille_.Annulee();
             ++feuxPermis_) {
            impasses_.clear();
            std::vector<TAction> chemin;
            if (Explorer(depart, chemin)) {
                return chemin;
            }
        }
        return std::nullopt;
    }
    bool Annulee() const { return veille_.Annulee(); }

  private:
    // From gift to gift, depth first; each step is the shortest way to some new gift or to the
    // door.
    bool Explorer(const TInstant& depart, std::vector<TAction>& chemin) {
        if (depart.Reussi) {
            return true;
        }
        if (!impasses_.insert({Cle(depart), depart.Pris}).second) {
            return false;
        }
        for (auto& etape : Etapes(depart, feuxPermis_)) {
            if (veille_.Annulee()) {
                return false;
            }
            const std::size_t taille = chemin.size();
            chemin.insert(chemin.end(), etape.Actions.begin(), etape.Actions.end());
            if (Explorer(etape.Arrivee, chemin)) {
                return true;
            }
            chemin.resize(taille);
        }
        return false;
    }

    std::vector<TEtape> Etapes(const TInstant& depart, int feuxPermis) {
        std::vector<TNoeud> noeuds{{depart, -1, {}}};
        std::unordered_set<std::uint64_t> vus{Cle(depart)};
        std::set<std::pair<std::uint32_t, std::uint64_t>> arrivees;
        std::vector<TEtape> etapes;
        for (std::size_t i = 0; i < noeuds.size() && noeuds.size() < limites_.EtatsParEtape &&
                                explores_ < limites_.EtatsEnTout && veille_.Continuer(explores_);
             ++i, ++explores_) {
            for (const TAction action : Actions) {
                if (action.Feu && (feuxPermis == 0 || !monde_.PeutCreuser(noeuds[i].Instant))) {
                    continue;
                }
                const TInstant suivant = monde_.Tick(noeuds[i].Instant, action);
                if (suivant.NbFeux > feuxPermis) {
                    continue;
                }
                const bool progres = suivant.Reussi || suivant.Pris != depart.Pris;
                if (progres) {
                    if (arrivees.insert({suivant.Pris, Cle(suivant)}).second) {
                        etapes.push_back({suivant, Remonter(noeuds, static_cast<int>(i), action)});
                    }
                    continue;
                }
                if (vus.insert(Cle(suivant)).second) {
                    noeuds.push_back({suivant, static_cast<int>(i), action});
                }
            }
        }
        // The door first, then the nearest gifts.
        std::stable_partition(etapes.begin(), etapes.end(),
                              [](const TEtape& e) { return e.Arrivee.Reussi; });
        return etapes;
    }

    static std::vector<TAction> Remonter(const std::vector<TNoeud>& noeuds, int i,
                                         TAction derniere) {
        std::vector<TAction> actions{derniere};
        for (; noeuds[static_cast<std::size_t>(i)].Parent >= 0;
             i = noeuds[static_cast<std::size_t>(i)].Parent) {
            actions.push_back(noeuds[static_cast<std::size_t>(i)].Action);
        }
        std::reverse(actions.begin(), actions.end());
        return actions;
    }

    struct THachePaire {
        std::size_t operator()(const std::pair<std::uint64_t, std::uint32_t>& p) const {
            return std::hash<std::uint64_t>{}(p.first * 31 + p.second);
        }
    };

    TLimitesRecherche limites_;
    TMonde monde_;
    TVeille veille_;
    int feuxPermis_ = 0;
    std::size_t explores_ = 0;
    std::unordered_set<std::pair<std::uint64_t, std::uint32_t>, THachePaire> impasses_;
};

// The rules index their tables with what the level holds: only a level the game accepts is run.
bool Jouable(const TNiveau& niveau) {
    return !zelvik::VerifierNiveau(niveau, 1);
}

} // namespace

bool Rejouer(const TNiveau& niveau, const std::vector<TAction>& actions) {
    if (!Jouable(niveau)) {
        return false;
    }
    TEtatEmprunte emprunt;
    TMonde monde(niveau);
    TInstant t = monde.Depart();
    for (const TAction action : actions) {
        if (t.Reussi) {
            return false;
        }
        t = monde.Tick(t, action);
    }
    return t.Reussi;
}

std::vector<std::string> CarteAtteignable(const TNiveau& niveau) {
    if (!Jouable(niveau)) {
        return PlanEnTexte(niveau.Plan);
    }
    TEtatEmprunte emprunt;
    TMonde monde(niveau);
    std::vector<TInstant> aVoir{monde.Depart()};
    std::set<std::pair<int, int>> vus;
    while (!aVoir.empty()) {
        TInstant t = aVoir.back();
        aVoir.pop_back();
        t.Pris = 0;
        t.Porte = false;
        t.Reussi = false;
        if (!vus.insert({t.X, t.Y}).second) {
            continue;
        }
        for (std::uint8_t touche = DirAucune; touche <= DirBas; ++touche) {
            aVoir.push_back(monde.Tick(t, {touche, false}));
        }
    }
    std::vector<std::string> carte = PlanEnTexte(niveau.Plan);
    for (const auto& [x, y] : vus) {
        if (EstStockee(x, y)) {
            carte[static_cast<std::size_t>(y - LigneMin)]
                 [static_cast<std::size_t>(x - ColonneMin)] = '*';
        }
    }
    return carte;
}

TRecherche Rechercher(const TNiveau& niveau, const TLimitesRecherche& limites,
                      const TSuiviRecherche& suivi) {
    if (!Jouable(niveau)) {
        return {TIssueRecherche::Introuvable, std::nullopt};
    }
    std::optional<std::vector<TAction>> actions;
    {
        TEtatEmprunte emprunt;
        TChercheur chercheur(niveau, limites, suivi);
        actions = chercheur.Lancer();
        if (chercheur.Annulee()) {
            return {TIssueRecherche::Annulee, std::nullopt};
        }
    }
    if (!actions || !Rejouer(niveau, *actions)) {
        return {TIssueRecherche::Introuvable, std::nullopt};
    }
    TSolution solution{*actions, 0};
    // A fire lit in a tick is the one slot of age 0 after it.
    TEtatEmprunte emprunt;
    TMonde monde(niveau);
    TInstant t = monde.Depart();
    for (const TAction action : solution.Actions) {
        t = monde.Tick(t, action);
        for (int k = 0; k < t.NbFeux; ++k) {
            solution.Feux += t.Feux[static_cast<std::size_t>(k)].Age == 0;
        }
    }
    return {TIssueRecherche::Trouvee, std::move(solution)};
}

std::optional<TSolution> Resoudre(const TNiveau& niveau, const TLimitesRecherche& limites) {
    return Rechercher(niveau, limites).Solution;
}

std::vector<TPosition> TracerSolution(const TNiveau& niveau, const std::vector<TAction>& actions) {
    std::vector<TPosition> trace;
    if (!Jouable(niveau)) {
        return trace;
    }
    TEtatEmprunte emprunt;
    TMonde monde(niveau);
    TInstant t = monde.Depart();
    trace.push_back({t.X, t.Y});
    for (const TAction action : actions) {
        if (t.Reussi) {
            break;
        }
        t = monde.Tick(t, action);
        trace.push_back({t.X, t.Y});
    }
    return trace;
}

} // namespace zelvik::niveaux
