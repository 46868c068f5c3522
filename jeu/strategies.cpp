#include "jeu/strategies.h"

#include "jeu/deplacement.h"
#include "jeu/etat.h"
#include "jeu/hasard.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace zelvik {

namespace {

// The patroller's points, the middles of the top-left, bottom-right, bottom-left and top-right
// quarters, and the door watcher's points around the door, each held for 25 ticks of Cycle.
constexpr std::array<TPosition, 4> PointsPatrouille = {{{5, 3}, {15, 9}, {5, 9}, {15, 3}}};
constexpr std::array<TPosition, 4> EcartsGardePorte = {{{-5, 3}, {5, 3}, {-5, -3}, {5, -3}}};
constexpr int TicsParPoint = 25;

// Higher than any distance inside the grid, so the first candidate always becomes the nearest.
constexpr int DistanceDepart = 99;

std::size_t PointDuCycle() {
    return std::min<std::size_t>(Etat.Cycle / TicsParPoint, PointsPatrouille.size() - 1);
}

int Distance(const TChoix& choix, int x, int y) {
    return std::abs(choix.X - x) + std::abs(choix.Y - y);
}

// Ties go to the earliest candidate of the list.
std::uint8_t LePlusProche(int x, int y) {
    int minimum = DistanceDepart;
    std::uint8_t meilleur = 0;
    for (std::uint8_t k = 0; k < Etat.NbChoix; ++k) {
        const int distance = Distance(Etat.Choix[k], x, y);
        if (distance < minimum) {
            minimum = distance;
            meilleur = k;
        }
    }
    return meilleur;
}

std::uint8_t Chasseur() {
    return LePlusProche(Etat.JoueurX, Etat.JoueurY);
}

// Up if it can, else the last move onto a cell it can climb from, else any move at all.
std::uint8_t Grimpeur() {
    for (std::uint8_t k = 0; k < Etat.NbChoix; ++k) {
        if (Etat.Choix[k].Dir == DirHaut) {
            return k;
        }
    }
    bool trouve = false;
    std::uint8_t dernier = 0;
    for (std::uint8_t k = 0; k < Etat.NbChoix; ++k) {
        if (EstMontante(Etat.Choix[k].X, Etat.Choix[k].Y)) {
            trouve = true;
            dernier = k;
        }
    }
    if (trouve) {
        return dernier;
    }
    return static_cast<std::uint8_t>(Aleatoire(Etat.NbChoix));
}

std::uint8_t Patrouilleur() {
    const TPosition point = PointsPatrouille[PointDuCycle()];
    return LePlusProche(point.X, point.Y);
}

// The points may lie outside the grid; only their distances count.
std::uint8_t GardienDePorte() {
    const TPosition ecart = EcartsGardePorte[PointDuCycle()];
    return LePlusProche(Etat.PorteX + ecart.X, Etat.PorteY + ecart.Y);
}

using TStrategie = std::uint8_t (*)();
constexpr std::array<TStrategie, 4> Strategies = {Chasseur, Grimpeur, Patrouilleur, GardienDePorte};

// The candidate cells all differ, so at most one is the player's.
std::optional<std::uint8_t> CaseDuJoueur() {
    for (std::uint8_t k = 0; k < Etat.NbChoix; ++k) {
        if (Etat.Choix[k].X == Etat.JoueurX && Etat.Choix[k].Y == Etat.JoueurY) {
            return k;
        }
    }
    return std::nullopt;
}

} // namespace

std::uint8_t MeilleurChoix(std::uint8_t i) {
    if (const auto joueur = CaseDuJoueur()) {
        return *joueur;
    }
    const std::uint8_t strategie = Etat.Strategie[i];
    return strategie < Strategies.size() ? Strategies[strategie]() : Chasseur();
}

} // namespace zelvik
