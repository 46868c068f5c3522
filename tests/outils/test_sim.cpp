/*
 * Plays the simulator on small level files written to a temporary folder and checks its output
 * lines, its messages and its exit code. The usual path is a level built in memory, written by the
 * fixture, then a captured run whose code, output and error text are compared: 0 for a run that
 * went through, 1 for a refused file or level, 2 for bad arguments. Two tests drive the recording
 * screen or the simulation object directly, and the one that needs the global state resets it
 * before and after. The last test starts the executable through the shell.
 */
#include "tools/sim/simulation.h"

#include "jeu/etat.h"
#include "support/niveaux_test.h"
#include "support/simulation_test.h"
#include "tools/plan_texte.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace zelvik::sim {
namespace {

using test::OctetsFichier;
using test::TDossierTemp;

// One corridor: the player at (1, 1), the gift at (2, 1), the door at (3, 1); the enemies wait
// in walled niches, where they have nowhere to go and draw nothing.
TNiveau NiveauCourt() {
    TNiveau niveau{};
    // Wall goes in first, so a stored cell that the drawing does not cover stays closed.
    niveau.Plan.Octets.fill(tcMur);
    std::vector<std::string> lignes(NbLignesVisibles, "####################");
    lignes[1] = "#..D...............#";
    lignes[5] = "#.##.##.##.#########";
    EXPECT_FALSE(RemplirPlan(niveau.Plan, lignes, 0, 0));
    niveau.DepartJoueur = {1, 1};
    for (int i = 1; i <= MaxEnnemis; ++i) {
        // For i = 1 to 4 this gives columns 1, 4, 7 and 10, the four openings drawn in row 5. Both
        // must change together, or an enemy starts inside a wall.
        niveau.DepartEnnemis[i] = {static_cast<std::int8_t>(3 * i - 2), 5};
    }
    niveau.NbCadeaux = 1;
    niveau.Cadeaux[1] = {2, 1};
    return niveau;
}

// Puts the same level in every slot, so a run behaves alike whatever its start level, and a test
// can then damage a single slot.
TNiveaux Niveaux(const TNiveau& niveau) {
    TNiveaux niveaux{};
    for (int i = 1; i <= NbNiveaux; ++i) {
        niveaux[i] = niveau;
    }
    return niveaux;
}

using TResultat = test::TResultatSimulation;
constexpr auto& Lancer = test::LancerSimulationCapturee;

// The newline that ends the last line adds no empty entry, so the size is the number of lines
// printed: tick 0 plus one for each tick played.
std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::istringstream flux(texte);
    for (std::string ligne; std::getline(flux, ligne);) {
        lignes.push_back(ligne);
    }
    return lignes;
}

class Simulateur : public testing::Test {
  protected:
    TDossierTemp dossier;
    // Built from dossier, which must stay declared above it: members are initialised in
    // declaration order.
    std::string fichier = (dossier.Chemin() / "niveaux.dat").string();

    // Writes under the same name that fichier points to. A size other than -1 asks for a file cut
    // to that many bytes.
    void Ecrire(const TNiveaux& niveaux, long taille = -1) const {
        dossier.Ecrire("niveaux.dat", OctetsFichier(niveaux, taille));
    }
};

TEST_F(Simulateur, UnePartieLigneParLigne) {
    Ecrire(Niveaux(NiveauCourt()));
    // In the expected lines both keys move the player one cell right, but the lower-case one also
    // lights a fire under the cell he leaves, (1, 2). That fire's last number goes from 0 to 1 and
    // then stays at 1, because the tick that shows the outcome no longer advances the game.
    const auto r =
        Lancer({fichier, "--level", "18", "--enemies", "2", "--keys", "rR", "--ticks", "6"});
    ASSERT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Erreurs, "");
    // The door opens with the only gift, the player enters it, and the next tick ends the game:
    // the run stops there, before the six ticks asked for.
    const std::vector<std::string> attendu = {
        R"({"tick":0,"level":18,"lives":5,"player":[1,1],"falling":false,"enemies":[[1,5,0,0],[4,5,0,0]],"gifts_left":1,"door_open":false,"fires":[],"level_end":null,"events":[]})",
        R"({"tick":1,"level":18,"lives":5,"player":[2,1],"falling":false,"enemies":[[1,5,0,0],[4,5,0,0]],"gifts_left":0,"door_open":true,"fires":[[1,2,0]],"level_end":null,"events":["sound:MPporteouv"]})",
        R"({"tick":2,"level":18,"lives":5,"player":[3,1],"falling":false,"enemies":[[1,5,0,0],[4,5,0,0]],"gifts_left":0,"door_open":true,"fires":[[1,2,1]],"level_end":"won","events":[]})",
        R"({"tick":3,"level":18,"lives":5,"player":[3,1],"falling":false,"enemies":[[1,5,0,0],[4,5,0,0]],"gifts_left":0,"door_open":true,"fires":[[1,2,1]],"level_end":null,"events":["sound:MPtoutfini","message:Bravo ! Vous avez réussi le DERNIER niveau !","close"]})",
    };
    EXPECT_EQ(Lignes(r.Sortie), attendu);
}

// How each tick's update ended the level, line by line: a player walled in one cell with the
// enemies is caught in the first tick of every attempt, the fifth time on his last life; the
// tick that shows the outcome ends nothing itself.
TEST_F(Simulateur, FinDuNiveauParLigne) {
    const TNiveau attrape = test::NiveauDessine({"#.#.D.....", "##########"}, {1, 0}, {{3, 0}});
    Ecrire(Niveaux(attrape));
    const auto r = Lancer({fichier, "--ticks", "8"});
    ASSERT_EQ(r.Code, 0) << r.Erreurs;
    const auto lignes = Lignes(r.Sortie);
    const std::vector<std::string> attendues = {"\"caught\"", "\"caught\"", "\"caught\"",
                                                "\"caught\"", "\"lost\"",   "null"};
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same k.
    ASSERT_EQ(lignes.size(), attendues.size());
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        EXPECT_NE(lignes[k].find("\"level_end\":" + attendues[k]), std::string::npos) << lignes[k];
    }
    EXPECT_NE(lignes.back().find("\"close\""), std::string::npos) << lignes.back();
}

// The screen alone turns the carriage return into a newline and leaves the quotes as they are;
// escaping comes later, when the JSON line is made. The kind of message leaves no trace in the
// event.
TEST_F(Simulateur, MessageSurPlusieursLignes) {
    TEcranSimulation ecran;
    ecran.AfficherMessage(TSorteMessage::Information, "Niveau BONUS réussi !\r\"Vies\"");
    ecran.JouerSon(TSon::Cadeau);
    ASSERT_EQ(ecran.Evenements.size(), 2u);
    EXPECT_EQ(ecran.Evenements[0], "message:Niveau BONUS réussi !\n\"Vies\"");
    EXPECT_EQ(ecran.Evenements[1], "sound:MPcadeau");
}

TEST_F(Simulateur, LesEvenementsSontEchappesEnJson) {
    ReinitialiserEtat();
    Etat.Niveaux = Niveaux(NiveauCourt());
    // Set by hand because this test fills the levels in memory and loads no file.
    Etat.NiveauxJouables = true;
    TOptions options;
    TSimulation simulation(options);
    simulation.Demarrer();
    // Called for its effect: making a line empties the event list, so what the start recorded
    // cannot appear in the line checked below.
    simulation.LigneJson();
    // The carriage return must come out as \n, the quote as \" and the single backslash as two.
    Ecran().AfficherMessage(TSorteMessage::Information, "a\rb\"c\\");
    const std::string ligne = simulation.LigneJson();
    EXPECT_NE(ligne.find(R"("events":["message:a\nb\"c\\"]})"), std::string::npos) << ligne;
    // The state is global and would otherwise carry these levels into the next test of the same
    // process.
    ReinitialiserEtat();
}

// The 13 keys run out long before tick 400, so the comparison also covers a long stretch without
// input, with four enemies on the move.
TEST_F(Simulateur, MemesArgumentsMemeSortie) {
    TNiveau niveau = test::NiveauSimple();
    Ecrire(Niveaux(niveau));
    const std::vector<std::string> args = {fichier,         "--enemies", "4",    "--type",
                                           "hard",          "--seed",    "1234", "--keys",
                                           "RRFRRLLlUUrDD", "--ticks",   "400"};
    const auto premier = Lancer(args);
    const auto second = Lancer(args);
    ASSERT_EQ(premier.Code, 0) << premier.Erreurs;
    EXPECT_EQ(premier.Sortie, second.Sortie);
    // Guards the comparison above, which two runs that stop at tick 0 would pass as well.
    EXPECT_GT(Lignes(premier.Sortie).size(), 1u);

    auto autreGraine = args;
    // Index 6 is the value after --seed; it has to follow if the arguments above are reordered.
    autreGraine[6] = "4321";
    EXPECT_NE(Lancer(autreGraine).Sortie, premier.Sortie);
}

// The line for tick 0 describes the state before any key, so it is printed even when no tick is
// played.
TEST_F(Simulateur, SansToucheNiTicksSeuleLaLigneZero) {
    Ecrire(Niveaux(NiveauCourt()));
    const auto r = Lancer({fichier});
    ASSERT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(Lignes(r.Sortie).size(), 1u);
}

// Help needs no level file and counts as a success: the text goes to the output, not to the error
// stream.
TEST_F(Simulateur, AideSurLaSortieStandard) {
    const auto r = Lancer({"--help"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_NE(r.Sortie.find("Usage : zelvik-sim"), std::string::npos);
    EXPECT_EQ(r.Erreurs, "");
}

struct CasArguments {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* Nom;
    std::vector<std::string> Args; // after the level file
    const char* Erreur;            // part of the message
    // googletest finds this by its name and prints the case's label instead of its raw bytes.
    friend void PrintTo(const CasArguments& c, std::ostream* os) { *os << c.Nom; }
};

class ArgumentsRefuses : public Simulateur, public testing::WithParamInterface<CasArguments> {};

TEST_P(ArgumentsRefuses, MessageClairEtCodeNonNul) {
    const auto& cas = GetParam();
    // The level file is a good one, so only the arguments can cause the refusal.
    Ecrire(Niveaux(NiveauCourt()));
    std::vector<std::string> args = {fichier};
    args.insert(args.end(), cas.Args.begin(), cas.Args.end());
    const auto r = Lancer(args);
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Sortie, "");
    EXPECT_NE(r.Erreurs.find(cas.Erreur), std::string::npos) << r.Erreurs;
}

// The numeric cases sit just outside the ranges: 0 and 19 for levels 1 to 18, 0 and 5 for one to
// four enemies, -1 and 4294967296 for a 32-bit seed, whose largest value is 4294967295. "3x" shows
// that a number followed by other text is refused whole.
INSTANTIATE_TEST_SUITE_P(
    Simulateur, ArgumentsRefuses,
    testing::Values(
        CasArguments{"NiveauZero", {"--level", "0"}, "--level attend un niveau de 1 à 18"},
        CasArguments{"Niveau19", {"--level", "19"}, "--level attend"},
        CasArguments{"NiveauPasUnNombre", {"--level", "3x"}, "« 3x »"},
        CasArguments{"CinqAdversaires", {"--enemies", "5"}, "--enemies attend"},
        CasArguments{"AucunAdversaire", {"--enemies", "0"}, "--enemies attend"},
        CasArguments{"TypeInconnu", {"--type", "ardu"}, "easy, normal ou hard"},
        CasArguments{"GraineNegative", {"--seed", "-1"}, "--seed attend"},
        CasArguments{"GraineTropGrande", {"--seed", "4294967296"}, "--seed attend"},
        CasArguments{"ToucheInconnue", {"--keys", "RRX"}, "touche « X » inconnue"},
        CasArguments{"TicksNegatifs", {"--ticks", "-3"}, "--ticks attend"},
        CasArguments{"OptionSansValeur", {"--seed"}, "l'option « --seed » attend une valeur"},
        CasArguments{"OptionInconnue", {"--vitesse", "3"}, "option inconnue « --vitesse »"},
        CasArguments{"DeuxFichiers", {"autre.dat"}, "un seul fichier de niveaux"}),
    [](const auto& info) { return std::string(info.param.Nom); });

// The 3 is taken as the seed's value, so it must not pass for the name of a level file.
TEST_F(Simulateur, FichierManquantDansLesArguments) {
    const auto r = Lancer({"--seed", "3"});
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Erreurs.find("il manque le fichier de niveaux"), std::string::npos);
}

struct CasFichier {
    const char* Nom;
    // With 0 the test writes no file at all, which is how the missing file is produced.
    long Taille;     // -1: the whole file
    int NiveauAbime; // 0: none
    const char* Erreur;
    friend void PrintTo(const CasFichier& c, std::ostream* os) { *os << c.Nom; }
};

class FichierRefuse : public Simulateur, public testing::WithParamInterface<CasFichier> {};

TEST_P(FichierRefuse, TexteDuJeuEtAucunePartie) {
    const auto& cas = GetParam();
    TNiveaux niveaux = Niveaux(NiveauCourt());
    if (cas.NiveauAbime) {
        niveaux[cas.NiveauAbime].Plan.Ecrire(4, 4, static_cast<TTypeCase>(15));
    }
    if (cas.Taille != 0) {
        Ecrire(niveaux, cas.Taille);
    }
    // Ticks are asked for so that a game started by mistake would show up as output.
    const auto r = Lancer({fichier, "--ticks", "10"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Sortie, "");
    EXPECT_NE(r.Erreurs.find(cas.Erreur), std::string::npos) << r.Erreurs;
}

// 359 * 18 - 1 is 6461 bytes, one short of 18 levels of 359 bytes, so only the very end is
// missing; 5 bytes stop within the first level. Both must give the same message.
INSTANTIATE_TEST_SUITE_P(
    Simulateur, FichierRefuse,
    testing::Values(CasFichier{"Manquant", 0, 0, "Fichier introuvable."},
                    CasFichier{"Court", 359 * 18 - 1, 0, "Lecture au-delà de la fin de fichier."},
                    CasFichier{"Vide", 5, 0, "Lecture au-delà de la fin de fichier."}),
    [](const auto& info) { return std::string(info.param.Nom); });

// A damaged level stops only the game that reaches it: there the game's refusal is the last line
// and its reason goes to the error stream.
TEST_F(Simulateur, SeulLeNiveauJoueCompte) {
    TNiveaux niveaux = Niveaux(NiveauCourt());
    niveaux[12].Plan.Ecrire(4, 4, static_cast<TTypeCase>(15));
    // Column -20 lies outside the grid, but only for enemy 4, so the number of enemies decides
    // whether this level can be played.
    niveaux[2].DepartEnnemis[4] = {-20, 3};
    Ecrire(niveaux);
    const std::string refus = "Niveau 12 endommagé : type de case 15 inconnu.";

    // Four keys give ticks 0 to 4, hence five lines, and the damage in the other levels goes
    // unmentioned.
    const auto premier = Lancer({fichier, "--keys", "RR.."});
    EXPECT_EQ(premier.Code, 0) << premier.Erreurs;
    EXPECT_EQ(Lignes(premier.Sortie).size(), 5u);

    const auto douze = Lancer({fichier, "--level", "12", "--ticks", "10"});
    EXPECT_EQ(douze.Code, 1);
    EXPECT_EQ(douze.Erreurs, "zelvik-sim : " + fichier + " : " + refus + "\n");
    // The refusal comes at the start, so tick 0 is the only line although ten ticks were asked
    // for, and it already carries the message and the close.
    const auto lignes = Lignes(douze.Sortie);
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_NE(lignes[0].find(R"("events":["message:)" + refus + R"(","close"]})"),
              std::string::npos)
        << lignes[0];

    // Level 11 completed, level 12 refused.
    const auto onze = Lancer({fichier, "--level", "11", "--keys", "RR..."});
    EXPECT_EQ(onze.Code, 1);
    EXPECT_NE(onze.Erreurs.find(refus), std::string::npos) << onze.Erreurs;
    // Both messages stand side by side in one event list: the refusal comes in the same tick that
    // announces the success.
    EXPECT_NE(onze.Sortie.find(R"("message:Niveau réussi !","message:)" + refus), std::string::npos)
        << onze.Sortie;

    // The unused fourth enemy of level 2 matters only to a game with four.
    EXPECT_EQ(Lancer({fichier, "--level", "2", "--enemies", "3", "--ticks", "3"}).Code, 0);
    EXPECT_EQ(Lancer({fichier, "--level", "2", "--enemies", "4", "--ticks", "3"}).Code, 1);
}

// The executable itself: its exit status and what goes to each stream.
TResultat Executer(const TDossierTemp& dossier, const std::string& args,
                   const std::string& avant = "") {
    const auto sortie = dossier.Chemin() / "sortie.txt";
    const auto erreurs = dossier.Chemin() / "erreurs.txt";
    // The shell splits args at its spaces, so several arguments travel in one string. The text in
    // avant is put straight before the program and must end with a space.
    const std::string commande =
        avant + ZELVIK_SIM_EXE + " " + args + " >" + sortie.string() + " 2>" + erreurs.string();
    // The result is a wait status, not the exit code, and has to be decoded below; -1 then matches
    // no code a test expects.
    const int statut = std::system(commande.c_str());
    auto lire = [](const std::filesystem::path& p) {
        std::ifstream f(p);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    return {WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, lire(sortie), lire(erreurs)};
}

TEST_F(Simulateur, ExecutableCodesDeSortie) {
    Ecrire(Niveaux(NiveauCourt()));
    const auto ok = Executer(dossier, fichier + " --keys RR.");
    EXPECT_EQ(ok.Code, 0);
    EXPECT_EQ(Lignes(ok.Sortie).size(), 4u);
    // Ties the program to the captured runs, so what the other tests establish holds for the
    // executable too.
    EXPECT_EQ(ok.Sortie, Lancer({fichier, "--keys", "RR."}).Sortie);

    const auto manquant = Executer(dossier, (dossier.Chemin() / "absent.dat").string());
    EXPECT_EQ(manquant.Code, 1);
    EXPECT_EQ(manquant.Sortie, "");
    EXPECT_NE(manquant.Erreurs.find("Fichier introuvable."), std::string::npos);

    // A device or a FIFO is no level file: refused at once, with no stale error number. The
    // command is bounded, so that a reading that blocks fails instead of hanging.
    const auto fifo = dossier.Chemin() / "fifo.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The two fail differently if they are read: the device never reaches an end, while opening
    // the FIFO waits for a writer that never comes.
    for (const std::string& special : {std::string("/dev/zero"), fifo.string()}) {
        SCOPED_TRACE(special);
        // If the time runs out, timeout exits with 124, so the check for code 1 fails.
        const auto r = Executer(dossier, special, "timeout 10 ");
        EXPECT_EQ(r.Code, 1);
        EXPECT_EQ(r.Sortie, "");
        EXPECT_EQ(r.Erreurs, "zelvik-sim : " + special +
                                 " : Le fichier des niveaux n'est pas un fichier ordinaire.\n");
    }

    const auto mauvais = Executer(dossier, fichier + " --enemies 9");
    EXPECT_EQ(mauvais.Code, 2);
    EXPECT_EQ(mauvais.Sortie, "");
    EXPECT_NE(mauvais.Erreurs.find("--enemies"), std::string::npos);
}

} // namespace
} // namespace zelvik::sim
