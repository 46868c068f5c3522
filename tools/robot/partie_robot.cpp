/*
 * Runs the robot tool: it turns the command line into options, loads the levels once, then plays
 * the games one after another and prints a JSON line for each. In JouerPartie the real simulation
 * and the robot take turns: the robot gets a view of the global Etat and answers a key, and the
 * simulation plays one tick with it. Etat must hold the levels before a game starts, and the
 * results must be read from it before the next game resets it. Apart from its seed, each game is
 * played with the same options.
 */
#include "tools/robot/partie_robot.h"

#include "jeu/etat.h"

#include <charconv>
#include <limits>
#include <optional>
#include <ostream>

namespace zelvik::robot {

namespace {

constexpr std::string_view TexteUsage =
    "Usage : zelvik-robot FICHIER_NIVEAUX [--level N] [--enemies K] [--type easy|normal|hard]\n"
    "                     [--seed S] [--games G] [--max-ticks T] [--reaction T] [--slip P]\n"
    "                     [--robot-seed R]\n"
    "  FICHIER_NIVEAUX un fichier de niveaux (.Dat) ou un recueil (.zelvik)\n"
    "  --level N       le niveau joué, 1 à 18 (1 par défaut)\n"
    "  --enemies K     nombre d'adversaires, 1 à 4 (1 par défaut)\n"
    "  --type T        easy, normal ou hard (easy par défaut)\n"
    "  --seed S        graine du jeu de la première partie (1 par défaut)\n"
    "  --games G       nombre de parties, graines S à S+G-1 (1 par défaut)\n"
    "  --max-ticks T   tours au plus par partie (20000 par défaut)\n"
    "  --reaction T    le robot agit sur ce qu'il a vu T tours plus tôt (0 par défaut)\n"
    "  --slip P        à chaque tour, probabilité d'une touche au hasard, 0 à 1 (0 par défaut)\n"
    "  --robot-seed R  graine du générateur propre au robot (1 par défaut)\n"
    "Une ligne JSON par partie ; ses touches rejouent la partie dans zelvik-sim.\n";

// A slower player replays in his head every key since what he saw, each tick: far beyond what
// any player is, it would only slow the robot down.
constexpr int MaxReaction = 100;

// The number has to fill the whole text, so "0.5" is accepted while "0.5x" and an empty value are
// not. The range test is written as a negation because from_chars also reads "nan", for which both
// comparisons are false: it is refused here instead of slipping through.
std::optional<double> LireProbabilite(std::string_view texte) {
    double valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (texte.empty() || erreur != std::errc{} || fin != texte.data() + texte.size() ||
        !(valeur >= 0 && valeur <= 1)) {
        return std::nullopt;
    }
    return valeur;
}

// Handles the robot's own options and hands the others to the reader shared with the simulator,
// which also refuses unknown names. An empty result means the option was accepted; otherwise it is
// the message to show. The simulator's --keys and --ticks are not in that shared reader, so they
// are refused here.
std::optional<std::string> LireOptionRobot(std::string_view nom, std::string_view valeur,
                                           TOptionsRobot& options) {
    constexpr auto MaxU32 = std::numeric_limits<std::uint32_t>::max();
    if (nom == "--games") {
        const auto n = sim::LireNombre<std::uint32_t>(valeur, 1, MaxU32);
        if (!n) {
            return "--games attend un nombre de parties d'au moins 1, pas " + sim::Cite(valeur) +
                   ".";
        }
        options.NbParties = *n;
    } else if (nom == "--max-ticks") {
        // Held on 64 bits but capped at the 32-bit maximum, so that the 32-bit count of level
        // ticks in JouerPartie cannot wrap within a game.
        const auto n =
            sim::LireNombre<std::uint64_t>(valeur, 1, std::numeric_limits<std::uint32_t>::max());
        if (!n) {
            return "--max-ticks attend un nombre de tours d'au moins 1, pas " + sim::Cite(valeur) +
                   ".";
        }
        options.MaxTicks = *n;
    } else if (nom == "--reaction") {
        const auto n = sim::LireNombre<int>(valeur, 0, MaxReaction);
        if (!n) {
            return "--reaction attend un nombre de tours de 0 à 100, pas " + sim::Cite(valeur) +
                   ".";
        }
        options.Reglages.Reaction = *n;
    } else if (nom == "--slip") {
        const auto p = LireProbabilite(valeur);
        if (!p) {
            return "--slip attend une probabilité de 0 à 1, pas " + sim::Cite(valeur) + ".";
        }
        options.Reglages.Glissade = *p;
    } else if (nom == "--robot-seed") {
        const auto n = sim::LireNombre<std::uint32_t>(valeur, 0, MaxU32);
        if (!n) {
            return "--robot-seed attend un entier de 0 à 4294967295, pas " + sim::Cite(valeur) +
                   ".";
        }
        options.Reglages.Graine = *n;
    } else {
        return sim::LireOptionPartie(nom, valeur, options.Partie);
    }
    return std::nullopt;
}

std::string_view NomIssue(TIssue issue) {
    switch (issue) {
    case TIssue::Gagnee:
        return "won";
    case TIssue::Perdue:
        return "lost";
    case TIssue::Expiree:
        return "timeout";
    }
    return "timeout";
}

} // namespace

std::string_view UsageRobot() {
    return TexteUsage;
}

std::variant<TOptionsRobot, std::string>
AnalyserArgumentsRobot(const std::vector<std::string_view>& args) {
    TOptionsRobot options;
    // Two paths write into the same object: the walk itself fills in the file name and the help
    // flag in options.Partie, and the lambda gets the options that carry a value.
    auto erreur = sim::ParcourirArguments(args, options.Partie,
                                          [&](std::string_view nom, std::string_view valeur) {
                                              return LireOptionRobot(nom, valeur, options);
                                          });
    if (erreur) {
        return *erreur;
    }
    return options;
}

// Plays until the level is won, the game is lost, the level is refused or the ticks run out. A
// capture that leaves lives does not end the loop: the game goes on with the next attempt.
TPartieRobot JouerPartie(const TOptionsRobot& options, std::uint32_t graine) {
    sim::TOptions reglagesJeu = options.Partie;
    reglagesJeu.Graine = graine;
    reglagesJeu.Touches.clear();
    // The level is copied by value, so the robot keeps it as the file holds it whatever the game
    // then does to Etat. Niveaux is indexed from 1, like the option.
    const TPartieConnue connue{Etat.Niveaux[options.Partie.Niveau], options.Partie.Niveau,
                               options.Partie.NbEnnemis, options.Partie.FacteurDifficulte};

    TPartieRobot partie;
    sim::TSimulation simulation(reglagesJeu);
    simulation.Demarrer();
    TRobot robot(connue, options.Reglages);
    bool nouvelEssai = true;
    std::uint32_t ticksNiveau = 0;
    auto fin = simulation.FinNiveau();
    partie.Touches.reserve(1024);
    while (!simulation.EcranSimulation().Erreur && fin != sim::TFinNiveau::Reussi &&
           fin != sim::TFinNiveau::JeuTermine && partie.Ticks < options.MaxTicks) {
        const char touche = robot.Jouer(VueDe(Etat, nouvelEssai, ticksNiveau));
        // Here `fin` still tells how the previous tick ended, so the flag goes with the view taken
        // after the coming tick. If tick 10 ends in a capture, the view after it is an ordinary
        // one, the view after tick 11 has the flag set and a count of 0, and the one after tick 12
        // has the flag down and a count of 1.
        nouvelEssai = fin == sim::TFinNiveau::Capture;
        ticksNiveau = nouvelEssai ? 0 : ticksNiveau + 1;
        simulation.Avancer(touche);
        partie.Touches += touche;
        ++partie.Ticks;
        fin = simulation.FinNiveau();
    }
    partie.Erreur = simulation.EcranSimulation().Erreur;
    // The outcome comes from the last tick and not from the count, so a win on the very last tick
    // allowed is still a win. A refused level also ends up as Expiree, which is why callers look
    // at Erreur first.
    partie.Issue = fin == sim::TFinNiveau::Reussi       ? TIssue::Gagnee
                   : fin == sim::TFinNiveau::JeuTermine ? TIssue::Perdue
                                                        : TIssue::Expiree;
    partie.ViesPerdues = ViesDepart - Etat.Vies;
    return partie;
}

std::string LigneJson(const TOptionsRobot& options, std::uint32_t graine,
                      const TPartieRobot& partie) {
    std::string json;
    // Room for the keys and about 160 characters of fixed text and numbers, as the keys make up
    // nearly the whole of a long game's line.
    json.reserve(partie.Touches.size() + 160);
    json += "{\"level\":" + std::to_string(options.Partie.Niveau);
    json += ",\"enemies\":" + std::to_string(options.Partie.NbEnnemis);
    json += ",\"type\":\"";
    json += sim::NomTypePartie(options.Partie.FacteurDifficulte);
    json += "\",\"seed\":" + std::to_string(graine);
    json += ",\"outcome\":\"";
    json += NomIssue(partie.Issue);
    json += "\",\"ticks\":" + std::to_string(partie.Ticks);
    json += ",\"lives_lost\":" + std::to_string(partie.ViesPerdues);
    // The keys go in without escaping: the simulator's alphabet is letters and a dot, none of
    // which JSON treats specially.
    json += ",\"keys\":\"" + partie.Touches + "\"}";
    return json;
}

int LancerRobot(const std::vector<std::string_view>& args, std::ostream& sortie,
                std::ostream& erreurs) {
    auto analyse = AnalyserArgumentsRobot(args);
    if (const auto* erreur = std::get_if<std::string>(&analyse)) {
        erreurs << "zelvik-robot : " << *erreur << "\n" << UsageRobot();
        return 2;
    }
    const TOptionsRobot& options = std::get<TOptionsRobot>(analyse);
    // Must come before the file name is used: --help is accepted without a level file, and the
    // path is then empty.
    if (options.Partie.Aide) {
        sortie << UsageRobot();
        return 0;
    }
    const std::string fichier = options.Partie.FichierNiveaux.string();
    if (const auto erreur = sim::ChargerNiveauxJoues(options.Partie.FichierNiveaux)) {
        erreurs << "zelvik-robot : " << fichier << " : " << *erreur << "\n";
        return 1;
    }
    // The sum is made on 64 bits and cut to 32, so seeds go round: from 4294967295, the second
    // game gets seed 0.
    for (std::uint64_t k = 0; k < options.NbParties; ++k) {
        const auto graine = static_cast<std::uint32_t>(options.Partie.Graine + k);
        const TPartieRobot partie = JouerPartie(options, graine);
        // A refused level stops the whole series, since the later games would play the same one.
        // The lines already printed stay on the output.
        if (partie.Erreur) {
            erreurs << "zelvik-robot : " << fichier << " : " << *partie.Erreur << "\n";
            return 1;
        }
        // Flushed after each game, so that a reader at the other end of a pipe gets the line
        // without waiting for the whole series.
        sortie << LigneJson(options, graine, partie) << '\n' << std::flush;
    }
    return 0;
}

} // namespace zelvik::robot
