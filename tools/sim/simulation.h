#pragma once

#include "jeu/ecran.h"
#include "jeu/niveaux.h"
#include "tools/nombres.h"
#include "tools/partie/touches.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelvik::sim {

// What the command line asks for.
struct TOptions {
    std::filesystem::path FichierNiveaux;
    int Niveau = 1;                     // the level the game starts at, 1..18
    int NbEnnemis = 1;                  // 1..4
    std::uint8_t FacteurDifficulte = 7; // "easy" 7, "normal" 4, "hard" 1
    std::uint32_t Graine = 1;
    std::uint64_t PasHasard = 0;          // engine steps taken after the seeding (a record's)
    std::string Touches;                  // one character per tick, see AppliquerTouche
    std::optional<std::uint64_t> NbTicks; // default: the length of Touches
    bool Aide = false;                    // --help: print the usage and play nothing
};

// The options, or the text explaining why the arguments are refused.
std::variant<TOptions, std::string> AnalyserArguments(const std::vector<std::string_view>& args);

// Reads one option of one value; returns why it is refused, or nothing.
using TLecteurOption =
    std::function<std::optional<std::string>(std::string_view nom, std::string_view valeur)>;

// Walks a command line of one level file and options of one value each, as every tool that plays
// a game takes it: sets the file and --help in `options`, hands the other options to `lire`.
// Returns why the command line is refused, or nothing.
std::optional<std::string> ParcourirArguments(const std::vector<std::string_view>& args,
                                              TOptions& options, const TLecteurOption& lire);

// The options that set up every game: --level, --enemies, --type and --seed. Any other name is
// an unknown option. Returns why the value is refused, or nothing.
std::optional<std::string> LireOptionPartie(std::string_view nom, std::string_view valeur,
                                            TOptions& options);

// Reads the level file or pack into the game state of this thread, as a program that has just
// started.
// Returns the game's error text when no game can be played from it.
std::optional<std::string> ChargerNiveauxJoues(const std::filesystem::path& fichier);

// The name --type gives the game type of this difficulty factor: easy, normal or hard.
std::string_view NomTypePartie(std::uint8_t facteur);

// The tools' number reading and quoting, under the names the simulator's users know.
using zelvik::Cite;
using zelvik::LireNombre;

// The usage text printed by --help and after an argument error.
std::string_view Usage();

// The key alphabet, the records' own: '.' no key, 'L' 'U' 'R' 'D' an arrow held, 'F' a space-bar
// press with no arrow, 'l' 'u' 'r' 'd' an arrow and a space-bar press, 'A' a life given up.
using partie::AppliquerTouche;
using partie::EstToucheValide;

// A screen that keeps what a player notices: sounds, messages (acknowledged at once) and the
// closing of the game screen, as the events of the output lines. It also keeps the clock's state
// and counts messages shown while the clock runs, which the game must never do.
class TEcranSimulation final : public TEcran {
  public:
    void DessinerCase(int, int, TDessinCase) override {}
    void PlacerImage(TImageJeu, int, int) override {}
    void MontrerSprite(TImageJeu, std::uint8_t) override {}
    void AfficherNombre(TCompteur, int) override {}
    void JouerSon(TSon son) override;
    void ActiverHorloge(bool active) override { HorlogeActive = active; }
    void FermerJeu() override;
    void AfficherMessage(TSorteMessage sorte, std::string_view texte) override;

    std::vector<std::string> Evenements; // since the last output line
    std::optional<std::string> Erreur;   // why the game refused a level, if it did
    bool HorlogeActive = false;
    bool Ferme = false;
    int MessagesHorlogeActive = 0;
};

enum class TFinNiveau : std::uint8_t {
    Reussi,
    Capture,
    JeuTermine
};

// A game played headlessly on the levels already in Etat.Niveaux (read whole). The
// simulation owns the screen and the generator while it lives and puts the game's own back.
class TSimulation {
  public:
    explicit TSimulation(const TOptions& options);
    ~TSimulation();
    TSimulation(const TSimulation&) = delete;
    TSimulation& operator=(const TSimulation&) = delete;

    // Shows the game screen: the new game and its first tick (line 0).
    void Demarrer();
    // One clock tick, with the key for it applied just before: the next of the options' keys, or
    // the one given.
    void Avancer();
    void Avancer(char touche);
    // How the update of the last tick ended the level, if it did: the player in the open door,
    // caught, or caught on his last life.
    std::optional<TFinNiveau> FinNiveau() const;
    // True once the game screen has closed or every tick asked for has run.
    bool Finie() const;

    std::uint64_t Tick() const { return tick_; }
    const TEcranSimulation& EcranSimulation() const { return ecran_; }

    // The current state and the events since the last line, as one JSON object; clears the
    // events.
    std::string LigneJson();

  private:
    TOptions options_;
    std::uint64_t nbTicks_;
    std::uint64_t tick_ = 0;
    TEcranSimulation ecran_;
};

// The whole tool: arguments, levels, then one JSON line per tick on `sortie`. Returns the exit
// status: 0 on success, 1 when the level file cannot be read or the game reaches a damaged
// level (the lines up to its refusal are printed, the reason goes to `erreurs`), 2 for refused
// arguments.
int LancerSimulation(const std::vector<std::string_view>& args, std::ostream& sortie,
                     std::ostream& erreurs);

// Plays the simulation's game from its start to its end, one line per tick on `sortie`; a
// damaged level met on the way is reported on `erreurs` with the level file's name, and gives 1.
int JouerJusquAuBout(TSimulation& simulation, const std::filesystem::path& fichierNiveaux,
                     std::ostream& sortie, std::ostream& erreurs);

// Replays a recorded game, `--partie FICHIER [--niveaux FICHIER_NIVEAUX]`, printing the lines
// `--keys` would; the exit status as LancerSimulation's.
int RejouerPartie(const std::vector<std::string_view>& args, std::ostream& sortie,
                  std::ostream& erreurs);
// True when the command line asks for a replay.
bool DemandeRejeu(const std::vector<std::string_view>& args);

} // namespace zelvik::sim
