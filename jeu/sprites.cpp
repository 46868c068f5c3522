#include "jeu/sprites.h"

#include "jeu/etat.h"

#include <array>

namespace zelvik {

namespace {

enum TGroupe : std::uint8_t {
    grEchelle,
    grCorde,
    grBarre,
    grEau,
    grAutre,
    NbGroupes
};

constexpr std::array<TGroupe, NbTypesCase> GroupeDeCase = {
    grAutre,   // tcMur
    grAutre,   // tcFenetre
    grAutre,   // tcTourelle
    grAutre,   // tcVide
    grEchelle, // tcEchelle
    grCorde,   // tcCorde
    grAutre,   // tcEscaGD
    grAutre,   // tcEscaDG
    grAutre,   // tcBeton
    grEau,     // tcPlanDEau
    grBarre,   // tcBarreSus
    grAutre,   // tcPorteFer
    grCorde,   // tcBoutCord
    grEchelle, // tcBoutEch
    grCorde,   // tcCordeSus
};

enum TSens : std::uint8_t {
    snGauche,
    snDroite,
    snAutre,
    NbSens
};

// The pose by cell group, then going left, right or any other way, then phase 1 and phase 0.
using TPoses = std::array<std::array<std::array<std::uint8_t, 2>, NbSens>, NbGroupes>;
// clang-format off
constexpr TPoses Poses = {{
    //  left      right     other
    {{{1, 2},   {1, 2},   {1, 2}}},   // ladder
    {{{3, 4},   {3, 4},   {3, 4}}},   // rope
    {{{6, 7},   {8, 9},   {5, 5}}},   // bar
    {{{11, 12}, {13, 14}, {10, 10}}}, // water
    {{{16, 17}, {18, 19}, {15, 15}}}, // anything else, stairs and the door included
}};
// clang-format on

constexpr std::uint8_t PoseChute = 0;
constexpr std::uint8_t DecalageEnnemi = 20;

constexpr TSens SensDe(std::uint8_t direction) {
    switch (direction) {
    case DirGauche:
        return snGauche;
    case DirDroite:
        return snDroite;
    default:
        return snAutre;
    }
}

std::uint8_t Pose(bool tombe, TTypeCase kind, std::uint8_t direction) {
    if (tombe) {
        return PoseChute;
    }
    const std::size_t phase = Etat.PhaseAnim != 0 ? 0 : 1;
    return Poses[GroupeDeCase[kind]][SensDe(direction)][phase];
}

} // namespace

std::uint8_t IndiceSprite(bool estJoueur, bool tombe, TTypeCase kind, std::uint8_t direction) {
    const std::uint8_t pose = Pose(tombe, kind, direction);
    return estJoueur ? pose : static_cast<std::uint8_t>(pose + DecalageEnnemi);
}

} // namespace zelvik
