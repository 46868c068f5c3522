#pragma once

#include "tools/robot/bac_a_sable.h"
#include "tools/robot/carte.h"
#include "tools/robot/vue.h"

#include "jeu/hasard.h"
#include "jeu/niveaux.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace zelvik::robot {

// How well the robot plays: the expert sees at once and never slips.
struct TReglagesRobot {
    int Reaction = 0;         // acts on what it saw this many ticks ago
    double Glissade = 0;      // each tick, the chance of pressing a random key instead
    std::uint32_t Graine = 1; // its own generator, for its samples and its slips
};

// What the game's home screen says before the level is played: known to any player.
struct TPartieConnue {
    TNiveau Niveau{}; // the level as the level file holds it
    int Numero = 1;
    int NbEnnemis = 1;
    std::uint8_t FacteurDifficulte = 7;
};

// How the samples of one key came out: the mean score (0 caught, about 1 safe), and how many
// were caught or left the player where no way leads on.
struct TEvaluation {
    double Score = 0;
    int Echantillons = 0;
    int Prises = 0;
    int Impasses = 0;
};

// How many enemies of the session's copy stand in a hole burnt into a floor, where they stay a
// while: an empty cell now where the level's record has a floor.
int EnnemisPieges(const TBacASable::TSeance& seance);

// The robot player: one key per tick from what the screen shows. It plans its way through the
// gifts on a map of the player's moves, and before each key it plays the next few ticks out on
// its own copy of the game, with its own draws for the enemies, to keep clear of them.
class TRobot {
  public:
    TRobot(const TPartieConnue& partie, const TReglagesRobot& reglages);

    // Sees the screen after a tick and answers the key for the next one.
    char Jouer(const TVue& vue);

  private:
    char Decider(const TVue& vueVue);
    TVue Prevoir(const TVue& vue);
    void Memoriser(const TVue& vue);
    void ConstruireModele(const TVue& vue);
    void DevinerStrategies(const TVue& avant, const TVue& apres);
    void Planifier(const TVue& vue);
    std::vector<TNoeud> PremiersCadeaux(const TVue& vue, TNoeud depart) const;
    // The key that follows the plan from the player's cell.
    char ToucheDuPlan(TPosition joueur) const;
    bool Menace(const TVue& vue) const;
    void Penaliser(const TVue& vue);
    char Esquiver(char prevue);
    char PiegeDerriere(const TVue& vue, char touche) const;
    // Samples of the next ticks from key `premiere`, given up as soon as they cannot beat
    // `aBattre`.
    TEvaluation Evaluer(TBacASable::TSeance& seance, char premiere, bool tenir,
                        std::uint64_t graine, int nbEchantillons, double aBattre);

    TPartieConnue partie_;
    TReglagesRobot reglages_;
    THasardRobot hasard_;
    TBacASable bac_;
    std::deque<TVue> vues_;
    std::deque<char> touches_; // pressed since the oldest view of vues_
    bool vuePrecedente_ = false;
    TVue precedente_;

    // When the robot first saw each cell burning, in ticks of the level; -1 for none.
    std::array<std::int32_t, NbCasesStockees> debutFeu_{};
    // How well each strategy explains each enemy's moves so far in this attempt.
    std::array<std::array<double, MaxEnnemis>, MaxEnnemis> vraisemblance_{};
    std::array<std::uint8_t, MaxEnnemis> strategies_{};

    TCarte carte_;
    bool carteFaite_ = false;
    TGrilleCases grilleCarte_{};
    TGrilleFeux feuxCarte_{};
    TTableau<bool, 1, MaxCadeaux> cadeauxCarte_{};
    bool porteCarte_ = false;
    std::vector<TNoeud> buts_;
    std::uint32_t ticksButs_ = 0; // when buts_ was worked out
    TPenalites penalites_{};
    TDistances versBut_{};
};

} // namespace zelvik::robot
