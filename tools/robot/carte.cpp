/*
 * Builds a graph of the player's moves over a sandboxed grid and measures distances in it.
 * Construire tries the game's own move routine from the cells a player can occupy, records the
 * results as arcs, then stores them reversed. DistancesVers follows the reversed arcs back from
 * the targets, while DistancesDepuis follows the forward ones from a start; both run Dijkstra's
 * algorithm on one bucket queue. Construire must come first, since it sizes the reversed table,
 * and again after a grid change, since arcs are not refreshed.
 */
#include "tools/robot/carte.h"

#include "tools/robot/bac_a_sable.h"

#include "jeu/etat.h"
#include "jeu/joueur.h"

#include <algorithm>

namespace zelvik::robot {

namespace {

// Indexed by direction code, starting at DirAucune, so the order must match those constants.
constexpr std::array<char, 5> ToucheDeDirection = {'.', 'L', 'U', 'R', 'D'};

// A blocking cell a figure stands in is a hole, except a turret, which figures fall into.
bool EstTrou(TTypeCase kind) {
    return CasesBloquantes[kind] && kind != tcTourelle;
}

// The cells still to visit by their distance, in buckets: every step costs less than the number
// of buckets, so the pending distances never span more than them.
class TFile {
  public:
    // The dearest step is a dig into the most penalised cell, 4 + 48 = 52. Were a step to reach
    // 64, its entry would share a bucket with a nearer distance and come out too early.
    static constexpr std::uint32_t NbSeaux = 64;

    void Vider() {
        for (auto& seau : seaux_) {
            seau.clear();
        }
        courant_ = 0;
        taille_ = 0;
    }
    void Mettre(std::uint32_t distance, TNoeud n) {
        seaux_[distance % NbSeaux].push_back(n);
        ++taille_;
    }
    // The nearest cell still to visit and its distance; false when none is left.
    bool Prendre(std::uint32_t& distance, TNoeud& n) {
        if (taille_ == 0) {
            return false;
        }
        // The count checked above guarantees that this loop ends. courant_ is the full distance,
        // not a bucket index: from 60, a step of 10 goes to bucket 70 % 64 = 6 and comes out once
        // courant_ reaches 70.
        while (seaux_[courant_ % NbSeaux].empty()) {
            ++courant_;
        }
        auto& seau = seaux_[courant_ % NbSeaux];
        n = seau.back();
        seau.pop_back();
        --taille_;
        distance = courant_;
        return true;
    }

  private:
    std::array<std::vector<TNoeud>, NbSeaux> seaux_;
    std::uint32_t courant_ = 0;
    std::size_t taille_ = 0;
};

// One queue per thread, kept between searches so that its buckets are not allocated again.
TFile& File() {
    static thread_local TFile file;
    // A finished search leaves courant_ at its last distance. Without this reset after ending at
    // 70, a new start put in at 0 would come out as 128. A second call during a search would wipe
    // its pending cells.
    file.Vider();
    return file;
}

} // namespace

void TCarte::Construire(const TBacASable::TSeance& seance) {
    seance.Verifier();
    nbArcs_.fill(0);
    entrants_.assign(NbCasesStockees, {});
    // The trial moves overwrite the player's position and key, so both are put back after the
    // loops.
    const TPosition sauve{Etat.JoueurX, Etat.JoueurY};
    const std::uint8_t toucheSauvee = Etat.Touche;
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            const TNoeud n = Noeud({static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)});
            const TTypeCase kind = Plan(x, y);
            const bool trou = EstTrou(kind) && EstVisible(x, y);
            if (CasesBloquantes[kind] && !trou && kind != tcTourelle) {
                continue;
            }
            if (trou) {
                // The floor is written back at the end of this pass, so that neighbouring cells
                // are tried against the real grid. An early exit added in between must restore it
                // too.
                Plan.Ecrire(x, y, tcVide);
            }
            auto& arcs = arcs_[static_cast<std::size_t>(n)];
            auto& nb = nbArcs_[static_cast<std::size_t>(n)];
            // Keeps the first arc to a given cell, so the order of the trials decides which key is
            // stored. Five directions and one dig fill at most MaxArcs entries; nothing here
            // checks that bound.
            auto ajouter = [&](TArc arc) {
                for (std::size_t k = 0; k < nb; ++k) {
                    if (arcs[k].Vers == arc.Vers) {
                        return;
                    }
                }
                arcs[nb++] = arc;
            };
            for (std::uint8_t dir = DirAucune; dir <= DirBas; ++dir) {
                Etat.JoueurX = static_cast<std::int8_t>(x);
                Etat.JoueurY = static_cast<std::int8_t>(y);
                Etat.Touche = dir;
                DeplacerJoueur();
                const TPosition vers{Etat.JoueurX, Etat.JoueurY};
                if (!EstStockee(vers.X, vers.Y)) {
                    break;
                }
                // One arc stands for the whole fall, and its '.' is what the dig test below looks
                // for. Standing still without falling adds no arc, so '.' marks falls alone.
                if (Etat.JoueurTombe) {
                    ajouter({Noeud(vers), 1, '.'});
                    break;
                }
                const bool sautRetombant =
                    trou && vers.X == x && vers.Y == y - 1 && !CasesRetenantes[Plan(x, y - 1)];
                if (dir == DirAucune || (vers.X == x && vers.Y == y) || sautRetombant) {
                    continue;
                }
                ajouter({Noeud(vers), 1, ToucheDeDirection[dir]});
            }
            // Standing on a floor that burns: space, three ticks still, and the player drops in.
            const TTypeCase dessous = Plan(x, y + 1);
            if (y < NbLignesVisibles - 1 && !CasesRetenantes[Plan(x, y)] &&
                CasesPorteuses[dessous] && CasesBrulables[dessous] && EstVisible(x, y + 1)) {
                bool tombe = false;
                for (std::size_t k = 0; k < nb; ++k) {
                    tombe |= arcs[k].Touche == '.';
                }
                if (!tombe) {
                    ajouter({static_cast<TNoeud>(Noeud(
                                 {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y + 1)})),
                             4, 'F'});
                }
            }
            if (trou) {
                Plan.Ecrire(x, y, kind);
            }
        }
    }
    Etat.JoueurX = sauve.X;
    Etat.JoueurY = sauve.Y;
    Etat.Touche = toucheSauvee;
    // An arc from 7 to 12 costing 4 becomes the pair {7, 4} under cell 12.
    for (std::size_t n = 0; n < NbCasesStockees; ++n) {
        for (std::size_t k = 0; k < nbArcs_[n]; ++k) {
            const TArc& arc = arcs_[n][k];
            entrants_[static_cast<std::size_t>(arc.Vers)].push_back(
                {static_cast<TNoeud>(n), arc.Cout});
        }
    }
}

void TCarte::DistancesVers(std::span<const TNoeud> cibles, TDistances& distances,
                           const TPenalites& penalites) const {
    distances.fill(Inaccessible);
    TFile& file = File();
    for (const TNoeud c : cibles) {
        distances[static_cast<std::size_t>(c)] = 0;
        file.Mettre(0, c);
    }
    std::uint32_t d = 0;
    TNoeud n = 0;
    while (file.Prendre(d, n)) {
        // A cell is queued again whenever its distance shrinks, and the older entry stays behind;
        // it is dropped here.
        if (d > distances[static_cast<std::size_t>(n)]) {
            continue;
        }
        // Going backwards, the penalty belongs to the cell being entered: a target's own counts,
        // the starting cell's does not. With d = 10, a cost of 1 and a penalty of 60 capped to 48,
        // the cell before gets 59.
        const std::uint32_t entree =
            std::min<std::uint32_t>(penalites[static_cast<std::size_t>(n)], PenaliteMax);
        for (const auto& [depuis, cout] : entrants_[static_cast<std::size_t>(n)]) {
            // Stopping one short of Inaccessible keeps a very distant cell distinct from one with
            // no way through, and the value within 16 bits.
            const std::uint32_t nd = std::min<std::uint32_t>(d + cout + entree, Inaccessible - 1);
            if (nd < distances[static_cast<std::size_t>(depuis)]) {
                distances[static_cast<std::size_t>(depuis)] = static_cast<std::uint16_t>(nd);
                file.Mettre(nd, depuis);
            }
        }
    }
}

// Counts plain ticks without penalties. Arcs such as falls may have no way back, so this cannot
// stand in for DistancesVers with the ends swapped.
void TCarte::DistancesDepuis(TNoeud depart, TDistances& distances) const {
    distances.fill(Inaccessible);
    TFile& file = File();
    distances[static_cast<std::size_t>(depart)] = 0;
    file.Mettre(0, depart);
    std::uint32_t d = 0;
    TNoeud n = 0;
    while (file.Prendre(d, n)) {
        if (d > distances[static_cast<std::size_t>(n)]) {
            continue;
        }
        for (const TArc& arc : Arcs(n)) {
            const std::uint32_t nd = d + arc.Cout;
            if (nd < distances[static_cast<std::size_t>(arc.Vers)]) {
                distances[static_cast<std::size_t>(arc.Vers)] = static_cast<std::uint16_t>(nd);
                file.Mettre(nd, arc.Vers);
            }
        }
    }
}

} // namespace zelvik::robot
