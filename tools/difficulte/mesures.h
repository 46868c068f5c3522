#pragma once

#include "jeu/niveaux.h"

#include <array>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelvik::difficulte {

// The robot's two players: the expert sees and acts at once; the casual player acts late and
// sometimes presses the wrong key.
enum class THabilete {
    Expert,
    Occasionnel
};
inline constexpr std::array<THabilete, 2> Habiletes = {THabilete::Expert, THabilete::Occasionnel};

// The home screen's three game types, as the robot names them.
enum class TTypeJeu {
    Facile,
    Normal,
    Ardu
};

enum class TIssue {
    Gagnee,
    Perdue,
    TempsEcoule
};

// One game as the robot reports it.
struct TPartie {
    int Niveau = 1;
    int NbEnnemis = 1;
    TTypeJeu Type = TTypeJeu::Facile;
    TIssue Issue = TIssue::Perdue;
    int Ticks = 0;
    int ViesPerdues = 0;
    friend bool operator==(const TPartie&, const TPartie&) = default;
};

// One of the twelve settings of a game: a type and a number of enemies, numbered 0..11 in the
// home screen's order, type first.
inline constexpr int NbReglages = 3 * MaxEnnemis;
struct TReglage {
    TTypeJeu Type = TTypeJeu::Facile;
    int NbEnnemis = 1;
};
int IndiceReglage(TReglage reglage);
TReglage ReglageNumero(int indice);
// "easy", "normal", "hard": the robot's names of the types.
std::string_view NomAnglais(TTypeJeu type);
// "Facile", "Normal", "Ardu": the home screen's.
std::string_view NomFrancais(TTypeJeu type);
std::optional<TTypeJeu> TypeDepuisNomAnglais(std::string_view nom);

// Levels 3, 6, 9, 12 and 15 give back every life and may be easier than their neighbours;
// level 18 ends the game instead.
constexpr bool EstNiveauBonus(int niveau) {
    return niveau % 3 == 0 && niveau < NbNiveaux;
}

// One JSON line of the robot, or why it cannot be read. Fields the table does not use (the
// seed, the keys) are skipped.
std::variant<TPartie, std::string> LirePartie(std::string_view ligne);

// What the games of one level in one setting add up to.
class TBilan {
  public:
    void Ajouter(const TPartie& partie);
    int NbParties() const { return nbParties_; }
    int NbGagnees() const { return static_cast<int>(ticksGagnees_.size()); }
    // Share of games won, 0..1; none for a setting not measured.
    std::optional<double> TauxVictoire() const;
    // Ticks of the middle won game (the mean of the two middle ones for an even count).
    std::optional<double> MedianeTicksGagnees() const;
    std::optional<double> ViesPerduesParPartie() const;
    // Games stopped at the robot's tick limit (--max-ticks), neither won nor lost; none for a
    // setting not measured.
    std::optional<double> TempsEcoules() const;
    void Fusionner(const TBilan& autre);

  private:
    int nbParties_ = 0;
    int nbTempsEcoules_ = 0;
    long viesPerdues_ = 0;
    mutable std::vector<int> ticksGagnees_;
    mutable bool triees_ = true;
};

// Every game read, by skill, level and setting.
class TMesures {
  public:
    void Ajouter(THabilete habilete, const TPartie& partie);
    // Adds the games of `autres` read for one skill.
    void Fusionner(THabilete habilete, const TMesures& autres);
    const TBilan& Bilan(THabilete habilete, int niveau, int reglage) const;
    bool Mesuree(THabilete habilete) const;
    // The win rate of a level averaged over the settings measured for it.
    std::optional<double> TauxMoyen(THabilete habilete, int niveau) const;
    // The win rate averaged over levels premier..dernier, each level weighing the same.
    std::optional<double> TauxMoyen(THabilete habilete, int premier, int dernier) const;

  private:
    using TBilans = std::array<std::array<TBilan, NbReglages>, NbNiveaux>;
    std::array<TBilans, Habiletes.size()> bilans_{};
};

// The longest line read: the robot's line carries one key a tick, so this is a game of some
// four million ticks.
inline constexpr std::size_t LongueurMaxLigne = 4 * 1024 * 1024;

// Reads the robot's lines for one skill, skipping blank ones; stops at the first bad line (or
// one longer than LongueurMaxLigne) with its number and why.
std::optional<std::string> LireParties(std::istream& flux, THabilete habilete, TMesures& mesures);

} // namespace zelvik::difficulte
