#include "tools/niveaux/atteinte.h"

#include "tools/niveaux/etat_emprunte.h"

#include "jeu/etat.h"
#include "jeu/joueur.h"

#include <array>
#include <bit>
#include <optional>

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

// The cells a figure can step or fall into from the middle of a window of 3 x 3 cells, bit
// (dx + 1) * 3 + dy + 1 for the cell (dx, dy) away.
using TDestinations = std::uint16_t;

// The player's moves from a window of 3 x 3 cells. The rules read nothing else around him and
// only ever look at cells relative to his own, so a window met again, anywhere in the level,
// gives the same moves: most windows of a level repeat many times.
class TMemoPas {
  public:
    std::optional<TDestinations> Trouver(std::uint64_t fenetre) const {
        for (std::size_t i = Indice(fenetre);; i = (i + 1) % Taille) {
            if (cles_[i] == 0) {
                return std::nullopt;
            }
            if (cles_[i] == (fenetre | Occupee)) {
                return pas_[i];
            }
        }
    }
    void Garder(std::uint64_t fenetre, TDestinations pas) {
        if (nb_ >= Taille / 2) {
            return; // full enough: the moves are worked out again, as without a memo
        }
        std::size_t i = Indice(fenetre);
        while (cles_[i] != 0) {
            i = (i + 1) % Taille;
        }
        cles_[i] = fenetre | Occupee;
        pas_[i] = pas;
        ++nb_;
    }

  private:
    static constexpr std::size_t Taille = std::size_t{1} << 14;
    static constexpr std::uint64_t Occupee = std::uint64_t{1} << 63;
    static std::size_t Indice(std::uint64_t fenetre) {
        return static_cast<std::size_t>((fenetre * 0x9E3779B97F4A7C15ull) >> 50);
    }
    std::vector<std::uint64_t> cles_ = std::vector<std::uint64_t>(Taille, 0);
    std::vector<TDestinations> pas_ = std::vector<TDestinations>(Taille, 0);
    std::size_t nb_ = 0;
};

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
            enAttente_.Ecrire(p.X, p.Y, false);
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
        Revoir(q.X, q.Y);
        if (feux_ == TFeuxPossibles::DuJoueur && PeutBrulerSous(niveau_.Plan, q.X, q.Y) &&
            !trous_(q.X, q.Y + 1)) {
            trous_.Ecrire(q.X, q.Y + 1, true);
            // Cells already seen next to the new hole have new ways out.
            for (int dy = 0; dy <= 2; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (resultat_.Atteintes(q.X + dx, q.Y + dy)) {
                        Revoir(q.X + dx, q.Y + dy);
                    }
                }
            }
        }
    }

    // Puts a reached cell on the list of cells to explore, once until it is explored.
    void Revoir(int x, int y) {
        if (!enAttente_(x, y)) {
            enAttente_.Ecrire(x, y, true);
            aVoir_.push_back({static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)});
        }
    }

    // The rules read at most one cell around the figure: try each that may be a hole both ways,
    // one cell changed from one try to the next.
    void Explorer(TPosition p) {
        std::array<TPosition, 9> variables{};
        std::array<unsigned, 9> decalages{};
        unsigned nb = 0;
        std::uint64_t fenetre = 0;
        // A cell seen again after new holes appeared around it: only the tries with one of the
        // new holes burnt are new.
        TDejaVu& deja = dejaVus_[static_cast<std::size_t>(IndiceCase(p.X, p.Y))];
        unsigned nouvelles = 0;
        std::uint16_t toutes = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const unsigned place = static_cast<unsigned>((dy + 1) * 3 + dx + 1);
                fenetre |= std::uint64_t{Plan(p.X + dx, p.Y + dy)} << (4 * place);
                if (trous_(p.X + dx, p.Y + dy)) {
                    toutes |= static_cast<std::uint16_t>(1u << place);
                    nouvelles |= (deja.Variables >> place & 1u) ? 0u : 1u << nb;
                    decalages[nb] = 4 * place;
                    variables[nb++] = {static_cast<std::int8_t>(p.X + dx),
                                       static_cast<std::int8_t>(p.Y + dy)};
                }
            }
        }
        const bool revue = deja.Explore;
        deja = {true, toutes};
        TDestinations destinations = 0;
        constexpr TDestinations Toutes = 0x1FF;
        for (unsigned essai = 0; essai < (1u << nb) && destinations != Toutes; ++essai) {
            if (essai > 0) {
                const auto k = static_cast<unsigned>(std::countr_zero(essai));
                const TPosition v = variables[k];
                const bool brule = ((essai ^ (essai >> 1)) >> k) & 1u;
                const TTypeCase avant = Plan(v.X, v.Y);
                const TTypeCase apres = brule ? tcVide : niveau_.Plan(v.X, v.Y);
                Plan.Ecrire(v.X, v.Y, apres);
                fenetre ^= std::uint64_t{static_cast<unsigned>(avant ^ apres)} << decalages[k];
            }
            if (!revue || ((essai ^ (essai >> 1)) & nouvelles) != 0) {
                destinations |= Destinations(p, fenetre);
            }
        }
        for (unsigned k = 0; k < nb; ++k) {
            Plan.Ecrire(variables[k].X, variables[k].Y,
                        niveau_.Plan(variables[k].X, variables[k].Y));
        }
        for (unsigned place = 0; place < 9; ++place) {
            if (destinations >> place & 1u) {
                Arriver(p, {static_cast<std::int8_t>(p.X + static_cast<int>(place / 3) - 1),
                            static_cast<std::int8_t>(p.Y + static_cast<int>(place % 3) - 1)});
            }
        }
    }

    // Where the five moves from `p` (no key, then each arrow) lead, the grid around it being
    // `fenetre`.
    TDestinations Destinations(TPosition p, std::uint64_t fenetre) {
        if (const auto connues = memo_.Trouver(fenetre)) {
            return *connues;
        }
        TDestinations destinations = 0;
        bool gardable = true;
        for (std::uint8_t touche = DirAucune; touche <= DirBas; ++touche) {
            Etat.JoueurX = p.X;
            Etat.JoueurY = p.Y;
            Etat.Touche = touche;
            DeplacerJoueur();
            const int dx = Etat.JoueurX - p.X;
            const int dy = Etat.JoueurY - p.Y;
            if (dx < -1 || dx > 1 || dy < -1 || dy > 1) {
                // Further than the window: taken at once, and the window not remembered.
                gardable = false;
                Arriver(p, {Etat.JoueurX, Etat.JoueurY});
                continue;
            }
            destinations |= static_cast<TDestinations>(1u << ((dx + 1) * 3 + dy + 1));
        }
        if (gardable) {
            memo_.Garder(fenetre, destinations);
        }
        return destinations;
    }

    void Arriver(TPosition depuis, TPosition q) {
        if (EstVisible(q.X, q.Y)) {
            Atteindre(q);
        } else if (!anneau_(q.X, q.Y)) {
            anneau_.Ecrire(q.X, q.Y, true);
            resultat_.EntreesAnneau.push_back({q, depuis});
        }
    }

    const TNiveau& niveau_;
    TFeuxPossibles feux_;
    TMarques trous_{};
    TMarques anneau_{};
    TMarques enAttente_{};
    TMemoPas memo_;
    struct TDejaVu {
        bool Explore = false;
        std::uint16_t Variables = 0; // the cells around tried burnt, by place in the window
    };
    std::array<TDejaVu, NbCasesStockees> dejaVus_{};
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
