/*
 * Plays many random games and checks the game's global state after the start and after every tick.
 * Levels are built or found on disk, loaded into the shared state and marked playable; only then
 * may the game loop run. For each game the loop draws keys, starts a simulation, and at each step
 * looks for a broken rule, adds to a tally and empties the event list. The first broken rule ends
 * the whole run with a report. Seeds are fixed, so a failure comes back on the next run.
 */
#include "tools/sim/simulation.h"

#include "jeu/chemins.h"
#include "jeu/etat.h"
#include "support/niveaux_test.h"
#include "tools/plan_texte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

namespace zelvik::sim {
namespace {

// Hand-made levels with every cell kind: stairs both ways, water with its exits, ladders and
// their tops, ropes, bars, turrets, windows and concrete. Each gives the visible area only.
const std::vector<std::vector<std::string>> Modeles = {
    {
        "....................",
        ".H....-------....H..",
        ".H...............H.D",
        "#H##FFF####BBB...H##",
        ".H........|......H..",
        ".H........|...../...",
        ".H........!..../#...",
        "#H###TTT.####./##...",
        ".H..........-/......",
        ".^...~~~~...........",
        "..../~~~~\\....:.....",
        "BBBBBBBBBBBBBBBBBBBB",
    },
    {
        "D...................",
        "######......H.......",
        "......\\.....H../....",
        ".......\\....H./.....",
        "........\\...H/......",
        "#####....###H######.",
        "....|.......H.......",
        "....|...~~~~H~~~~...",
        "....!...~~~~H~~~~...",
        "##T####/~~~~~~~~~\\##",
        "......F.......---...",
        "FFFFFFFFFFBBBBBBBBBB",
    },
    {
        "....................",
        "..HHH....::::....D..",
        "..H.H....|..|.......",
        "##H#H##..|..|..#####",
        "..H.H....!..!.......",
        "..H.H...........---.",
        "TTTTTTTT...TTTTTTTTT",
        "........\\../........",
        "....~~~~.\\/.~~~~....",
        "....~~~~....~~~~....",
        "....~~~~~~~~~~~~....",
        "####################",
    },
};

// Drawn from evenly, so repeats act as weights: of 18 entries, four are empty and two are wall,
// while the others have one each. The iron door is left out because the random grid places it
// separately.
constexpr TTypeCase CasesCourantes[] = {tcMur,     tcMur,      tcVide,    tcVide,     tcVide,
                                        tcVide,    tcEchelle,  tcCorde,   tcBarreSus, tcPlanDEau,
                                        tcEscaGD,  tcEscaDG,   tcBeton,   tcFenetre,  tcTourelle,
                                        tcBoutEch, tcBoutCord, tcCordeSus};

// Stays within the visible area. The column is drawn before the row, an order that braces
// guarantee, so a seed gives the same cells with any compiler.
TPosition CaseAuHasard(std::mt19937& alea) {
    return {static_cast<std::int8_t>(alea() % NbColonnesVisibles),
            static_cast<std::int8_t>(alea() % NbLignesVisibles)};
}

// Nothing checks the chosen cells: figures may start in a wall, in water or on top of each other,
// and two gifts may share a cell. There is at least one gift, and slots past the count keep the
// zeros of the caller's fresh level.
void PlacerFigures(TNiveau& niveau, std::mt19937& alea) {
    niveau.DepartJoueur = CaseAuHasard(alea);
    for (int i = 1; i <= MaxEnnemis; ++i) {
        niveau.DepartEnnemis[i] = CaseAuHasard(alea);
    }
    niveau.NbCadeaux = static_cast<std::uint8_t>(1 + alea() % MaxCadeaux);
    for (int j = 1; j <= niveau.NbCadeaux; ++j) {
        niveau.Cadeaux[j] = CaseAuHasard(alea);
    }
}

TNiveau NiveauModele(const std::vector<std::string>& lignes, bool miroir, std::mt19937& alea) {
    TNiveau niveau{};
    // Cells around the drawing stay wall, so these levels have a closed ring.
    niveau.Plan.Octets.fill(tcMur);
    std::vector<std::string> dessin = lignes;
    if (miroir) {
        for (auto& ligne : dessin) {
            std::reverse(ligne.begin(), ligne.end());
            for (char& c : ligne) {
                // A mirrored stair leans the other way, so reversing the text is not enough: "/.#"
                // reversed is "#./" and must become "#.\".
                c = c == '/' ? '\\' : c == '\\' ? '/' : c;
            }
        }
    }
    EXPECT_FALSE(RemplirPlan(niveau.Plan, dessin, 0, 0));
    PlacerFigures(niveau, alea);
    return niveau;
}

// Any cell kind anywhere, the ring included, so figures also reach the edges of the stored grid.
TNiveau NiveauAleatoire(std::mt19937& alea) {
    TNiveau niveau{};
    // Drawn once for the whole grid: the ring is either solid wall or as mixed as the rest.
    const bool anneauOuvert = alea() % 2 == 0;
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            const bool anneau = !EstVisible(x, y);
            // A closed ring cell draws no number, so the two sorts of grid use up different
            // amounts of the random sequence.
            const TTypeCase kind = anneau && !anneauOuvert
                                       ? tcMur
                                       : CasesCourantes[alea() % std::size(CasesCourantes)];
            niveau.Plan.Ecrire(x, y, kind);
        }
    }
    // Zero, one or two doors, written over whatever the cell held. Two can fall on the same cell,
    // and with none the level has no way out.
    for (unsigned n = alea() % 3; n > 0; --n) {
        const TPosition porte = CaseAuHasard(alea);
        niveau.Plan.Ecrire(porte.X, porte.Y, tcPorteFer);
    }
    PlacerFigures(niveau, alea);
    return niveau;
}

// A level finished at once: the only gift and the door are on the player's start cell, walled in.
TNiveau NiveauEclair(std::mt19937& alea) {
    TNiveau niveau = test::NiveauSimple();
    niveau.Plan.Ecrire(10, 1, tcVide);
    niveau.Plan.Ecrire(1, 1, tcPorteFer);
    // The walls to the left, to the right and above keep the player on the door; the cell below is
    // left as the base level has it.
    niveau.Plan.Ecrire(0, 1, tcMur);
    niveau.Plan.Ecrire(2, 1, tcMur);
    niveau.Plan.Ecrire(1, 0, tcMur);
    niveau.Cadeaux[1] = {1, 1};
    for (int i = 1; i <= MaxEnnemis; ++i) {
        // Columns 12 to 19, the last visible one, in the player's row but well away from his cell.
        niveau.DepartEnnemis[i] = {static_cast<std::int8_t>(12 + alea() % 8), 1};
    }
    return niveau;
}

// 18 levels mixing the hand-made ones (straight and mirrored), random grids, and quick levels
// that lead games on to the bonus levels and the last one.
TNiveaux NiveauxEndurance() {
    // This generator is used for the levels alone; an extra draw in any builder changes every
    // level built after it.
    std::mt19937 alea(20240601);
    TNiveaux niveaux{};
    for (int i = 1; i <= NbNiveaux; ++i) {
        // Makes levels 3, 6, 9, 12, 15, 17 and 18 quick ones. The last two in a row let random
        // keys reach the end of the game.
        if (i % 3 == 0 || i == 17) {
            niveaux[i] = NiveauEclair(alea);
        } else if (i % 3 == 1) {
            // Each drawing is used once each way: the first at level 1 and mirrored at 10, the
            // second mirrored at 4 and straight at 13, the third straight at 7 and mirrored at 16.
            niveaux[i] = NiveauModele(Modeles[static_cast<std::size_t>(i / 3) % Modeles.size()],
                                      i % 2 == 0, alea);
        } else {
            niveaux[i] = NiveauAleatoire(alea);
        }
    }
    return niveaux;
}

// Totals over all the games of one run. They show that the random keys really led to the different
// outcomes.
struct TBilan {
    std::uint64_t Tours = 0;
    int Parties = 0;
    int Captures = 0;
    int NiveauxReussis = 0;
    int JeuxPerdus = 0;
    int JeuxGagnes = 0;
    int FeuxAllumes = 0;
};

// Counts from the slots themselves, to compare with the total that the game keeps.
int FeuxActifs() {
    int n = 0;
    for (int k = 1; k <= NbFeuxMax; ++k) {
        n += Etat.Feux[k].Actif ? 1 : 0;
    }
    return n;
}

// The active slot of every stored cell; a second slot on one cell is reported.
struct TCarteFeux {
    // Points into the global slots, so a map is valid only until the next tick; the check builds a
    // new one each time.
    std::array<const TFeu*, NbCasesStockees> Feux{};
    bool Doublon = false;

    TCarteFeux() {
        for (int k = 1; k <= NbFeuxMax; ++k) {
            const TFeu& feu = Etat.Feux[k];
            // A slot outside the grid has no index here and is passed over; the caller reports it
            // when it goes through the slots.
            if (!feu.Actif || !EstStockee(feu.X, feu.Y)) {
                continue;
            }
            auto& place = Feux[static_cast<std::size_t>(IndiceCase(feu.X, feu.Y))];
            Doublon = Doublon || place != nullptr;
            place = &feu;
        }
    }
    // The cell must be a stored one. Null means that no active slot is on it.
    const TFeu* Sur(int x, int y) const { return Feux[static_cast<std::size_t>(IndiceCase(x, y))]; }
};

// What must hold between any two ticks; returns a description of the first broken rule.
std::string InvariantRompu(const TEcranSimulation& ecran) {
    const TNiveau& source = Etat.Niveaux[Etat.NiveauCourant];
    const TNiveau& actuel = Etat.NiveauActuel;
    if (Etat.NiveauCourant < 1 || Etat.NiveauCourant > NbNiveaux) {
        return "level number out of range";
    }
    if (Etat.Vies > ViesDepart) {
        return "more than five lives";
    }
    // Zero lives may be seen only between the last capture and the close of the game.
    if (Etat.Vies == 0 && !(Etat.Capture && Etat.FinDePhase)) {
        return "no lives left outside a lost game";
    }
    if (!ecran.Ferme && !ecran.HorlogeActive) {
        return "the clock is off while the game goes on";
    }
    if (ecran.MessagesHorlogeActive != 0) {
        return "a message was shown while the clock ran";
    }
    // Fires open holes in the working copy's grid, so only the grid may differ from the loaded
    // level; starts and gifts must stay equal.
    if (actuel.DepartJoueur != source.DepartJoueur || actuel.NbCadeaux != source.NbCadeaux ||
        actuel.Cadeaux != source.Cadeaux || actuel.DepartEnnemis != source.DepartEnnemis) {
        return "the working copy of the level changed outside its grid";
    }
    if (!EstStockee(Etat.JoueurX, Etat.JoueurY)) {
        return "player outside the stored grid";
    }
    std::array<bool, MaxEnnemis> strategies{};
    for (int i = 1; i <= Etat.NbEnnemis; ++i) {
        if (!EstStockee(Etat.EnnemiX[i], Etat.EnnemiY[i])) {
            return "enemy " + std::to_string(i) + " outside the stored grid";
        }
        if (Etat.EnnemiDir[i] > DirBas) {
            return "enemy direction out of range";
        }
        const auto s = Etat.Strategie[i];
        // The range test comes first because s is then used as an index. With three enemies 2, 0,
        // 1 passes, while 0, 0, 2 fails at the second 0.
        if (s >= Etat.NbEnnemis || strategies[s]) {
            return "strategies are not a permutation";
        }
        strategies[s] = true;
    }
    int restants = 0;
    for (int j = 1; j <= MaxCadeaux; ++j) {
        // Unused slots must be marked as taken, so that code going through all the slots never
        // finds a gift that does not exist.
        if (j > actuel.NbCadeaux && !Etat.CadeauPris[j]) {
            return "an unused gift counts as not taken";
        }
        restants += j <= actuel.NbCadeaux && !Etat.CadeauPris[j] ? 1 : 0;
    }
    if (Etat.CadeauxRestants != restants) {
        return "gift count differs from the untaken gifts";
    }
    // Holds both ways: with three gifts and two taken the door is shut, and it must be open as
    // soon as the third is.
    if (Etat.PorteOuverte != (restants == 0)) {
        return "door open without every gift taken, or the reverse";
    }
    if (Etat.Capture && Etat.NiveauReussi) {
        return "caught and through the door at once";
    }
    if (Etat.FinDePhase != (Etat.Capture || Etat.NiveauReussi)) {
        return "end of level flag differs from its causes";
    }
    if (Etat.Cycle >= 100 || Etat.PhaseAnim > 1) {
        return "cycle or phase out of range";
    }
    if (Etat.NbFeux != FeuxActifs()) {
        return "fire count differs from the active slots";
    }
    // Built once the slot count is known to be right, and used for both searches below: from slot
    // to cell, then from cell to slot.
    const TCarteFeux carte;
    if (carte.Doublon) {
        return "two slots burn one cell";
    }
    for (int k = 1; k <= NbFeuxMax; ++k) {
        const TFeu& feu = Etat.Feux[k];
        if (!feu.Actif) {
            continue;
        }
        if (!EstStockee(feu.X, feu.Y)) {
            return "a slot burns outside the stored grid";
        }
        // The remembered cell is what goes back when the hole closes, so it must equal the loaded
        // level's cell and be of a kind that burns.
        if (feu.Age > 99 || feu.CaseAvant != source.Plan(feu.X, feu.Y) ||
            !CasesBrulables[feu.CaseAvant]) {
            return "slot age or remembered cell wrong";
        }
        // From age 0 to 2 the cell keeps its old kind and carries the burning flag; from age 3 it
        // is an empty hole and the flag is gone. The test below accepts no mixture of the two.
        const bool ouvert = feu.Age >= 3;
        if (Plan(feu.X, feu.Y) != (ouvert ? tcVide : feu.CaseAvant) ||
            Etat.EnFeu(feu.X, feu.Y) == ouvert) {
            return "burning cell or its flag out of step with its age";
        }
    }
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            const TFeu* feu = carte.Sur(x, y);
            // The reverse search: it finds a hole left behind after its slot went out, which a
            // loop over active slots cannot see.
            if (Plan(x, y) != source.Plan(x, y) && !(feu && feu->Age >= 3)) {
                return "cell changed without a hole in it";
            }
            // A level start clears the flags of the visible cells only.
            if (EstVisible(x, y) && Etat.EnFeu(x, y) && !(feu && feu->Age < 3)) {
                return "burning flag without a fresh fire";
            }
        }
    }
    // An empty text means that every rule holds; callers test for that.
    return {};
}

// Random keys held for a few ticks each, with space-bar presses among them.
std::string ToucheAuHasard(std::mt19937& alea, std::size_t longueur) {
    // Repeats act as weights: of 15 characters, each capital direction and the pause have two,
    // while F and each small letter have one.
    constexpr std::string_view touches = "..LLUURRDDFlurd";
    std::string sequence;
    while (sequence.size() < longueur) {
        const char c = touches[alea() % touches.size()];
        sequence.append(1 + alea() % 8, c);
    }
    // The last run of keys may overshoot by up to seven, so the text is cut to the exact length.
    sequence.resize(longueur);
    return sequence;
}

// The outcomes are read from the sounds. A lost game also counts as a capture, and a won game as a
// completed level, so the totals overlap.
void Compter(const std::vector<std::string>& evenements, TBilan& bilan) {
    for (const auto& e : evenements) {
        bilan.Captures += e == "sound:MPperduvie" || e == "sound:MPgameover";
        bilan.NiveauxReussis += e == "sound:MPnivfini" || e == "sound:MPtoutfini";
        bilan.JeuxPerdus += e == "sound:MPgameover";
        bilan.JeuxGagnes += e == "sound:MPtoutfini";
    }
}

// Plays games at every start level, with 1 to 4 enemies and the three types, checking the
// state after every tick.
TBilan Endurer(int nbParties, std::size_t toursParPartie) {
    std::mt19937 alea(7);
    constexpr std::uint8_t Facteurs[] = {7, 4, 1};
    TBilan bilan;
    for (int p = 0; p < nbParties; ++p) {
        TOptions options;
        // The game number is read like a counter: the level changes fastest, then the number of
        // enemies, then the factor. Game 100 gets level 11, two enemies and factor 4. After 18 * 4
        // * 3 = 216 games every combination has come once, and it starts again with other seeds
        // and keys.
        options.Niveau = 1 + p % NbNiveaux;
        options.NbEnnemis = 1 + (p / NbNiveaux) % MaxEnnemis;
        options.FacteurDifficulte = Facteurs[(p / (NbNiveaux * MaxEnnemis)) % 3];
        options.Graine = static_cast<std::uint32_t>(p + 1);
        options.Touches = ToucheAuHasard(alea, toursParPartie);

        TSimulation simulation(options);
        simulation.Demarrer();
        int feuxAvant = Etat.NbFeux;
        const auto suivre = [&] {
            const std::string rompu = InvariantRompu(simulation.EcranSimulation());
            // Only a rise in the count is added. A fire lit in the tick where another goes out is
            // missed, and a new level that clears the fires adds nothing, so the total is a lower
            // bound.
            bilan.FeuxAllumes += std::max(0, Etat.NbFeux - feuxAvant);
            feuxAvant = Etat.NbFeux;
            Compter(simulation.EcranSimulation().Evenements, bilan);
            // The text is thrown away; the call empties the event list. It must follow the
            // counting, or there would be nothing to count, and without it the next tick would
            // count the same sounds again.
            simulation.LigneJson();
            return rompu;
        };
        if (const auto rompu = suivre(); !rompu.empty()) {
            ADD_FAILURE() << "game " << p << ", tick 0: " << rompu;
            return bilan;
        }
        // Ends when the keys are used up or the game closes, whichever comes first.
        while (!simulation.Finie()) {
            simulation.Avancer();
            ++bilan.Tours;
            if (const auto rompu = suivre(); !rompu.empty()) {
                ADD_FAILURE() << "game " << p << " (level " << options.Niveau << ", "
                              << options.NbEnnemis << " enemies, seed " << options.Graine
                              << "), tick " << simulation.Tick() << ": " << rompu;
                return bilan;
            }
        }
        ++bilan.Parties;
    }
    return bilan;
}

void Rapporter(const char* nom, const TBilan& bilan, std::chrono::steady_clock::duration duree) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(duree).count();
    std::cout << nom << ": " << bilan.Parties << " games, " << bilan.Tours << " ticks in " << ms
              << " ms; " << bilan.Captures << " captures, " << bilan.NiveauxReussis
              << " levels completed, " << bilan.JeuxPerdus << " games lost, " << bilan.JeuxGagnes
              << " games won, " << bilan.FeuxAllumes << " fires lit\n";
}

class Endurance : public testing::Test {
  protected:
    // Runs even when an ASSERT has cut the test short, so the loaded levels do not reach the next
    // one.
    void TearDown() override { ReinitialiserEtat(); }
};

TEST_F(Endurance, PartiesAuHasardSurLesNiveauxDEssai) {
    test::TDossierTemp dossier;
    // Goes through a file rather than straight into memory, so the loader must accept these levels
    // too.
    dossier.Ecrire("niveaux.dat", test::OctetsFichier(NiveauxEndurance()));
    const auto chargement = ChargerFichierNiveaux(dossier.Chemin() / "niveaux.dat", Etat.Niveaux);
    ASSERT_TRUE(chargement.Jouables) << chargement.Erreur;
    Etat.NiveauxJouables = true;

    const auto debut = std::chrono::steady_clock::now();
    // 1296 games, six for each combination of level, enemies and factor, of up to 1500 ticks each:
    // at most 1,944,000 ticks.
    const TBilan bilan = Endurer(18 * 4 * 3 * 6, 1500);
    Rapporter("test levels", bilan, std::chrono::steady_clock::now() - debut);
    // Every outcome must have come up, or the soak would prove little.
    EXPECT_GT(bilan.Captures, 0);
    EXPECT_GT(bilan.NiveauxReussis, 0);
    EXPECT_GT(bilan.JeuxPerdus, 0);
    EXPECT_GT(bilan.JeuxGagnes, 0);
    EXPECT_GT(bilan.FeuxAllumes, 0);
}

TEST_F(Endurance, PartiesAuHasardSurLesNiveauxLivres) {
    const char* source = std::getenv("ZELVIK_SOURCE");
    // The root comes from the environment, or is the current folder when the variable is not set.
    const auto fichier = ResoudreChemin("zelvdata\\Niveaux.Dat", source ? source : ".");
    if (!std::filesystem::exists(fichier)) {
        // Without the file the test counts as skipped, not as failed.
        GTEST_SKIP() << "no shipped level file yet";
    }
    const auto chargement = ChargerFichierNiveaux(fichier, Etat.Niveaux);
    ASSERT_TRUE(chargement.Jouables) << chargement.Erreur;
    Etat.NiveauxJouables = true;

    const auto debut = std::chrono::steady_clock::now();
    // One game for each combination. Only the rules are checked here; no outcome has to occur.
    const TBilan bilan = Endurer(18 * 4 * 3, 1500);
    Rapporter("shipped levels", bilan, std::chrono::steady_clock::now() - debut);
}

} // namespace
} // namespace zelvik::sim
