// The robot player: its command line, its games replayed by the simulator, its strength against
// the solver on the shipped levels, and the line it keeps from the game's generator.
#include "tools/robot/bac_a_sable.h"
#include "tools/robot/decision.h"
#include "tools/robot/partie_robot.h"

#include "jeu/etat.h"
#include "jeu/hasard.h"
#include "jeu/partie.h"
#include "support/enregistreur.h"
#include "support/niveaux_test.h"
#include "tools/niveaux/fichier_niveaux.h"
#include "tools/niveaux/solveur.h"
#include "tools/sim/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>

namespace zelvik::robot {
namespace {

using test::TDossierTemp;

struct TSortie {
    int Code;
    std::string Sortie;
    std::string Erreurs;
};

TSortie LancerAvec(int (*outil)(const std::vector<std::string_view>&, std::ostream&, std::ostream&),
                   const std::vector<std::string>& args) {
    const std::vector<std::string_view> vues(args.begin(), args.end());
    std::ostringstream sortie;
    std::ostringstream erreurs;
    const int code = outil(vues, sortie, erreurs);
    ReinitialiserEtat();
    return {code, sortie.str(), erreurs.str()};
}

TSortie Robot(const std::vector<std::string>& args) {
    return LancerAvec(LancerRobot, args);
}

std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::istringstream flux(texte);
    for (std::string ligne; std::getline(flux, ligne);) {
        lignes.push_back(ligne);
    }
    return lignes;
}

// One game's line, its fields read back.
struct TLigne {
    int Niveau, Ennemis;
    std::string Type;
    std::uint32_t Graine;
    std::string Issue;
    std::uint64_t Ticks;
    int ViesPerdues;
    std::string Touches;
};

// The text after `"cle":` up to the next comma or closing brace, quotes taken off.
std::string Champ(const std::string& ligne, const std::string& cle) {
    const std::string debut = "\"" + cle + "\":";
    const auto i = ligne.find(debut);
    if (i == std::string::npos) {
        return {};
    }
    const auto j = i + debut.size();
    const auto k = ligne.find_first_of(",}", j);
    std::string valeur = ligne.substr(j, k - j);
    if (valeur.size() >= 2 && valeur.front() == '"' && valeur.back() == '"') {
        valeur = valeur.substr(1, valeur.size() - 2);
    }
    return valeur;
}

// The fields of a game's line; the line must be exactly the one they make, in that order.
TLigne Lire(const std::string& ligne) {
    TLigne p;
    try {
        p = {std::stoi(Champ(ligne, "level")),
             std::stoi(Champ(ligne, "enemies")),
             Champ(ligne, "type"),
             static_cast<std::uint32_t>(std::stoul(Champ(ligne, "seed"))),
             Champ(ligne, "outcome"),
             std::stoull(Champ(ligne, "ticks")),
             std::stoi(Champ(ligne, "lives_lost")),
             Champ(ligne, "keys")};
    } catch (const std::exception&) {
        ADD_FAILURE() << ligne;
        return {};
    }
    const std::string refaite =
        "{\"level\":" + std::to_string(p.Niveau) + ",\"enemies\":" + std::to_string(p.Ennemis) +
        ",\"type\":\"" + p.Type + "\",\"seed\":" + std::to_string(p.Graine) + ",\"outcome\":\"" +
        p.Issue + "\",\"ticks\":" + std::to_string(p.Ticks) +
        ",\"lives_lost\":" + std::to_string(p.ViesPerdues) + ",\"keys\":\"" + p.Touches + "\"}";
    EXPECT_EQ(ligne, refaite);
    EXPECT_TRUE(p.Type == "easy" || p.Type == "normal" || p.Type == "hard") << p.Type;
    EXPECT_TRUE(p.Issue == "won" || p.Issue == "lost" || p.Issue == "timeout") << p.Issue;
    EXPECT_EQ(p.Touches.find_first_not_of(".LURDFlurd"), std::string::npos) << p.Touches;
    return p;
}

// The game replayed key for key by the simulator: its last line must end the level as the robot
// said, and no line before it.
void VerifierRejeu(const std::string& fichier, const TLigne& partie) {
    SCOPED_TRACE("niveau " + std::to_string(partie.Niveau) + ", graine " +
                 std::to_string(partie.Graine));
    const auto r = LancerAvec(sim::LancerSimulation,
                              {fichier, "--level", std::to_string(partie.Niveau), "--enemies",
                               std::to_string(partie.Ennemis), "--type", partie.Type, "--seed",
                               std::to_string(partie.Graine), "--keys", partie.Touches});
    ASSERT_EQ(r.Code, 0) << r.Erreurs;
    const auto lignes = Lignes(r.Sortie);
    ASSERT_EQ(lignes.size(), partie.Ticks + 1);
    const std::string attendue = partie.Issue == "timeout" ? "null" : "\"" + partie.Issue + "\"";
    EXPECT_NE(lignes.back().find("\"level_end\":" + attendue), std::string::npos) << lignes.back();
    EXPECT_NE(lignes.back().find("\"lives\":" + std::to_string(ViesDepart - partie.ViesPerdues)),
              std::string::npos)
        << lignes.back();
    for (std::size_t k = 0; k + 1 < lignes.size(); ++k) {
        ASSERT_EQ(lignes[k].find("\"level_end\":\"won\""), std::string::npos) << lignes[k];
        ASSERT_EQ(lignes[k].find("\"level_end\":\"lost\""), std::string::npos) << lignes[k];
    }
}

TNiveaux Niveaux(const TNiveau& niveau) {
    TNiveaux niveaux{};
    for (int i = 1; i <= NbNiveaux; ++i) {
        niveaux[i] = niveau;
    }
    return niveaux;
}

// Every enemy waits in the bottom right corner of the ring: walled in, it never moves, draws
// nothing and burns nothing (it stands below row 10).
constexpr TPosition Poche{ColonneMax, LigneMax};
void MettreEnPoche(TNiveau& niveau) {
    niveau.Plan.Ecrire(Poche.X - 1, Poche.Y, tcBeton);
    niveau.Plan.Ecrire(Poche.X, Poche.Y - 1, tcBeton);
    for (int i = 1; i <= MaxEnnemis; ++i) {
        niveau.DepartEnnemis[i] = Poche;
    }
}

class RobotTest : public testing::Test {
  protected:
    TDossierTemp dossier;
    std::string fichier = (dossier.Chemin() / "niveaux.dat").string();

    void Ecrire(const TNiveaux& niveaux, long taille = -1) const {
        dossier.Ecrire("niveaux.dat", test::OctetsFichier(niveaux, taille));
    }
};

// Two floors joined by a ladder; the gifts on both, the door at the top.
TNiveau DeuxEtages() {
    TNiveau niveau = test::NiveauDessine({"#....^...D..........", "#####H##############",
                                          "#....H..............", "####################"},
                                         {1, 2}, {{8, 2}, {2, 0}});
    MettreEnPoche(niveau);
    return niveau;
}

TEST_F(RobotTest, UneLigneParPartieQuiSeRejoue) {
    Ecrire(Niveaux(DeuxEtages()));
    const auto r = Robot({fichier, "--level", "4", "--type", "hard", "--enemies", "3", "--seed",
                          "5", "--games", "3"});
    ASSERT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Erreurs, "");
    const auto lignes = Lignes(r.Sortie);
    ASSERT_EQ(lignes.size(), 3u);
    for (std::uint32_t k = 0; k < 3; ++k) {
        const TLigne partie = Lire(lignes[k]);
        EXPECT_EQ(partie.Niveau, 4);
        EXPECT_EQ(partie.Ennemis, 3);
        EXPECT_EQ(partie.Type, "hard");
        EXPECT_EQ(partie.Graine, 5 + k);
        EXPECT_EQ(partie.Issue, "won");
        EXPECT_EQ(partie.ViesPerdues, 0);
        EXPECT_EQ(partie.Touches.size(), partie.Ticks);
        // Right to the gift, back left to the ladder, up, then the top gift and the door.
        EXPECT_LE(partie.Ticks, 30u);
        VerifierRejeu(fichier, partie);
    }
}

// Every way a game ends, replayed to the same end: won, lost (the player and the enemies start
// walled in one cell, so he is caught in every attempt's first tick), and out of time (the gift
// walled in).
TEST_F(RobotTest, ChaqueIssueSeRejoueJusquALaMemeFin) {
    struct TCas {
        const char* Nom;
        TNiveau Niveau;
        const char* Issue;
        std::uint64_t Ticks;
    };
    TNiveau attrape = test::NiveauDessine({"#.#.D.....", "##########"}, {1, 0}, {{3, 0}});
    TNiveau mure = test::NiveauDessine({"#.....#.D.", "##########"}, {1, 0}, {{7, 0}});
    MettreEnPoche(mure);
    const std::vector<TCas> cas = {{"gagnee", DeuxEtages(), "won", 0},
                                   {"perdue", attrape, "lost", 4},
                                   {"expiree", mure, "timeout", 50}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Ecrire(Niveaux(c.Niveau));
        const auto r = Robot({fichier, "--max-ticks", "50", "--seed", "9"});
        ASSERT_EQ(r.Code, 0) << r.Erreurs;
        const auto lignes = Lignes(r.Sortie);
        ASSERT_EQ(lignes.size(), 1u);
        const TLigne partie = Lire(lignes[0]);
        EXPECT_EQ(partie.Issue, c.Issue);
        if (c.Ticks > 0) {
            EXPECT_EQ(partie.Ticks, c.Ticks);
        }
        VerifierRejeu(fichier, partie);
    }
}

struct TCasArguments {
    const char* Nom;
    std::vector<std::string> Args; // after the level file
    const char* Erreur;
    friend void PrintTo(const TCasArguments& c, std::ostream* os) { *os << c.Nom; }
};

class ArgumentsRefuses : public RobotTest, public testing::WithParamInterface<TCasArguments> {};

TEST_P(ArgumentsRefuses, MessageClairEtCodeNonNul) {
    Ecrire(Niveaux(DeuxEtages()));
    std::vector<std::string> args = {fichier};
    args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
    const auto r = Robot(args);
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Sortie, "");
    EXPECT_TRUE(r.Erreurs.starts_with("zelvik-robot : ")) << r.Erreurs;
    EXPECT_NE(r.Erreurs.find(GetParam().Erreur), std::string::npos) << r.Erreurs;
}

INSTANTIATE_TEST_SUITE_P(
    Robot, ArgumentsRefuses,
    testing::Values(
        TCasArguments{"Niveau19", {"--level", "19"}, "--level attend un niveau de 1 à 18"},
        TCasArguments{"TypeInconnu", {"--type", "facile"}, "--type attend easy, normal ou hard"},
        TCasArguments{"CinqAdversaires", {"--enemies", "5"}, "--enemies attend"},
        TCasArguments{"AucunePartie", {"--games", "0"}, "--games attend"},
        TCasArguments{"AucunTour", {"--max-ticks", "0"}, "--max-ticks attend"},
        TCasArguments{"ReactionNegative", {"--reaction", "-1"}, "--reaction attend"},
        TCasArguments{"ReactionTropLente", {"--reaction", "101"}, "de 0 à 100, pas « 101 »"},
        TCasArguments{"GlissadeAuDelaDeUn", {"--slip", "1.5"}, "--slip attend une probabilité"},
        TCasArguments{"GlissadePasUnNombre", {"--slip", "0.1x"}, "« 0.1x »"},
        TCasArguments{"GraineRobotNegative", {"--robot-seed", "-2"}, "--robot-seed attend"},
        TCasArguments{"PasDeTouchesDonnees", {"--keys", "RR"}, "option inconnue « --keys »"},
        TCasArguments{"OptionSansValeur", {"--seed"}, "l'option « --seed » attend une valeur"},
        TCasArguments{"DeuxFichiers", {"autre.dat"}, "un seul fichier de niveaux"}),
    [](const auto& info) { return std::string(info.param.Nom); });

// The level file read and the level played checked as the game does, with the simulator's texts.
TEST_F(RobotTest, FichierOuNiveauRefuses) {
    EXPECT_EQ(Robot({"--seed", "2"}).Code, 2);

    const auto manquant = Robot({fichier});
    EXPECT_EQ(manquant.Code, 1);
    EXPECT_EQ(manquant.Erreurs, "zelvik-robot : " + fichier + " : Fichier introuvable.\n");

    Ecrire(Niveaux(DeuxEtages()), 359 * 18 - 1);
    EXPECT_EQ(Robot({fichier}).Erreurs,
              "zelvik-robot : " + fichier + " : Lecture au-delà de la fin de fichier.\n");

    TNiveaux niveaux = Niveaux(DeuxEtages());
    niveaux[3].Plan.Ecrire(4, 4, static_cast<TTypeCase>(15));
    Ecrire(niveaux);
    const auto abime = Robot({fichier, "--level", "3"});
    EXPECT_EQ(abime.Code, 1);
    EXPECT_EQ(abime.Sortie, "");
    EXPECT_EQ(abime.Erreurs,
              "zelvik-robot : " + fichier + " : Niveau 3 endommagé : type de case 15 inconnu.\n");
    // Only the level played counts.
    EXPECT_EQ(Robot({fichier, "--level", "2"}).Code, 0);
}

std::filesystem::path NiveauxLivres() {
    const char* source = std::getenv("ZELVIK_SOURCE");
    return (source ? std::filesystem::path(source) : std::filesystem::path(".")) / "zelvdata" /
           "Niveaux.Dat";
}

// Runs `jouer(niveau)` for every level at once, each on its own thread with its own game state.
template <typename F>
auto ParNiveau(F jouer) {
    std::vector<std::future<decltype(jouer(1))>> taches;
    for (int n = 1; n <= NbNiveaux; ++n) {
        taches.push_back(std::async(std::launch::async, jouer, n));
    }
    std::vector<decltype(jouer(1))> resultats;
    for (auto& t : taches) {
        resultats.push_back(t.get());
    }
    return resultats;
}

// Games of level `niveau` from the level file, on this thread.
std::vector<TLigne> Parties(const std::string& fichier, int niveau,
                            const std::vector<std::string>& options) {
    std::vector<std::string> args = {fichier, "--level", std::to_string(niveau)};
    args.insert(args.end(), options.begin(), options.end());
    const auto r = Robot(args);
    std::vector<TLigne> parties;
    for (const auto& ligne : Lignes(r.Sortie)) {
        parties.push_back(Lire(ligne));
    }
    return parties;
}

// The robot against the solver, on the shipped levels with the enemies out of the way: every
// game won, in at most twice the ticks of the solver's way through; and the solver's way, the one
// shown to players, never longer than the robot's game.
TEST_F(RobotTest, AussiFortQueLeSolveurSansAdversaire) {
    auto ouvert = niveaux::OuvrirFichierNiveaux(NiveauxLivres());
    ASSERT_FALSE(ouvert.ErreurLecture) << *ouvert.ErreurLecture;
    for (int n = 1; n <= NbNiveaux; ++n) {
        MettreEnPoche(ouvert.Niveaux[n]);
    }
    dossier.Ecrire("niveaux.dat", niveaux::OctetsNiveaux(ouvert.Niveaux));

    struct TResultat {
        std::optional<niveaux::TSolution> Solution;
        std::vector<TLigne> Parties;
    };
    const auto resultats = ParNiveau([&](int n) {
        return TResultat{
            niveaux::Resoudre(ouvert.Niveaux[n]),
            Parties(fichier, n,
                    {"--enemies", "4", "--games", "3", "--type", "hard", "--max-ticks", "5000"})};
    });
    for (int n = 1; n <= NbNiveaux; ++n) {
        SCOPED_TRACE("niveau " + std::to_string(n));
        const auto& r = resultats[static_cast<std::size_t>(n - 1)];
        ASSERT_TRUE(r.Solution);
        const std::size_t solveur = r.Solution->Actions.size();
        ASSERT_EQ(r.Parties.size(), 3u);
        for (const auto& partie : r.Parties) {
            EXPECT_EQ(partie.Issue, "won");
            EXPECT_LE(partie.Ticks, 2 * solveur) << "le solveur : " << solveur << " tours";
            EXPECT_LE(solveur, partie.Ticks) << "le robot : " << partie.Ticks << " tours";
        }
    }
}

// What CI can afford: every shipped level on "Facile" with one enemy is won in a few games, and
// every game replays in the simulator to the same end. Eight games, so that a level the robot
// wins three times in five is not failed by chance.
TEST(RobotNiveauxLivres, ChaqueNiveauGagneEtRejoue) {
    const std::string fichier = NiveauxLivres().string();
    const auto resultats = ParNiveau([&](int n) {
        return Parties(fichier, n, {"--games", "8", "--max-ticks", "5000"});
    });
    for (int n = 1; n <= NbNiveaux; ++n) {
        SCOPED_TRACE("niveau " + std::to_string(n));
        const auto& parties = resultats[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(parties.size(), 8u);
        int gagnees = 0;
        for (const auto& partie : parties) {
            gagnees += partie.Issue == "won";
            VerifierRejeu(fichier, partie);
        }
        EXPECT_GE(gagnees, 1);
    }
}

// The robot's skill and its own generator: the same command plays the same games; a slip or a
// slower reaction plays others, still replayed by the simulator; the robot's seed changes the
// robot's draws only, never the game's.
TEST_F(RobotTest, NiveauDeJeuEtGraineDuRobot) {
    const std::string fichier = NiveauxLivres().string();
    const std::vector<std::string> base = {fichier, "--level",     "2",  "--seed",
                                           "3",     "--max-ticks", "400"};
    auto avec = [&](std::vector<std::string> plus) {
        std::vector<std::string> args = base;
        args.insert(args.end(), plus.begin(), plus.end());
        const auto r = Robot(args);
        EXPECT_EQ(r.Code, 0) << r.Erreurs;
        return Lire(Lignes(r.Sortie).at(0));
    };
    const TLigne expert = avec({});
    EXPECT_EQ(avec({}).Touches, expert.Touches);
    EXPECT_EQ(avec({"--reaction", "0", "--slip", "0"}).Touches, expert.Touches);

    struct TCas {
        const char* Nom;
        std::vector<std::string> Options;
    };
    const std::vector<TCas> cas = {{"occasionnel", {"--reaction", "2", "--slip", "0.05"}},
                                   {"lent", {"--reaction", "6"}},
                                   {"maladroit", {"--slip", "1"}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TLigne partie = avec(c.Options);
        EXPECT_EQ(avec(c.Options).Touches, partie.Touches);
        EXPECT_NE(partie.Touches, expert.Touches);
        VerifierRejeu(fichier, partie);
    }
    // Slipping on every tick is the robot's draws alone: its seed changes the keys.
    auto autreGraine = avec({"--slip", "1", "--robot-seed", "2"});
    EXPECT_NE(autreGraine.Touches, avec({"--slip", "1"}).Touches);
    VerifierRejeu(fichier, autreGraine);
}

// Four enemies on "Ardu", so that every tick draws from the generator.
void DemarrerPartieSimple() {
    ReinitialiserEtat();
    Etat.Niveaux = Niveaux(test::NiveauSimple());
    Etat.NiveauxJouables = true;
    Etat.NbEnnemis = 4;
    Etat.FacteurDifficulte = 1;
    SemerHasard(42);
    NouveauJeu();
}

// The robot's look ahead runs the rules on its own copy: the game in play, its generator and its
// screen are exactly as they were when the session ends.
TEST(BacASable, LaPartieEnCoursNeVoitRien) {
    DemarrerPartieSimple();
    const std::uint32_t sansSeance = Aleatoire(1'000'000);

    DemarrerPartieSimple();
    const TEtatJeu avant = Etat;
    TEcran* ecranAvant = &Ecran();
    TBacASable bac;
    bac.Modele() = Etat;
    bac.Semer(7);
    {
        TBacASable::TSeance seance(bac);
        for (int t = 0; t < 40; ++t) {
            sim::AppliquerTouche(t % 2 ? 'r' : 'L');
            HorlogeTimer();
        }
        EXPECT_NE(Etat.Feux, avant.Feux);
    }
    EXPECT_EQ(Etat.JoueurX, avant.JoueurX);
    EXPECT_EQ(Etat.EnnemiX, avant.EnnemiX);
    EXPECT_EQ(Etat.EnnemiY, avant.EnnemiY);
    EXPECT_EQ(Etat.Feux, avant.Feux);
    EXPECT_EQ(Etat.Cycle, avant.Cycle);
    EXPECT_TRUE(Plan == avant.NiveauActuel.Plan);
    EXPECT_EQ(&Ecran(), ecranAvant);
    // The game's generator goes on from where the level start left it.
    EXPECT_EQ(Aleatoire(1'000'000), sansSeance);
    ReinitialiserEtat();
}

// The whole state, field by field where the rules and the robot write.
bool MemeEtat(const TEtatJeu& a, const TEtatJeu& b) {
    const auto champs = [](const TEtatJeu& e) {
        return std::tie(e.NiveauCourant, e.NiveauActuel.Plan, e.Vies, e.CadeauxRestants,
                        e.CadeauPris, e.PorteOuverte, e.JoueurX, e.JoueurY, e.JoueurTombe, e.Touche,
                        e.DemandeFeu, e.EnnemiX, e.EnnemiY, e.EnnemiTombe, e.EnnemiDir, e.Strategie,
                        e.Feux, e.NbFeux, e.EnFeu, e.Capture, e.NiveauReussi, e.FinDePhase,
                        e.PhaseAnim, e.Cycle);
    };
    return champs(a) == champs(b);
}

// What is installed on this thread, read without changing it.
TEcran* EcranInstalle() {
    TEcran* ecran = ChoisirEcran(nullptr);
    ChoisirEcran(ecran);
    return ecran;
}
THasard* HasardInstalle() {
    THasard* hasard = ChoisirHasard(nullptr);
    ChoisirHasard(hasard);
    return hasard;
}

// Whatever screen and generator the game in play has, the blank screen and the game's own
// generator included, a session puts back those very ones, and the state with them.
TEST(BacASable, RemetLEcranEtLeGenerateurQuIlARemplaces) {
    test::TEcranEnregistreur enregistreur;
    test::THasardScripte script;
    struct TCas {
        const char* Nom;
        TEcran* Ecran;
        THasard* Hasard;
    };
    for (const TCas& cas : {TCas{"rien d'installé", nullptr, nullptr},
                            TCas{"un écran et un générateur", &enregistreur, &script}}) {
        SCOPED_TRACE(cas.Nom);
        DemarrerPartieSimple();
        ChoisirEcran(cas.Ecran);
        ChoisirHasard(cas.Hasard);
        const TEtatJeu avant = Etat;
        TBacASable bac;
        bac.Modele() = Etat;
        {
            TBacASable::TSeance seance(bac);
            EXPECT_EQ(EcranInstalle(), nullptr) << "the copy shows nothing";
            EXPECT_NE(HasardInstalle(), cas.Hasard);
            sim::AppliquerTouche('R');
            HorlogeTimer();
        }
        EXPECT_EQ(EcranInstalle(), cas.Ecran);
        EXPECT_EQ(HasardInstalle(), cas.Hasard);
        EXPECT_TRUE(enregistreur.Operations.empty());
        EXPECT_EQ(script.Bornes.size(), 0u);
        EXPECT_TRUE(MemeEtat(Etat, avant));
        ChoisirEcran(nullptr);
        ChoisirHasard(nullptr);
    }
    ReinitialiserEtat();
}

// A session opened inside another, of the same copy or another one, hands the outer one back its
// copy as it had played it, and its generator; the outer one then hands back the game in play.
TEST(BacASable, UneSeanceDansUneAutreRendCeQuElleAPris) {
    for (const bool memeBac : {false, true}) {
        SCOPED_TRACE(memeBac ? "the same copy" : "another copy");
        DemarrerPartieSimple();
        const TEtatJeu enJeu = Etat;
        TBacASable exterieur;
        exterieur.Modele() = Etat;
        exterieur.Semer(3);
        TBacASable autre;
        TBacASable& interieur = memeBac ? exterieur : autre;
        {
            TBacASable::TSeance seance(exterieur);
            sim::AppliquerTouche('L');
            HorlogeTimer();
            const TEtatJeu joue = Etat;
            THasard* hasardExterieur = HasardInstalle();
            {
                interieur.Modele() = enJeu;
                interieur.Modele().Vies = 1;
                TBacASable::TSeance dedans(interieur);
                EXPECT_EQ(Etat.Vies, 1);
                EXPECT_THROW(seance.Verifier(), THorsDeLaCopie);
                EXPECT_THROW(seance.Recommencer(), THorsDeLaCopie);
                EXPECT_NO_THROW(dedans.Verifier());
                HorlogeTimer();
            }
            EXPECT_TRUE(MemeEtat(Etat, joue));
            EXPECT_EQ(HasardInstalle(), hasardExterieur);
            EXPECT_NO_THROW(seance.Verifier());
            EXPECT_TRUE(TBacASable::TSeance::Ouverte());
        }
        EXPECT_FALSE(TBacASable::TSeance::Ouverte());
        EXPECT_TRUE(MemeEtat(Etat, enJeu));
        EXPECT_EQ(HasardInstalle(), nullptr);
    }
    ReinitialiserEtat();
}

// The robot's fault, thrown from inside its copy, leaves the game in play untouched: the guard
// is a check of every build, not an assertion that a release build leaves out.
TEST(BacASable, UneFauteDuRobotLaissePartieEnCoursIntacte) {
    DemarrerPartieSimple();
    const TEtatJeu avant = Etat;
    TBacASable bac;
    bac.Modele() = Etat;
    try {
        TBacASable::TSeance seance(bac);
        HorlogeTimer();
        Etat.Vies = 0;
        throw THorsDeLaCopie("essai");
    } catch (const THorsDeLaCopie&) {
    }
    EXPECT_TRUE(MemeEtat(Etat, avant));
    EXPECT_EQ(EcranInstalle(), nullptr);
    EXPECT_EQ(HasardInstalle(), nullptr);
    ReinitialiserEtat();
}

// An enemy is held when it stands in a hole burnt into a floor of the level's record: not in
// the open air, not on a floor still whole.
TEST(BacASable, UnAdversaireEstPiegeDansUnTrouDuPlancher) {
    ReinitialiserEtat();
    TBacASable bac;
    TEtatJeu& m = bac.Modele();
    m.Niveaux[1] = test::NiveauSimple(); // a floor on row 2, open air above
    m.NiveauCourant = 1;
    m.NiveauActuel = m.Niveaux[1];
    m.NiveauActuel.Plan.Ecrire(4, 2, tcVide);
    m.NbEnnemis = 3;
    const std::array<TPosition, 3> places = {{{4, 2}, {5, 1}, {6, 2}}};
    for (int i = 1; i <= 3; ++i) {
        m.EnnemiX[i] = places[static_cast<std::size_t>(i - 1)].X;
        m.EnnemiY[i] = places[static_cast<std::size_t>(i - 1)].Y;
    }
    TBacASable::TSeance seance(bac);
    EXPECT_EQ(EnnemisPieges(seance), 1);
    m.NiveauActuel.Plan.Ecrire(6, 2, tcVide);
    seance.Recommencer();
    EXPECT_EQ(EnnemisPieges(seance), 2);
}

} // namespace
} // namespace zelvik::robot
