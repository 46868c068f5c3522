/*
 * Plays the game without a display or a real clock: each tick applies one key, then calls the
 * game's timer handler once. The rules work on the global Etat, while TEcranSimulation stands in
 * for the screen and gathers sounds, messages and closing as events until LigneJson writes them
 * out. Levels must be loaded first, then a TSimulation built, started with Demarrer and moved on
 * with Avancer. As the state, the screen and the generator are shared by the whole program, one
 * simulation should live at a time. The option readers also serve the robot tool.
 */
#include "tools/sim/simulation.h"

#include "jeu/etat.h"
#include "jeu/hasard.h"
#include "jeu/partie.h"
#include "tools/niveaux/niveaux_ouverts.h"

#include <array>
#include <charconv>
#include <limits>
#include <ostream>

namespace zelvik::sim {

namespace {

constexpr std::string_view TexteUsage =
    "Usage : zelvik-sim FICHIER_NIVEAUX [--level N] [--enemies K] [--type easy|normal|hard]\n"
    "                   [--seed S] [--keys SEQ] [--ticks T]\n"
    "  FICHIER_NIVEAUX  un fichier de niveaux (.Dat) ou un recueil (.zelvik)\n"
    "  --level N     niveau de départ, 1 à 18 (1 par défaut)\n"
    "  --enemies K   nombre d'adversaires, 1 à 4 (1 par défaut)\n"
    "  --type T      easy, normal ou hard (easy par défaut)\n"
    "  --seed S      graine du générateur, 0 à 4294967295 (1 par défaut)\n"
    "  --keys SEQ    une touche par tour : . aucune, L U R D flèche tenue, F espace seul,\n"
    "                l u r d flèche et espace, A vie abandonnée\n"
    "  --ticks T     nombre de tours (par défaut la longueur de SEQ)\n"
    "       zelvik-sim --partie FICHIER [--niveaux FICHIER_NIVEAUX]\n"
    "  --partie F    rejoue la partie enregistrée dans F, sur les niveaux qu'elle nomme\n"
    "Une ligne JSON par tour sur la sortie standard.\n";

// Read both ways: LireOptionPartie goes from name to factor, NomTypePartie from factor to name.
// Names and factors must each stay distinct for the two to agree.
struct TTypePartie {
    std::string_view Nom;
    std::uint8_t Facteur;
};
constexpr std::array<TTypePartie, 3> TypesPartie = {{{"easy", 7}, {"normal", 4}, {"hard", 1}}};

// The simulator's own options, then those of every game.
std::optional<std::string> LireOptionSim(std::string_view nom, std::string_view valeur,
                                         TOptions& options) {
    if (nom == "--keys") {
        // The whole sequence is checked before it is stored, so a bad key leaves the options as
        // they were. An empty sequence is accepted.
        for (const char c : valeur) {
            if (!EstToucheValide(c)) {
                return "--keys : touche " + Cite(std::string_view(&c, 1)) +
                       " inconnue (. L U R D F l u r d A).";
            }
        }
        options.Touches = std::string(valeur);
    } else if (nom == "--ticks") {
        // Zero is allowed: the output is then the single line of the starting state.
        const auto n =
            LireNombre<std::uint64_t>(valeur, 0, std::numeric_limits<std::uint64_t>::max());
        if (!n) {
            return "--ticks attend un nombre de tours positif ou nul, pas " + Cite(valeur) + ".";
        }
        options.NbTicks = *n;
    } else {
        return LireOptionPartie(nom, valeur, options);
    }
    return std::nullopt;
}

// Writes a quoted JSON string. Bytes from 0x80 up are copied as they are, so accented UTF-8 text
// goes through unchanged.
void AjouterChaine(std::string& json, std::string_view texte) {
    json += '"';
    for (const char c : texte) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        default:
            // The cast matters where char is signed: the first byte of "é", 0xC3, would be
            // negative there and be taken for a control character.
            if (static_cast<unsigned char>(c) < 0x20) {
                constexpr std::string_view hex = "0123456789abcdef";
                json += "\\u00";
                json += hex[static_cast<unsigned char>(c) >> 4];
                json += hex[static_cast<unsigned char>(c) & 0xf];
            } else {
                json += c;
            }
        }
    }
    json += '"';
}

// Taking ints makes the byte-sized fields of Etat come out as numbers and not as characters.
void AjouterNombres(std::string& json, std::initializer_list<int> nombres) {
    json += '[';
    bool premier = true;
    for (const int n : nombres) {
        if (!premier) {
            json += ',';
        }
        json += std::to_string(n);
        premier = false;
    }
    json += ']';
}

// The quotes are part of the answer, because the missing case has to be a bare JSON null.
std::string_view NomFinNiveau(std::optional<TFinNiveau> fin) {
    if (!fin) {
        return "null";
    }
    switch (*fin) {
    case TFinNiveau::Reussi:
        return "\"won\"";
    case TFinNiveau::Capture:
        return "\"caught\"";
    case TFinNiveau::JeuTermine:
        return "\"lost\"";
    }
    return "null";
}

std::string_view Booleen(bool b) {
    return b ? "true" : "false";
}

} // namespace

// Last link of the chain for both tools: the name is known here or refused. A refused value leaves
// its field untouched, and an option given twice keeps the last value.
std::optional<std::string> LireOptionPartie(std::string_view nom, std::string_view valeur,
                                            TOptions& options) {
    if (nom == "--level") {
        const auto n = LireNombre<int>(valeur, 1, NbNiveaux);
        if (!n) {
            return "--level attend un niveau de 1 à 18, pas " + Cite(valeur) + ".";
        }
        options.Niveau = *n;
    } else if (nom == "--enemies") {
        const auto n = LireNombre<int>(valeur, 1, MaxEnnemis);
        if (!n) {
            return "--enemies attend un nombre d'adversaires de 1 à 4, pas " + Cite(valeur) + ".";
        }
        options.NbEnnemis = *n;
    } else if (nom == "--type") {
        const TTypePartie* type = nullptr;
        for (const auto& t : TypesPartie) {
            if (t.Nom == valeur) {
                type = &t;
            }
        }
        if (!type) {
            return "--type attend easy, normal ou hard, pas " + Cite(valeur) + ".";
        }
        options.FacteurDifficulte = type->Facteur;
    } else if (nom == "--seed") {
        const auto n =
            LireNombre<std::uint32_t>(valeur, 0, std::numeric_limits<std::uint32_t>::max());
        if (!n) {
            return "--seed attend un entier de 0 à 4294967295, pas " + Cite(valeur) + ".";
        }
        options.Graine = *n;
    } else {
        return "option inconnue " + Cite(nom) + ".";
    }
    return std::nullopt;
}

std::string_view Usage() {
    return TexteUsage;
}

// Gives "?" for a factor that is not in the table, so a caller can print the result without
// testing it.
std::string_view NomTypePartie(std::uint8_t facteur) {
    for (const auto& t : TypesPartie) {
        if (t.Facteur == facteur) {
            return t.Nom;
        }
    }
    return "?";
}

// Anything that starts with "-" is an option and takes the next argument as its value, even one
// that looks like an option: in "--seed --level", "--level" is the value handed to `lire`, which
// refuses it as a number. The walk stops at the first error and returns its message.
std::optional<std::string> ParcourirArguments(const std::vector<std::string_view>& args,
                                              TOptions& options, const TLecteurOption& lire) {
    bool fichierDonne = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Stops at once, so what follows --help is not read and the level file may be missing. An
        // error in an earlier argument still wins.
        if (arg == "--help") {
            options.Aide = true;
            return std::nullopt;
        }
        if (arg.starts_with("-")) {
            if (i + 1 >= args.size()) {
                return "l'option " + Cite(arg) + " attend une valeur.";
            }
            if (auto erreur = lire(arg, args[++i])) {
                return erreur;
            }
        } else if (fichierDonne) {
            return "un seul fichier de niveaux est attendu, " + Cite(arg) + " est de trop.";
        } else {
            options.FichierNiveaux = std::filesystem::path(arg);
            fichierDonne = true;
        }
    }
    if (!fichierDonne) {
        return std::string("il manque le fichier de niveaux.");
    }
    return std::nullopt;
}

// On an error the half-filled options are dropped and only the message comes back. The lambda and
// the walk share the same `options`, as in the robot tool.
std::variant<TOptions, std::string> AnalyserArguments(const std::vector<std::string_view>& args) {
    TOptions options;
    auto erreur =
        ParcourirArguments(args, options, [&](std::string_view nom, std::string_view valeur) {
            return LireOptionSim(nom, valeur, options);
        });
    if (erreur) {
        return *erreur;
    }
    return options;
}

// Resets the whole of Etat before reading, so any game in progress is lost. Call it before
// building a TSimulation, whose constructor takes the levels from Etat.
std::optional<std::string> ChargerNiveauxJoues(const std::filesystem::path& fichier) {
    ReinitialiserEtat();
    const TChargementNiveaux chargement = niveaux::ChargerNiveauxJeu(fichier, Etat);
    // Kept in Etat because the TSimulation constructor carries this flag over from one game to the
    // next along with the levels.
    Etat.NiveauxJouables = chargement.Jouables;
    if (!chargement.Jouables) {
        return chargement.Erreur;
    }
    return std::nullopt;
}

void TEcranSimulation::JouerSon(TSon son) {
    Evenements.push_back("sound:" + std::string(NomSon(son)));
}

// Only records the closing: the rest of the tick runs on, and Finie then ends the loop.
void TEcranSimulation::FermerJeu() {
    Ferme = true;
    Evenements.emplace_back("close");
}

void TEcranSimulation::AfficherMessage(TSorteMessage sorte, std::string_view texte) {
    // The first error is the one reported at the end; later ones appear only among the events.
    if (sorte == TSorteMessage::Erreur && !Erreur) {
        Erreur = std::string(texte);
    }
    if (HorlogeActive) {
        ++MessagesHorlogeActive;
    }
    std::string evenement = "message:" + std::string(texte);
    // Carriage returns become line feeds, so "a\rb" is written as "a\nb" in the JSON line.
    for (char& c : evenement) {
        if (c == '\r') {
            c = '\n';
        }
    }
    Evenements.push_back(std::move(evenement));
}

// Takes over the global game. Without a tick count, the game lasts as long as its keys: "LLR"
// gives 3 ticks. With a count of 5, the last two ticks get no key; with a count of 2, the last key
// is not played.
TSimulation::TSimulation(const TOptions& options)
    : options_(options), nbTicks_(options.NbTicks.value_or(options.Touches.size())) {
    // Every game starts from the state of a program that has just read its levels, so that
    // the same options always give the same game.
    const TNiveaux niveaux = Etat.Niveaux;
    const bool jouables = Etat.NiveauxJouables;
    const auto illisibles = Etat.LignesIllisibles;
    // The reset wipes the levels too, hence the copies taken before and put back after. Without
    // them, the second game of a series would find no levels.
    ReinitialiserEtat();
    Etat.Niveaux = niveaux;
    Etat.NiveauxJouables = jouables;
    Etat.LignesIllisibles = illisibles;

    Etat.NbEnnemis = static_cast<std::uint8_t>(options_.NbEnnemis);
    Etat.FacteurDifficulte = options_.FacteurDifficulte;
    // One less than the level asked for, so 1 to 18 becomes 0 to 17 until Demarrer starts the
    // game.
    Etat.NiveauCourant = static_cast<std::uint8_t>(options_.Niveau - 1);
    // The game keeps the address of this member, so the simulation must stay where it is in memory
    // until its destructor takes the screen back.
    ChoisirEcran(&ecran_);
    ChoisirHasard(nullptr);
    SemerHasard(options_.Graine);
    // The steps count from the seed, so seeding has to come first. A replay passes the count held
    // in its record.
    HasardDuJeu().Avancer(options_.PasHasard);
}

// Leaves no pointer to the dead screen behind. Etat is not touched, so the final state can still
// be read.
TSimulation::~TSimulation() {
    ChoisirEcran(nullptr);
}

// To be called before the first Avancer. It counts no tick, so the line printed after it is that
// of tick 0.
void TSimulation::Demarrer() {
    NouveauJeu();
}

// Plays the next key of the options. tick_ is still the number of ticks already played, so the
// first call reads key 0; past the end of the keys it plays '.', no key.
void TSimulation::Avancer() {
    Avancer(tick_ < options_.Touches.size() ? options_.Touches[tick_] : '.');
}

// Lets the caller choose the key, as the robot does. The key goes in before the timer handler so
// that this tick is played with it.
void TSimulation::Avancer(char touche) {
    ++tick_;
    AppliquerTouche(touche);
    HorlogeTimer();
}

// Empty while the level is being played. Once the phase is over, success is tested before the
// lives, so a level won is never reported as a capture.
std::optional<TFinNiveau> TSimulation::FinNiveau() const {
    // A closed game screen ended the game in this tick's outcome, with no update after it.
    if (ecran_.Ferme || !Etat.FinDePhase) {
        return std::nullopt;
    }
    if (Etat.NiveauReussi) {
        return TFinNiveau::Reussi;
    }
    return Etat.Vies == 0 ? TFinNiveau::JeuTermine : TFinNiveau::Capture;
}

// Whichever comes first: the game closing its screen or the ticks running out. With 0 ticks it is
// true from the start.
bool TSimulation::Finie() const {
    return ecran_.Ferme || tick_ >= nbTicks_;
}

// Not const, because it empties the event list: call it once per tick. A second call would give
// the same state with no events, and a skipped call leaves its events for the next line.
std::string TSimulation::LigneJson() {
    std::string json;
    json.reserve(256);
    json += "{\"tick\":" + std::to_string(tick_);
    json += ",\"level\":" + std::to_string(Etat.NiveauCourant);
    json += ",\"lives\":" + std::to_string(Etat.Vies);
    json += ",\"player\":";
    AjouterNombres(json, {Etat.JoueurX, Etat.JoueurY});
    json += ",\"falling\":";
    json += Booleen(Etat.JoueurTombe);
    json += ",\"enemies\":[";
    for (int i = 1; i <= Etat.NbEnnemis; ++i) {
        if (i > 1) {
            json += ',';
        }
        // Four numbers for each enemy: column x, row y, direction, then 1 if falling or 0.
        AjouterNombres(json, {Etat.EnnemiX[i], Etat.EnnemiY[i], Etat.EnnemiDir[i],
                              Etat.EnnemiTombe[i] ? 1 : 0});
    }
    json += "],\"gifts_left\":" + std::to_string(Etat.CadeauxRestants);
    json += ",\"door_open\":";
    json += Booleen(Etat.PorteOuverte);
    json += ",\"fires\":[";
    bool premier = true;
    for (int k = 1; k <= NbFeuxMax; ++k) {
        const TFeu& feu = Etat.Feux[k];
        // Inactive slots can lie between active ones, so the comma depends on what was already
        // written and not on k.
        if (!feu.Actif) {
            continue;
        }
        if (!premier) {
            json += ',';
        }
        AjouterNombres(json, {feu.X, feu.Y, feu.Age});
        premier = false;
    }
    json += "],\"level_end\":";
    json += NomFinNiveau(FinNiveau());
    json += ",\"events\":[";
    for (std::size_t e = 0; e < ecran_.Evenements.size(); ++e) {
        if (e > 0) {
            json += ',';
        }
        AjouterChaine(json, ecran_.Evenements[e]);
    }
    json += "]}";
    ecran_.Evenements.clear();
    return json;
}

int LancerSimulation(const std::vector<std::string_view>& args, std::ostream& sortie,
                     std::ostream& erreurs) {
    // Tested first, because the ordinary parser would refuse --partie as an unknown option.
    if (DemandeRejeu(args)) {
        return RejouerPartie(args, sortie, erreurs);
    }
    auto analyse = AnalyserArguments(args);
    if (const auto* erreur = std::get_if<std::string>(&analyse)) {
        erreurs << "zelvik-sim : " << *erreur << "\n" << Usage();
        return 2;
    }
    const TOptions& options = std::get<TOptions>(analyse);
    // Before the levels are loaded, since --help may come without a file.
    if (options.Aide) {
        sortie << Usage();
        return 0;
    }

    if (const auto erreur = ChargerNiveauxJoues(options.FichierNiveaux)) {
        erreurs << "zelvik-sim : " << options.FichierNiveaux.string() << " : " << *erreur << "\n";
        return 1;
    }

    TSimulation simulation(options);
    return JouerJusquAuBout(simulation, options.FichierNiveaux, sortie, erreurs);
}

// Shared by ordinary games and replays. It writes the starting state, then one line per tick, so 3
// ticks give 4 lines unless the game closes sooner.
int JouerJusquAuBout(TSimulation& simulation, const std::filesystem::path& fichierNiveaux,
                     std::ostream& sortie, std::ostream& erreurs) {
    simulation.Demarrer();
    sortie << simulation.LigneJson() << '\n';
    while (!simulation.Finie()) {
        simulation.Avancer();
        sortie << simulation.LigneJson() << '\n';
    }
    // Looked at after the loop: the lines stay on the output, and the level's error goes to the
    // error stream with status 1.
    if (const auto& erreur = simulation.EcranSimulation().Erreur) {
        erreurs << "zelvik-sim : " << fichierNiveaux.string() << " : " << *erreur << "\n";
        return 1;
    }
    return 0;
}

} // namespace zelvik::sim
