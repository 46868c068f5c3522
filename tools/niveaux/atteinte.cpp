#include "tools/niveaux/atteinte.h"

#include "tools/niveaux/etat_emprunte.h"

#include "jeu/etat.h"
#include "jeu/joueur.h"

#include <array>
#include <bit>

namespace zelvik::niveaux {

namespace {

// A cell that a fire can turn into a hole: the player burns what is burnable, the enemies what
// is blocking, and only ever on screen.
bool PeutDevenirTrou(const TGrilleCases& plan, int x, int y) {
    const TTypeCase kind = plan(x, y);
    return EstVisible(x, y) && kind != tcVide && (CasesBrulables[kind] || CasesBloquantes[kind]);
}

// The player burns the burnable cell under him, never in the ring.
bool PeutBrulerSous(const TGrilleCases& plan, int x, int y) {
    return y + 1 < NbLignesVisibles && EstVisible(x, y) && CasesBrulables[plan(x, y + 1)];
}

class TExploration {
  public:
    TExploration(const TNiveau& niveau, TFeuxPossibles feux) : niveau_(niveau), feux_(feux) {
        ReinitialiserEtat();
        Etat.NiveauActuel = niveau;
        if (feux == TFeuxPossibles::Tous) {
            for (int x = 0; x < NbColonnesVisibles; ++x) {
                for (int y = 0; y < NbLignesVisibles; ++y) {
                    trous_.Ecrire(x, y, PeutDevenirTrou(niveau.Plan, x, y));
                }
            }
        }
    }

    TAtteinte Lancer(std::span<const TPosition> departs) {
        for (const TPosition p : departs) {
            Atteindre(p);
        }
        while (!aVoir_.empty()) {
            const TPosition p = aVoir_.back();
            aVoir_.pop_back();
            Explorer(p);
        }
        return std::move(resultat_);
    }

  private:
    void Atteindre(TPosition q) {
        if (!EstVisible(q.X, q.Y) || resultat_.Atteintes(q.X, q.Y)) {
            return;
        }
        resultat_.Atteintes.Ecrire(q.X, q.Y, true);
        aVoir_.push_back(q);
        if (feux_ == TFeuxPossibles::DuJoueur && PeutBrulerSous(niveau_.Plan, q.X, q.Y) &&
            !trous_(q.X, q.Y + 1)) {
            trous_.Ecrire(q.X, q.Y + 1, true);
            // Cells already seen next to the new hole have new ways out.
            for (int dy = 0; dy <= 2; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (resultat_.Atteintes(q.X + dx, q.Y + dy)) {
                        aVoir_.push_back({static_cast<std::int8_t>(q.X + dx),
                                          static_cast<std::int8_t>(q.Y + dy)});
                    }
                }
            }
        }
    }

    // The rules read at most one cell around the figure: try each that may be a hole both ways,
    // one cell changed from one try to the next.
    void Explorer(TPosition p) {
        std::array<TPosition, 9> variables{};
        unsigned nb = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (trous_(p.X + dx, p.Y + dy)) {
                    variables[nb++] = {static_cast<std::int8_t>(p.X + dx),
                                       static_cast<std::int8_t>(p.Y + dy)};
                }
            }
        }
        for (unsigned essai = 0; essai < (1u << nb); ++essai) {
            if (essai > 0) {
                const auto k = static_cast<unsigned>(std::countr_zero(essai));
                const TPosition v = variables[k];
                const bool brule = ((essai ^ (essai >> 1)) >> k) & 1u;
                Plan.Ecrire(v.X, v.Y, brule ? tcVide : niveau_.Plan(v.X, v.Y));
            }
            Bouger(p);
        }
        for (unsigned k = 0; k < nb; ++k) {
            Plan.Ecrire(variables[k].X, variables[k].Y,
                        niveau_.Plan(variables[k].X, variables[k].Y));
        }
    }

    void Bouger(TPosition p) {
        for (std::uint8_t touche = DirAucune; touche <= DirBas; ++touche) {
            Etat.JoueurX = p.X;
            Etat.JoueurY = p.Y;
            Etat.Touche = touche;
            DeplacerJoueur();
            const TPosition q{Etat.JoueurX, Etat.JoueurY};
            if (EstVisible(q.X, q.Y)) {
                Atteindre(q);
            } else if (!anneau_(q.X, q.Y)) {
                anneau_.Ecrire(q.X, q.Y, true);
                resultat_.EntreesAnneau.push_back({q, p});
            }
        }
    }

    const TNiveau& niveau_;
    TFeuxPossibles feux_;
    TMarques trous_{};
    TMarques anneau_{};
    std::vector<TPosition> aVoir_;
    TAtteinte resultat_;
};

} // namespace

TAtteinte Atteindre(const TNiveau& niveau, std::span<const TPosition> departs,
                    TFeuxPossibles feux) {
    TEtatEmprunte emprunt;
    return TExploration(niveau, feux).Lancer(departs);
}

} // namespace zelvik::niveaux
