#include "tools/niveaux/verification.h"

#include "tools/niveaux/etat_emprunte.h"

#include "jeu/etat.h"
#include "jeu/joueur.h"

#include <array>
#include <set>
#include <utility>

namespace zelvik::niveaux {

namespace {

std::string Case(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string Case(TPosition p) {
    return Case(p.X, p.Y);
}

// A cell that a fire can turn into a hole: the player burns what is burnable, the enemies what
// is blocking, and only ever on screen.
bool PeutDevenirTrou(const TGrilleCases& plan, int x, int y) {
    const TTypeCase kind = plan(x, y);
    return EstVisible(x, y) && kind != tcVide && (CasesBrulables[kind] || CasesBloquantes[kind]);
}

void VerifierPosition(std::vector<std::string>& problemes, const TNiveau& niveau, TPosition p,
                      const std::string& quoi) {
    if (!EstVisible(p.X, p.Y)) {
        problemes.push_back(quoi + " " + Case(p) + " hors du décor");
        return;
    }
    const TTypeCase kind = niveau.Plan(p.X, p.Y);
    if (kind < NbTypesCase && CasesBloquantes[kind]) {
        problemes.push_back(quoi + " " + Case(p) + " dans une case bloquante");
    }
}

} // namespace

std::vector<std::string> VerifierAnneau(const TNiveau& niveau) {
    TEtatEmprunte emprunt;
    ReinitialiserEtat();
    Etat.NiveauActuel = niveau;

    std::vector<std::string> problemes;
    std::set<std::pair<int, int>> vus;
    std::vector<TPosition> aVoir{niveau.DepartJoueur};
    for (int i = 1; i <= MaxEnnemis; ++i) {
        aVoir.push_back(niveau.DepartEnnemis[i]);
    }
    std::set<std::pair<int, int>> signales;
    while (!aVoir.empty()) {
        const TPosition p = aVoir.back();
        aVoir.pop_back();
        if (!EstVisible(p.X, p.Y) || !vus.insert({p.X, p.Y}).second) {
            continue;
        }
        // The rules read at most one cell around the figure; try each of them burnt or not.
        std::vector<std::pair<int, int>> variables;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (PeutDevenirTrou(niveau.Plan, p.X + dx, p.Y + dy)) {
                    variables.push_back({p.X + dx, p.Y + dy});
                }
            }
        }
        for (unsigned masque = 0; masque < (1u << variables.size()); ++masque) {
            Plan = niveau.Plan;
            for (std::size_t k = 0; k < variables.size(); ++k) {
                if (masque & (1u << k)) {
                    Plan.Ecrire(variables[k].first, variables[k].second, tcVide);
                }
            }
            for (std::uint8_t touche = DirAucune; touche <= DirBas; ++touche) {
                Etat.JoueurX = p.X;
                Etat.JoueurY = p.Y;
                Etat.Touche = touche;
                DeplacerJoueur();
                const TPosition q{Etat.JoueurX, Etat.JoueurY};
                if (EstVisible(q.X, q.Y)) {
                    aVoir.push_back(q);
                } else if (signales.insert({q.X, q.Y}).second) {
                    problemes.push_back("une figure peut entrer dans l'anneau en " + Case(q) +
                                        " depuis " + Case(p));
                }
            }
        }
    }
    return problemes;
}

std::vector<std::string> VerifierRegles(const TNiveau& niveau) {
    std::vector<std::string> problemes;
    if (niveau.NbCadeaux < 1 || niveau.NbCadeaux > MaxCadeaux) {
        problemes.push_back("nombre de cadeaux " + std::to_string(niveau.NbCadeaux) +
                            " hors de 1 à 20");
    }
    for (const TTypeCase kind : niveau.Plan.Octets) {
        if (kind >= NbTypesCase) {
            problemes.push_back("type de case " + std::to_string(int{kind}) + " inconnu");
            return problemes;
        }
    }
    VerifierPosition(problemes, niveau, niveau.DepartJoueur, "départ du joueur");
    for (int i = 1; i <= MaxEnnemis; ++i) {
        VerifierPosition(problemes, niveau, niveau.DepartEnnemis[i],
                         "départ de l'adversaire " + std::to_string(i));
    }
    for (int j = 1; j <= niveau.NbCadeaux && j <= MaxCadeaux; ++j) {
        VerifierPosition(problemes, niveau, niveau.Cadeaux[j], "cadeau " + std::to_string(j));
    }
    int portes = 0;
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y < NbLignesVisibles; ++y) {
            portes += niveau.Plan(x, y) == tcPorteFer;
        }
    }
    if (portes != 1) {
        problemes.push_back(std::to_string(portes) +
                            " portes de sortie dans le décor au lieu d'une");
    }
    if (problemes.empty()) {
        for (auto& probleme : VerifierAnneau(niveau)) {
            problemes.push_back(std::move(probleme));
        }
    }
    return problemes;
}

} // namespace zelvik::niveaux
