#include "tools/niveaux/solveur.h"

#include "tools/niveaux/atteinte.h"
#include "tools/niveaux/etat_emprunte.h"

#include "jeu/deplacement.h"
#include "jeu/etat.h"
#include "jeu/joueur.h"
#include "jeu/partie.h"
#include "tools/plan_texte.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zelvik::niveaux {

namespace {

constexpr int MaxFeuxEtat = 10;
constexpr std::uint8_t AgeOuverture = 3;
constexpr int AgeReconstruction = 100;

// What changes during a game played alone: the player, the gifts, the door and the fires. The
// grid follows from the fires: a slot whose cell has opened holds a hole there.
struct TInstant {
    std::int8_t X = 0;
    std::int8_t Y = 0;
    bool Porte = false;
    bool Reussi = false;
    std::uint32_t Pris = 0; // bit j-1 for gift j
    std::uint8_t NbFeux = 0;
    std::array<TFeu, MaxFeuxEtat + 1> Feux{};
};

// The fires still alight once the next tick has aged them: a hole rebuilt at its start frees
// its slot for a fire lit in that same tick.
int FeuxRestants(const TInstant& t) {
    int restants = t.NbFeux;
    for (int k = 0; k < t.NbFeux; ++k) {
        const TFeu& feu = t.Feux[static_cast<std::size_t>(k)];
        restants -= feu.Age + 1 == AgeReconstruction && (feu.X != t.X || feu.Y != t.Y);
    }
    return restants;
}

// The level played alone on the calling thread's game state. The grid is the level's between
// two ticks: each tick lays the instant's fires on it, and takes them off again.
class TMonde {
  public:
    explicit TMonde(const TNiveau& niveau) : niveau_(niveau) {}

    // The level started as the game starts it, its first tick run, no enemy.
    TInstant Depart() {
        DemarrerNiveauSeul(niveau_);
        slotsEcrits_ = 0;
        cadeauxCharges_ = false;
        const TInstant depart = Lire();
        Effacer(depart);
        return depart;
    }

    // Where the player stands once the level has started.
    TPosition DepartDuJoueur() {
        TEtatEmprunte emprunt;
        const TInstant depart = Depart();
        return {depart.X, depart.Y};
    }

    // One tick of the game from `instant` with the player doing `action`.
    TInstant Tick(const TInstant& instant, TAction action) {
        Charger(instant);
        Etat.Touche = action.Touche;
        Etat.DemandeFeu = action.Feu;
        MettreAJourJeu();
        const TInstant suivant = Lire();
        prisCharges_ = suivant.Pris;
        Effacer(instant);
        return suivant;
    }

    // Alone, a fire is worth lighting only to dig: standing, through a cell that blocks below.
    // Ladders, ropes, bars and stairs burn too, but that only takes a way away.
    bool PeutCreuser(const TInstant& t) {
        if (FeuxRestants(t) >= MaxFeuxEtat || t.Y + 1 >= NbLignesVisibles ||
            !EstVisible(t.X, t.Y)) {
            return false;
        }
        Charger(t);
        const bool creuse =
            !DoitTomber({t.X, t.Y}) && EstBloquante(t.X, t.Y + 1) && !Etat.EnFeu(t.X, t.Y + 1);
        Effacer(t);
        return creuse;
    }

    // Whether the player falls this tick: then the keys are not read.
    bool Tombe(const TInstant& t) {
        Charger(t);
        const bool tombe = DoitTomber({t.X, t.Y});
        Effacer(t);
        return tombe;
    }

  private:
    void Charger(const TInstant& t) {
        Etat.JoueurX = t.X;
        Etat.JoueurY = t.Y;
        Etat.PorteOuverte = t.Porte;
        Etat.NiveauReussi = t.Reussi;
        Etat.Capture = false;
        Etat.FinDePhase = t.Reussi;
        // The gifts as the last tick left them, most of the time.
        if (!cadeauxCharges_ || t.Pris != prisCharges_) {
            int restants = 0;
            for (int j = 1; j <= MaxCadeaux; ++j) {
                const bool pris = j > niveau_.NbCadeaux || (t.Pris >> (j - 1) & 1u);
                Etat.CadeauPris[j] = pris;
                restants += !pris;
            }
            Etat.CadeauxRestants = static_cast<std::uint8_t>(restants);
            cadeauxCharges_ = true;
            prisCharges_ = t.Pris;
        }
        // The slots past these stay out, so a new fire takes the first free one, as in the game;
        // a tick lights at most the slot after the last one it was given.
        const int slots = std::max<int>(t.NbFeux + 1, slotsEcrits_);
        slotsEcrits_ = t.NbFeux + 1;
        for (int k = 1; k <= slots; ++k) {
            Etat.Feux[k] = k <= t.NbFeux ? t.Feux[static_cast<std::size_t>(k - 1)] : TFeu{};
            const TFeu& feu = Etat.Feux[k];
            if (!feu.Actif) {
                continue;
            }
            if (feu.Age >= AgeOuverture) {
                Plan.Ecrire(feu.X, feu.Y, tcVide);
            } else {
                Etat.EnFeu.Ecrire(feu.X, feu.Y, true);
            }
        }
        Etat.NbFeux = t.NbFeux;
    }

    // Back to the level's grid: a tick only changes the cells of the fires it had and the one
    // it may light under the player.
    void Effacer(const TInstant& t) {
        for (int k = 0; k < t.NbFeux; ++k) {
            const TFeu& feu = t.Feux[static_cast<std::size_t>(k)];
            Remettre(feu.X, feu.Y);
        }
        Remettre(t.X, t.Y + 1);
    }

    void Remettre(int x, int y) {
        Plan.Ecrire(x, y, niveau_.Plan(x, y));
        Etat.EnFeu.Ecrire(x, y, false);
    }

    TInstant Lire() const {
        TInstant t;
        t.X = Etat.JoueurX;
        t.Y = Etat.JoueurY;
        t.Porte = Etat.PorteOuverte;
        t.Reussi = Etat.NiveauReussi;
        for (int j = 1; j <= niveau_.NbCadeaux; ++j) {
            t.Pris |= static_cast<std::uint32_t>(Etat.CadeauPris[j]) << (j - 1);
        }
        for (int k = 1; k <= slotsEcrits_; ++k) {
            if (Etat.Feux[k].Actif) {
                t.Feux[t.NbFeux++] = Etat.Feux[k];
            }
        }
        return t;
    }

    const TNiveau& niveau_;
    int slotsEcrits_ = 0; // the fire slots that may be alight after the last tick
    bool cadeauxCharges_ = false;
    std::uint32_t prisCharges_ = 0; // the gifts the game state holds as taken
};

// Ticks from standing over a cell to falling into it once burnt: the fire's tick, then the
// ticks until the hole opens, the player waiting over it.
constexpr int TicsPourCreuser = 1 + AgeOuverture;
constexpr int AttenteTrou = TicsPourCreuser - 1;

// The fewest ticks from every cell to some goal cells, for a player who could find any cell
// he may ever burn either whole or burnt at every tick: never more than the game takes.
class TDistances {
  public:
    static constexpr std::uint16_t Infinie = 0xFFFF;
    using TTable = std::array<std::uint16_t, NbCasesStockees>;

    // The moves of every stored cell, the cells the player may burn tried burnt and not.
    TDistances(const TNiveau& niveau, const TMarques& trous) {
        ReinitialiserEtat();
        Etat.NiveauActuel = niveau;
        for (int x = ColonneMin; x <= ColonneMax; ++x) {
            for (int y = LigneMin; y <= LigneMax; ++y) {
                Explorer(niveau, trous, x, y);
            }
        }
    }

    // How the ticks of a way are counted.
    enum class TCompte : std::uint8_t {
        Libre,    // every hole there for nothing
        Creusant, // a drop into a cell that blocks counts the ticks of digging it too: the
                  // fire's tick and the wait for the hole; and a hole is only ever entered by
                  // that drop, as a way dug to be followed is
        Borne,    // the same, but a hole may also be come into from its side or from below,
                  // as it may be once it is open: never more than the game takes
    };

    // From every cell to the nearest of `buts`, counted as `compte` says.
    TTable Vers(std::span<const int> buts, TCompte compte) const {
        const bool creusant = compte != TCompte::Libre;
        TTable d;
        d.fill(Infinie);
        std::vector<std::vector<int>> seaux(1);
        for (const int b : buts) {
            d[static_cast<std::size_t>(b)] = 0;
            seaux[0].push_back(b);
        }
        for (std::size_t dist = 0; dist < seaux.size(); ++dist) {
            for (std::size_t i = 0; i < seaux[dist].size(); ++i) {
                const int c = seaux[dist][i];
                if (d[static_cast<std::size_t>(c)] != dist) {
                    continue;
                }
                for (const TPas pas : precedents_[static_cast<std::size_t>(c)]) {
                    if (compte == TCompte::Creusant && pas.Brulure == PasDeRetour) {
                        continue;
                    }
                    const std::size_t nd =
                        dist + 1 + (creusant && pas.Brulure == PasCreuse ? AttenteTrou : 0u);
                    if (nd < d[pas.Depuis]) {
                        d[pas.Depuis] = static_cast<std::uint16_t>(nd);
                        if (nd >= seaux.size()) {
                            seaux.resize(nd + 1);
                        }
                        seaux[nd].push_back(pas.Depuis);
                    }
                }
            }
        }
        return d;
    }

  private:
    // A step on the grid as it is, a drop into a hole dug from above, or a step into a hole
    // from its side or from below.
    enum : std::uint8_t {
        PasLibre,
        PasCreuse,
        PasDeRetour
    };
    struct TPas {
        std::uint16_t Depuis;
        std::uint8_t Brulure;
    };

    void Explorer(const TNiveau& niveau, const TMarques& trous, int x, int y) {
        const int ici = IndiceCase(x, y);
        std::array<TPosition, 9> variables{};
        unsigned nb = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (trous(x + dx, y + dy)) {
                    variables[nb++] = {static_cast<std::int8_t>(x + dx),
                                       static_cast<std::int8_t>(y + dy)};
                }
            }
        }
        // The cells reached from here, each with the least it costs: the whole grid comes first.
        std::array<int, 9> vers{};
        std::array<std::uint8_t, 9> brulure{};
        unsigned nbVers = 0;
        for (unsigned essai = 0; essai < (1u << nb); ++essai) {
            for (unsigned k = 0; k < nb; ++k) {
                const TPosition v = variables[k];
                Plan.Ecrire(v.X, v.Y, (essai >> k & 1u) ? tcVide : niveau.Plan(v.X, v.Y));
            }
            for (std::uint8_t touche = DirAucune; touche <= DirBas; ++touche) {
                Etat.JoueurX = static_cast<std::int8_t>(x);
                Etat.JoueurY = static_cast<std::int8_t>(y);
                Etat.Touche = touche;
                DeplacerJoueur();
                const int q = IndiceCase(Etat.JoueurX, Etat.JoueurY);
                const auto fin = vers.begin() + nbVers;
                if (q == ici || std::find(vers.begin(), fin, q) != fin) {
                    continue;
                }
                vers[nbVers] = q;
                const bool dansUnTrou =
                    essai != 0 && CasesBloquantes[niveau.Plan(Etat.JoueurX, Etat.JoueurY)];
                // A hole is dug to drop into it from above: coming into it any other way is
                // coming back, which the digging estimate does not count on.
                const bool parDessus = Etat.JoueurX == x && Etat.JoueurY == y + 1;
                brulure[nbVers++] = !dansUnTrou ? PasLibre : parDessus ? PasCreuse : PasDeRetour;
            }
        }
        for (unsigned k = 0; k < nb; ++k) {
            Plan.Ecrire(variables[k].X, variables[k].Y,
                        niveau.Plan(variables[k].X, variables[k].Y));
        }
        for (unsigned k = 0; k < nbVers; ++k) {
            precedents_[static_cast<std::size_t>(vers[k])].push_back(
                {static_cast<std::uint16_t>(ici), brulure[k]});
        }
    }

    std::array<std::vector<TPas>, NbCasesStockees> precedents_{};
};

// A gift, or the door (any iron door cell counts), and how far every cell is from it.
struct TBut {
    std::vector<int> Cases;
    std::array<std::uint16_t, NbCasesStockees> Distance{};
};

// How few ticks are left at least: the way to the nearest gift not taken, then a tree joining
// the gifts left and the door (any path through them all is at least as long), and never less
// than the way through the farthest gift to the door. Distances run one way, so the tree takes
// the shorter of the two ways between two goals.
class TEstimation {
  public:
    static constexpr int Infinie = 1 << 20;

    // Without `ordonner`, only the distances from each cell are read from it (see
    // EstimerEnCreusant): the orders of the gifts are not weighed.
    TEstimation(const TNiveau& niveau, std::vector<TBut> buts, bool ordonner = true)
        : buts_(std::move(buts)), nbCadeaux_(niveau.NbCadeaux) {
        const std::size_t n = buts_.size();
        entre_.assign(n * n, Infinie);
        vers_.assign(n * n, Infinie);
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = 0; b < n; ++b) {
                vers_[a * n + b] = De(a, b);
            }
        }
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = 0; b < n; ++b) {
                entre_[a * n + b] = std::min(vers_[a * n + b], vers_[b * n + a]);
            }
        }
        // Every goal's distance from one cell side by side, as each estimate reads them.
        parCase_.assign(NbCasesStockees * n, Infinie);
        for (std::size_t c = 0; c < NbCasesStockees; ++c) {
            for (std::size_t b = 0; b < n; ++b) {
                parCase_[c * n + b] = Distance(b, static_cast<int>(c));
            }
        }
        for (int j = 0; j < nbCadeaux_; ++j) {
            versLaPorte_.push_back(Distance(n - 1, Premiere(j)));
        }
        if (ordonner && nbCadeaux_ <= MaxCadeauxOrdonnes) {
            Ordonner();
        }
    }

    // Estimer, with the way to the first goal counted on `premiere`'s distances, less `rabais`,
    // where they say more: every later way is counted as this estimate counts it.
    int EstimerEnCreusant(const TEstimation& premiere, int c, std::uint32_t pris, bool porte,
                          int rabais) {
        // Each way counted so is at least as long as the one Estimer counts.
        if (ordres_.empty()) {
            return Estimer(c, pris, porte);
        }
        const std::size_t n = buts_.size();
        const int* d = &parCase_[static_cast<std::size_t>(c) * n];
        const int* b = &premiere.parCase_[static_cast<std::size_t>(c) * n];
        const auto jusqua = [&](std::size_t j) { return std::max(d[j], b[j] - rabais); };
        if (porte || pris == Tous()) {
            return jusqua(n - 1);
        }
        return ParLeMeilleurOrdre(pris, jusqua);
    }

    // The estimate from cell `c` with the gifts `pris` taken; Infinie where some goal left can
    // no longer be reached.
    int Estimer(int c, std::uint32_t pris, bool porte) {
        const int* d = &parCase_[static_cast<std::size_t>(c) * buts_.size()];
        const int versPorte = d[buts_.size() - 1];
        if (porte || pris == Tous()) {
            return versPorte;
        }
        if (!ordres_.empty()) {
            return ParLeMeilleurOrdre(pris, [d](std::size_t j) { return d[j]; });
        }
        int plusProche = Infinie;
        int parLePlusLoin = versPorte;
        for (int j = 0; j < nbCadeaux_; ++j) {
            if (!(pris >> j & 1u)) {
                plusProche = std::min(plusProche, d[j]);
                parLePlusLoin =
                    std::max(parLePlusLoin, d[j] + versLaPorte_[static_cast<std::size_t>(j)]);
            }
        }
        if (plusProche >= Infinie || parLePlusLoin >= Infinie) {
            return Infinie;
        }
        return std::max(plusProche + Arbre(pris), parLePlusLoin);
    }

    // Not a bound but a guess, for searches that only look for some good way: the shortest of
    // the tours that go first to one of the gifts left, then on to the nearest one each time,
    // and last to the door; distances taken the way they are walked.
    int Deviner(int c, std::uint32_t pris, bool porte) {
        const int* d = &parCase_[static_cast<std::size_t>(c) * buts_.size()];
        if (porte || pris == Tous()) {
            return d[buts_.size() - 1];
        }
        if (!ordres_.empty()) {
            return Estimer(c, pris, porte);
        }
        // Positions looked at one after the other mostly have the same gifts.
        if (pris != prisDesTournees_ || tournees_.empty()) {
            prisDesTournees_ = pris;
            tournees_.assign(static_cast<std::size_t>(nbCadeaux_), Infinie);
            for (int j = 0; j < nbCadeaux_; ++j) {
                if (!(pris >> j & 1u)) {
                    tournees_[static_cast<std::size_t>(j)] = Tournee(j, pris | 1u << j);
                }
            }
        }
        int meilleur = Infinie;
        for (int j = 0; j < nbCadeaux_; ++j) {
            if (!(pris >> j & 1u)) {
                meilleur = std::min(meilleur, d[j] + tournees_[static_cast<std::size_t>(j)]);
            }
        }
        return std::min(meilleur, Infinie);
    }

  private:
    // Up to this many gifts, every order of them is weighed once per level: 2^n * n entries of
    // two bytes, 4.5 MB for 17.
    static constexpr int MaxCadeauxOrdonnes = 17;
    static constexpr std::uint16_t OrdreImpossible = 0xFFFF;
    static int Ordre(std::uint16_t o) { return o == OrdreImpossible ? Infinie : o; }

    // The best order of the gifts left, the distances as they are walked, the way to the first
    // of them being `jusqua(j)` for gift j.
    template <typename F>
    int ParLeMeilleurOrdre(std::uint32_t pris, F jusqua) const {
        const std::uint32_t restants = ~pris & Tous();
        const std::uint16_t* apres = &ordres_[restants * static_cast<std::size_t>(nbCadeaux_)];
        int meilleur = Infinie;
        for (int j = 0; j < nbCadeaux_; ++j) {
            if (restants >> j & 1u) {
                meilleur =
                    std::min(meilleur, jusqua(static_cast<std::size_t>(j)) + Ordre(apres[j]));
            }
        }
        return std::min(meilleur, Infinie);
    }

    // For every set of gifts left and every gift j in it, the shortest way that starts at j,
    // takes all the others in the best order and ends at the door: any way through them all is
    // at least that long, each leg being at least the distance between its two goals.
    void Ordonner() {
        const auto nb = static_cast<std::size_t>(nbCadeaux_);
        const std::size_t n = buts_.size();
        ordres_.assign((std::size_t{1} << nb) * nb, OrdreImpossible);
        for (std::uint32_t reste = 1; reste < (1u << nb); ++reste) {
            for (std::uint32_t lesquels = reste; lesquels != 0; lesquels &= lesquels - 1) {
                const auto j = static_cast<std::size_t>(std::countr_zero(lesquels));
                const std::uint32_t autres = reste & ~(1u << j);
                const int* depuis = &vers_[j * n];
                int meilleur = depuis[n - 1];
                if (autres != 0) {
                    // An order that cannot go on is worth OrdreImpossible, more than any way.
                    meilleur = Infinie;
                    const std::uint16_t* suite = &ordres_[autres * nb];
                    for (std::uint32_t k = autres; k != 0; k &= k - 1) {
                        const auto c = static_cast<std::size_t>(std::countr_zero(k));
                        meilleur = std::min(meilleur, depuis[c] + suite[c]);
                    }
                }
                ordres_[reste * nb + j] =
                    static_cast<std::uint16_t>(std::min<int>(meilleur, OrdreImpossible));
            }
        }
    }

    // From gift j, the gifts `pris` taken, to the nearest gift left each time, then the door.
    int Tournee(int j, std::uint32_t pris) {
        const std::uint64_t cle = static_cast<std::uint64_t>(pris) << 5 | static_cast<unsigned>(j);
        if (const auto connue = toursConnus_.find(cle); connue != toursConnus_.end()) {
            return connue->second;
        }
        const std::size_t n = buts_.size();
        int total = 0;
        auto ici = static_cast<std::size_t>(j);
        for (std::uint32_t restants = pris; restants != Tous();) {
            std::size_t proche = n;
            for (std::size_t b = 0; b + 1 < n; ++b) {
                if (!(restants >> b & 1u) &&
                    (proche == n || vers_[ici * n + b] < vers_[ici * n + proche])) {
                    proche = b;
                }
            }
            total = std::min(Infinie, total + vers_[ici * n + proche]);
            restants |= 1u << proche;
            ici = proche;
        }
        total = std::min(Infinie, total + vers_[ici * n + n - 1]);
        toursConnus_.emplace(cle, total);
        return total;
    }

    std::uint32_t Tous() const { return nbCadeaux_ >= 32 ? ~0u : (1u << nbCadeaux_) - 1u; }
    int Premiere(int j) const { return buts_[static_cast<std::size_t>(j)].Cases.front(); }
    int Distance(std::size_t but, int c) const {
        const std::uint16_t d = buts_[but].Distance[static_cast<std::size_t>(c)];
        return d == TDistances::Infinie ? Infinie : d;
    }
    // From goal a to goal b.
    int De(std::size_t a, std::size_t b) const {
        int d = Infinie;
        for (const int c : buts_[a].Cases) {
            d = std::min(d, Distance(b, c));
        }
        return d;
    }

    // What joining the gifts left and the door costs at least, by the gifts taken: the
    // lightest tree over them, or, leaving each gift once for some goal still ahead, the sum of
    // the shortest ways out of each; whichever is more.
    int Arbre(std::uint32_t pris) {
        if (pris == prisDeLArbre_ && arbre_ >= 0) {
            return arbre_;
        }
        prisDeLArbre_ = pris;
        if (const auto connu = arbres_.find(pris); connu != arbres_.end()) {
            return arbre_ = connu->second;
        }
        arbre_ = std::max(ArbreLePlusLeger(pris), Sorties(pris));
        arbres_.emplace(pris, arbre_);
        return arbre_;
    }

    int Sorties(std::uint32_t pris) const {
        const std::size_t n = buts_.size();
        int somme = 0;
        for (std::size_t a = 0; a + 1 < n; ++a) {
            if (pris >> a & 1u) {
                continue;
            }
            int sortie = vers_[a * n + n - 1];
            for (std::size_t b = 0; b + 1 < n; ++b) {
                if (b != a && !(pris >> b & 1u)) {
                    sortie = std::min(sortie, vers_[a * n + b]);
                }
            }
            somme = std::min(Infinie, somme + sortie);
        }
        return somme;
    }

    int ArbreLePlusLeger(std::uint32_t pris) const {
        const std::size_t n = buts_.size();
        std::vector<std::size_t> restants;
        for (std::size_t j = 0; j + 1 < n; ++j) {
            if (!(pris >> j & 1u)) {
                restants.push_back(j);
            }
        }
        restants.push_back(n - 1);
        std::vector<int> proche(restants.size(), Infinie);
        std::vector<bool> dedans(restants.size(), false);
        proche[0] = 0;
        int poids = 0;
        for (std::size_t fait = 0; fait < restants.size(); ++fait) {
            std::size_t m = restants.size();
            for (std::size_t k = 0; k < restants.size(); ++k) {
                if (!dedans[k] && (m == restants.size() || proche[k] < proche[m])) {
                    m = k;
                }
            }
            dedans[m] = true;
            poids = std::min(Infinie, poids + proche[m]);
            for (std::size_t k = 0; k < restants.size(); ++k) {
                proche[k] = std::min(proche[k], entre_[restants[m] * n + restants[k]]);
            }
        }
        return poids;
    }

    std::vector<TBut> buts_;
    int nbCadeaux_;
    std::vector<int> vers_;             // from goal a to goal b, at a * n + b
    std::vector<int> entre_;            // the shorter way of the two
    std::vector<int> parCase_;          // from cell c to goal b, at c * n + b
    std::vector<int> versLaPorte_;      // from each gift to the door
    std::vector<std::uint16_t> ordres_; // by the gifts left and the first of them: see Ordonner
    std::unordered_map<std::uint32_t, int> arbres_;
    std::unordered_map<std::uint64_t, int> toursConnus_; // by the gifts taken and the first
    std::uint32_t prisDesTournees_ = 0;
    std::vector<int> tournees_; // from each gift, those gifts taken
    std::uint32_t prisDeLArbre_ = 0;
    int arbre_ = -1;
};

// A position in a few bytes: the player's cell, the door, the gifts taken, then each fire as
// its cell and its age, in the order of their cells. The cell a fire burns is the level's, so
// its kind is not kept.
struct TCle {
    // 30 bits for the player, the door and the gifts, then 16 bits a fire.
    std::array<std::uint64_t, (MaxFeuxEtat + 2 + 3) / 4> Mots{};
    friend bool operator==(const TCle&, const TCle&) = default;
    friend auto operator<=>(const TCle&, const TCle&) = default;
};

// Where fire k lies in a key.
constexpr std::size_t MotDuFeu(int k) {
    return static_cast<std::size_t>((k + 2) / 4);
}
constexpr unsigned DecalageDuFeu(int k) {
    return 16u * static_cast<unsigned>((k + 2) % 4);
}

std::size_t Hacher(const TCle& cle) {
    std::uint64_t h = 0x632BE59BD9B4E019ull;
    for (const std::uint64_t mot : cle.Mots) {
        h = (h ^ mot) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 32;
    }
    return static_cast<std::size_t>(h);
}

TCle Coder(const TInstant& t) {
    std::array<std::uint16_t, MaxFeuxEtat> feux{};
    for (int k = 0; k < t.NbFeux && k < MaxFeuxEtat; ++k) {
        const TFeu& f = t.Feux[static_cast<std::size_t>(k)];
        feux[static_cast<std::size_t>(k)] =
            static_cast<std::uint16_t>((IndiceCase(f.X, f.Y) + 1) << 7 | f.Age);
    }
    // A few fires at most: sorted in place.
    const int nb = std::min<int>(t.NbFeux, MaxFeuxEtat);
    for (int k = 1; k < nb; ++k) {
        const std::uint16_t f = feux[static_cast<std::size_t>(k)];
        int i = k;
        for (; i > 0 && feux[static_cast<std::size_t>(i - 1)] > f; --i) {
            feux[static_cast<std::size_t>(i)] = feux[static_cast<std::size_t>(i - 1)];
        }
        feux[static_cast<std::size_t>(i)] = f;
    }
    TCle cle;
    cle.Mots[0] = static_cast<std::uint64_t>(t.X + 1) | static_cast<std::uint64_t>(t.Y + 1) << 5 |
                  static_cast<std::uint64_t>(t.Porte) << 9 |
                  static_cast<std::uint64_t>(t.Pris) << 10;
    for (int k = 0; k < MaxFeuxEtat; ++k) {
        cle.Mots[MotDuFeu(k)] |= static_cast<std::uint64_t>(feux[static_cast<std::size_t>(k)])
                                 << DecalageDuFeu(k);
    }
    return cle;
}

TInstant Decoder(const TCle& cle, const TNiveau& niveau) {
    TInstant t;
    const std::uint64_t m = cle.Mots[0];
    t.X = static_cast<std::int8_t>(static_cast<int>(m & 31) - 1);
    t.Y = static_cast<std::int8_t>(static_cast<int>(m >> 5 & 15) - 1);
    t.Porte = (m >> 9 & 1) != 0;
    t.Pris = static_cast<std::uint32_t>(m >> 10 & 0xFFFFF);
    for (int k = 0; k < MaxFeuxEtat; ++k) {
        const auto code = static_cast<std::uint16_t>(cle.Mots[MotDuFeu(k)] >> DecalageDuFeu(k));
        if (code == 0) {
            break;
        }
        const int c = (code >> 7) - 1;
        const auto x = static_cast<std::int8_t>(c / NbLignesStockees + ColonneMin);
        const auto y = static_cast<std::int8_t>(c % NbLignesStockees + LigneMin);
        t.Feux[t.NbFeux++] = {true, x, y, niveau.Plan(x, y), static_cast<std::uint8_t>(code & 127)};
    }
    return t;
}

// Every position met, in blocks that never move, found again by its key.
class TPositions {
  public:
    struct TNoeud {
        TCle Cle;
        std::uint32_t Parent;
        std::uint16_t Tours;
        std::uint16_t Estimation;
        TAction Action;
    };
    static constexpr std::uint32_t Aucun = 0xFFFFFFFF;

    std::size_t Taille() const { return nb_; }
    TNoeud& operator[](std::uint32_t i) { return blocs_[i >> Decalage][i & (TailleBloc - 1)]; }

    // The position of this key, or Aucun.
    std::uint32_t Trouver(const TCle& cle) const {
        if (table_.empty()) {
            return Aucun;
        }
        const std::size_t h = Hacher(cle);
        for (std::size_t i = h & (table_.size() - 1);; i = (i + 1) & (table_.size() - 1)) {
            if (table_[i] == 0) {
                return Aucun;
            }
            // The hash's high bits beside the number spare reading the positions that differ.
            if ((table_[i] >> 32) != Empreinte(h)) {
                continue;
            }
            const auto n = static_cast<std::uint32_t>(table_[i]) - 1;
            if (Noeud(n).Cle == cle) {
                return n;
            }
        }
    }

    std::uint32_t Ajouter(const TNoeud& noeud) {
        if (2 * (nb_ + 1) > table_.size()) {
            Agrandir();
        }
        if ((nb_ >> Decalage) >= blocs_.size()) {
            blocs_.push_back(std::make_unique<TNoeud[]>(TailleBloc));
        }
        const auto n = static_cast<std::uint32_t>(nb_++);
        (*this)[n] = noeud;
        Placer(n);
        return n;
    }

  private:
    static constexpr unsigned Decalage = 15;
    static constexpr std::size_t TailleBloc = std::size_t{1} << Decalage;

    const TNoeud& Noeud(std::uint32_t i) const {
        return blocs_[i >> Decalage][i & (TailleBloc - 1)];
    }

    static std::uint64_t Empreinte(std::size_t h) { return static_cast<std::uint64_t>(h) >> 32; }

    void Placer(std::uint32_t n) {
        const std::size_t h = Hacher(Noeud(n).Cle);
        std::size_t i = h & (table_.size() - 1);
        while (table_[i] != 0) {
            i = (i + 1) & (table_.size() - 1);
        }
        table_[i] = Empreinte(h) << 32 | (n + 1);
    }
    void Agrandir() {
        table_.assign(std::max<std::size_t>(1024, table_.size() * 2), 0);
        for (std::uint32_t n = 0; n < nb_; ++n) {
            Placer(n);
        }
    }

    std::vector<std::unique_ptr<TNoeud[]>> blocs_;
    std::vector<std::uint64_t> table_; // the hash's high half, then the number plus one
    std::size_t nb_ = 0;
};

// Stops the search when asked and tells how far it has gone, looking at the clock and at the
// flag only every few hundred positions.
class TVeille {
  public:
    TVeille(const TSuiviRecherche& suivi, std::size_t maximum) : suivi_(suivi), maximum_(maximum) {}

    // False once the search must stop.
    bool Continuer(std::size_t explores) {
        if (annulee_) {
            return false;
        }
        if (compte_++ % Intervalle != 0) {
            return true;
        }
        if (suivi_.Annuler != nullptr && suivi_.Annuler->load(std::memory_order_relaxed)) {
            annulee_ = true;
            return false;
        }
        const auto maintenant = std::chrono::steady_clock::now();
        if (suivi_.Progres && maintenant - dernier_ >= std::chrono::milliseconds(50)) {
            dernier_ = maintenant;
            suivi_.Progres(explores, maximum_);
        }
        return true;
    }
    bool Annulee() const { return annulee_; }

  private:
    static constexpr unsigned Intervalle = 128;
    const TSuiviRecherche& suivi_;
    std::size_t maximum_;
    unsigned compte_ = 0;
    bool annulee_ = false;
    std::chrono::steady_clock::time_point dernier_ = std::chrono::steady_clock::now();
};

constexpr std::array<TAction, 5> Pas = {{{DirAucune, false},
                                         {DirGauche, false},
                                         {DirHaut, false},
                                         {DirDroite, false},
                                         {DirBas, false}}};
constexpr TAction Creuser{DirAucune, true};

// What one best-first search ends with.
struct TFin {
    std::optional<std::vector<TAction>> Actions;
    bool Coupee = false; // stopped by the limit on positions
};

// The estimate of a position. With fires, every hole may be there for nothing, but the way to
// the first goal still counts the digging of each cell dropped into, less that of the fires
// already lit (each may spare one digging, its hole being open), and lets the player come back
// into a hole any way he can: within one shortest way, no hole is dug twice.
struct TEstimateur {
    TEstimation& Libre;
    TEstimation* Brulures = nullptr; // for the guess
    TEstimation* Bornes = nullptr;   // for the way to the first goal

    int Estimer(const TInstant& t) const {
        const int c = IndiceCase(t.X, t.Y);
        if (Bornes == nullptr) {
            return Libre.Estimer(c, t.Pris, t.Porte);
        }
        return Libre.EstimerEnCreusant(*Bornes, c, t.Pris, t.Porte, AttenteTrou * t.NbFeux);
    }

    // A guess at the ticks left, for ranking positions, not for bounding ways: the tours that
    // dig every cell they drop into. Where those cannot go on, far behind every way that can.
    int Deviner(const TInstant& t) const {
        const int c = IndiceCase(t.X, t.Y);
        const int b = Brulures->Deviner(c, t.Pris, t.Porte);
        if (b >= TEstimation::Infinie) {
            return std::min(TEstimation::Infinie, Libre.Deviner(c, t.Pris, t.Porte) + Ecart);
        }
        // The ticks of digging already spent under the player are ticks gone from the way.
        for (int k = 0; k < t.NbFeux; ++k) {
            const TFeu& feu = t.Feux[static_cast<std::size_t>(k)];
            if (feu.X == t.X && feu.Y == t.Y + 1 && feu.Age < AgeOuverture) {
                return std::max(0, b - feu.Age - 1);
            }
        }
        return b;
    }

  private:
    static constexpr int Ecart = 1000;
};

// The player's choices: none while he falls, since the keys are not read then, nor once he has
// lit a fire, since he digs to drop through: he waits for the hole; standing, a key, or a fire
// to dig where `creusables` says digging may pay; waiting only while a hole may close.
struct TChoix {
    std::array<TAction, 6> Actions{};
    std::size_t Nombre = 0;
    const TAction* begin() const { return Actions.data(); }
    const TAction* end() const { return Actions.data() + Nombre; }
};

TChoix Choisir(TMonde& monde, const TInstant& t, const TMarques& creusables, int feuxPermis) {
    TChoix choix;
    bool creuse = false;
    for (int k = 0; k < t.NbFeux; ++k) {
        creuse = creuse || t.Feux[static_cast<std::size_t>(k)].Age < AgeOuverture;
    }
    if (creuse || monde.Tombe(t)) {
        choix.Actions[choix.Nombre++] = Pas[0];
        return choix;
    }
    for (std::size_t k = t.NbFeux == 0 ? 1 : 0; k < Pas.size(); ++k) {
        choix.Actions[choix.Nombre++] = Pas[k];
    }
    if (FeuxRestants(t) < feuxPermis && creusables(t.X, t.Y) && monde.PeutCreuser(t)) {
        choix.Actions[choix.Nombre++] = Creuser;
    }
    return choix;
}

class TChercheur {
  public:
    TChercheur(const TNiveau& niveau, const TMarques& creusables, int feuxPermis,
               const TEstimateur& estimateur, TVeille& veille)
        : niveau_(niveau), creusables_(creusables), feuxPermis_(feuxPermis), monde_(niveau),
          estimateur_(estimateur), veille_(veille) {}

    // Best first on ticks plus the estimate: the first way found is the shortest. Only ways
    // shorter than `borne` are looked for. `deja` positions were kept before; the search stops
    // at `limite` in all.
    TFin Lancer(int borne, std::size_t deja, std::size_t limite) {
        const TInstant depart = monde_.Depart();
        const int h = estimateur_.Estimer(depart);
        if (h >= borne) {
            return {};
        }
        Ouvrir(positions_.Ajouter(
                   {Coder(depart), TPositions::Aucun, 0, static_cast<std::uint16_t>(h), {}}),
               0, h);
        int meilleur = borne;
        std::optional<std::vector<TAction>> trouve;
        while (true) {
            const std::uint32_t n = Prochaine();
            // Every way left is at least as long as the one in hand.
            if (n == TPositions::Aucun || plusBas_ >= static_cast<std::size_t>(meilleur)) {
                return {std::move(trouve), false};
            }
            if (!veille_.Continuer(deja + positions_.Taille())) {
                return {};
            }
            const TPositions::TNoeud noeud = positions_[n];
            const TInstant ici = Decoder(noeud.Cle, niveau_);
            for (const TAction action : Choisir(monde_, ici, creusables_, feuxPermis_)) {
                const TInstant suivant = monde_.Tick(ici, action);
                if (suivant.NbFeux > feuxPermis_) {
                    continue;
                }
                const int tours = noeud.Tours + 1;
                if (suivant.Reussi) {
                    if (tours < meilleur) {
                        meilleur = tours;
                        trouve = Remonter(n, action);
                    }
                    continue;
                }
                const TCle cle = Coder(suivant);
                const std::uint32_t connue = positions_.Trouver(cle);
                if (connue != TPositions::Aucun) {
                    TPositions::TNoeud& autre = positions_[connue];
                    if (autre.Tours > tours) {
                        autre.Tours = static_cast<std::uint16_t>(tours);
                        autre.Parent = n;
                        autre.Action = action;
                        Ouvrir(connue, tours, autre.Estimation);
                    }
                    continue;
                }
                const int hs = estimateur_.Estimer(suivant);
                if (tours + hs >= meilleur) {
                    continue;
                }
                if (deja + positions_.Taille() >= limite) {
                    return {std::move(trouve), true};
                }
                Ouvrir(positions_.Ajouter({cle, n, static_cast<std::uint16_t>(tours),
                                           static_cast<std::uint16_t>(hs), action}),
                       tours, hs);
            }
        }
    }

    std::size_t Gardees() const { return positions_.Taille(); }

  private:
    // The open positions by their score, the newest first among equals: with the deepest
    // first, the search runs on along a way instead of widening every way at once.
    void Ouvrir(std::uint32_t n, int tours, int estimation) {
        const auto f = static_cast<std::size_t>(tours + estimation);
        if (f >= ouvertes_.size()) {
            ouvertes_.resize(f + 1);
        }
        ouvertes_[f].push_back(n);
        plusBas_ = std::min(plusBas_, f);
    }

    std::uint32_t Prochaine() {
        for (; plusBas_ < ouvertes_.size(); ++plusBas_) {
            auto& seau = ouvertes_[plusBas_];
            while (!seau.empty()) {
                const std::uint32_t n = seau.back();
                seau.pop_back();
                const TPositions::TNoeud& noeud = positions_[n];
                // Met again by a shorter way: that entry is the one to follow.
                if (static_cast<std::size_t>(noeud.Tours + noeud.Estimation) == plusBas_) {
                    return n;
                }
            }
        }
        return TPositions::Aucun;
    }

    std::vector<TAction> Remonter(std::uint32_t n, TAction derniere) {
        std::vector<TAction> actions{derniere};
        for (; positions_[n].Parent != TPositions::Aucun; n = positions_[n].Parent) {
            actions.push_back(positions_[n].Action);
        }
        std::reverse(actions.begin(), actions.end());
        return actions;
    }

    const TNiveau& niveau_;
    const TMarques& creusables_;
    int feuxPermis_;
    TMonde monde_;
    TEstimateur estimateur_;
    TVeille& veille_;
    TPositions positions_;
    std::vector<std::vector<std::uint32_t>> ouvertes_;
    std::size_t plusBas_ = 0;
};

// Keys met, by their hash alone: two positions whose hashes agree count as one, which can only
// lose a way, never make one up, and every way is replayed anyway.
class TEmpreintes {
  public:
    // False when it was there already.
    bool Inserer(std::uint64_t h) {
        h |= 1; // 0 marks a free slot
        if (2 * (nb_ + 1) > table_.size()) {
            std::vector<std::uint64_t> ancienne(std::max<std::size_t>(4096, table_.size() * 2), 0);
            ancienne.swap(table_);
            for (const std::uint64_t e : ancienne) {
                if (e != 0) {
                    Placer(e);
                }
            }
        }
        if (!Placer(h)) {
            return false;
        }
        ++nb_;
        return true;
    }
    std::size_t Taille() const { return nb_; }

  private:
    bool Placer(std::uint64_t h) {
        for (std::size_t i = h & (table_.size() - 1);; i = (i + 1) & (table_.size() - 1)) {
            if (table_[i] == h) {
                return false;
            }
            if (table_[i] == 0) {
                table_[i] = h;
                return true;
            }
        }
    }
    std::vector<std::uint64_t> table_;
    std::size_t nb_ = 0;
};

// Tick after tick, keeping at each one only the `largeur` positions the estimate puts nearest
// the end, and only a few of them on the same cell with the same gifts: some way at once however
// many gifts and holes, where best first widens every way of a pocket before leaving it. Not the
// shortest way, but a bound for the search that proves.
class TFaisceau {
  public:
    TFaisceau(const TNiveau& niveau, const TMarques& creusables, int feuxPermis,
              const TEstimateur& estimateur, TVeille& veille)
        : creusables_(creusables), feuxPermis_(feuxPermis), monde_(niveau), estimateur_(estimateur),
          veille_(veille) {}

    // Ways shorter than `borne` only; stops once `limite` positions, the `deja` before
    // included, have been looked at.
    TFin Lancer(std::size_t largeur, int borne, std::size_t deja, std::size_t limite) {
        const TInstant depart = monde_.Depart();
        std::vector<TEntree> rang{{depart, TPositions::Aucun, estimateur_.Deviner(depart)}};
        std::vector<TEntree> suivants;
        vues_.Inserer(Hacher(Coder(depart)));
        for (int tours = 1; tours < borne && !rang.empty(); ++tours) {
            suivants.clear();
            for (const TEntree& entree : rang) {
                if (!veille_.Continuer(deja + vues_.Taille())) {
                    return {};
                }
                for (const TAction action :
                     Choisir(monde_, entree.Instant, creusables_, feuxPermis_)) {
                    const TInstant suivant = monde_.Tick(entree.Instant, action);
                    if (suivant.NbFeux > feuxPermis_) {
                        continue;
                    }
                    if (suivant.Reussi) {
                        std::vector<TAction> actions{action};
                        for (std::uint32_t n = entree.Trace; n != TPositions::Aucun;
                             n = traces_[n].Parent) {
                            actions.push_back(traces_[n].Action);
                        }
                        std::reverse(actions.begin(), actions.end());
                        return {std::move(actions), false};
                    }
                    if (tours + estimateur_.Estimer(suivant) >= borne ||
                        !vues_.Inserer(Hacher(Coder(suivant)))) {
                        continue;
                    }
                    if (deja + vues_.Taille() >= limite) {
                        return {std::nullopt, true};
                    }
                    traces_.push_back({entree.Trace, action});
                    suivants.push_back({suivant, static_cast<std::uint32_t>(traces_.size() - 1),
                                        estimateur_.Deviner(suivant)});
                }
            }
            Garder(suivants, largeur);
            rang.swap(suivants);
        }
        return {};
    }

    std::size_t Vues() const { return vues_.Taille(); }

  private:
    struct TEntree {
        TInstant Instant;
        std::uint32_t Trace;
        int Estimation;
    };
    struct TTrace {
        std::uint32_t Parent;
        TAction Action;
    };
    static constexpr int ParCase = 3;

    // The nearest the end first, those with fewer fires among equals; at most ParCase a cell
    // and gifts, so that the ranks do not fill with one spot and the ages of its holes.
    void Garder(std::vector<TEntree>& entrees, std::size_t largeur) {
        std::stable_sort(entrees.begin(), entrees.end(), [](const TEntree& a, const TEntree& b) {
            return a.Estimation != b.Estimation ? a.Estimation < b.Estimation
                                                : a.Instant.NbFeux < b.Instant.NbFeux;
        });
        parCase_.clear();
        std::size_t gardees = 0;
        for (std::size_t i = 0; i < entrees.size() && gardees < largeur; ++i) {
            const TInstant& t = entrees[i].Instant;
            const std::uint64_t lieu = static_cast<std::uint64_t>(IndiceCase(t.X, t.Y)) << 33 |
                                       static_cast<std::uint64_t>(t.Porte) << 32 | t.Pris;
            if (++parCase_[lieu] <= ParCase) {
                entrees[gardees++] = entrees[i];
            }
        }
        entrees.resize(gardees);
    }

    const TMarques& creusables_;
    int feuxPermis_;
    TMonde monde_;
    TEstimateur estimateur_;
    TVeille& veille_;
    TEmpreintes vues_;
    std::vector<TTrace> traces_;
    std::unordered_map<std::uint64_t, int> parCase_;
};

// The rules index their tables with what the level holds: only a level the game accepts is run.
bool Jouable(const TNiveau& niveau) {
    return !zelvik::VerifierNiveau(niveau, 1);
}

// The cells the player may ever burn: under every cell he may reach. Should he be able to stray
// into the ring, where that reach stops looking, any cell that burns may.
TMarques TrousPossibles(const TNiveau& niveau) {
    const std::array<TPosition, 1> depart{niveau.DepartJoueur};
    const TAtteinte atteinte = Atteindre(niveau, depart, TFeuxPossibles::DuJoueur);
    TMarques trous{};
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y + 1 < NbLignesVisibles; ++y) {
            const bool brule = CasesBrulables[niveau.Plan(x, y + 1)];
            const bool sous = atteinte.Atteintes(x, y) || !atteinte.EntreesAnneau.empty() ||
                              !EstVisible(niveau.DepartJoueur.X, niveau.DepartJoueur.Y);
            trous.Ecrire(x, y + 1, brule && sous);
        }
    }
    return trous;
}

// The goals and how far they are, or why one of them can never be reached.
struct TPreparation {
    // The gifts in order, then the door, with how far they are walking without fire, and with
    // holes where the player may dig, counted in each way of TDistances::TCompte.
    std::vector<TBut> SansFeu, Libres, Brulures, Bornes;
    TMarques Creusables{}; // where the player may dig, standing over the cell to burn
    std::string Raison;
};

std::vector<TBut> Eloignements(const std::vector<TBut>& buts, const TDistances& distances,
                               TDistances::TCompte compte = TDistances::TCompte::Libre) {
    std::vector<TBut> resultat = buts;
    for (TBut& but : resultat) {
        but.Distance = distances.Vers(but.Cases, compte);
    }
    return resultat;
}

// The cells to dig from: those where burning the floor and dropping through could come to some
// goal sooner than any walk without fire. Digging anywhere else only opens holes to fall in.
TMarques Creusables(const TNiveau& niveau, const std::vector<TBut>& libres,
                    const std::vector<TBut>& sansFeu) {
    TMarques creusables{};
    for (std::size_t b = 0; b < libres.size(); ++b) {
        for (int x = 0; x < NbColonnesVisibles; ++x) {
            for (int y = 0; y + 1 < NbLignesVisibles; ++y) {
                const int dessous =
                    libres[b].Distance[static_cast<std::size_t>(IndiceCase(x, y + 1))];
                const int ici = sansFeu[b].Distance[static_cast<std::size_t>(IndiceCase(x, y))];
                if (CasesBloquantes[niveau.Plan(x, y + 1)] && dessous != TDistances::Infinie &&
                    dessous + TicsPourCreuser < ici) {
                    creusables.Ecrire(x, y, true);
                }
            }
        }
    }
    return creusables;
}

TPreparation Preparer(const TNiveau& niveau) {
    TPreparation p;
    if (niveau.NbCadeaux == 0) {
        p.Raison = "aucun cadeau : la porte ne s'ouvre jamais";
        return p;
    }
    std::vector<TBut> buts;
    for (int j = 1; j <= niveau.NbCadeaux; ++j) {
        TBut but;
        but.Cases = {IndiceCase(niveau.Cadeaux[j].X, niveau.Cadeaux[j].Y)};
        buts.push_back(std::move(but));
    }
    TBut porte;
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            if (niveau.Plan(x, y) == tcPorteFer) {
                porte.Cases.push_back(IndiceCase(x, y));
            }
        }
    }
    if (porte.Cases.empty()) {
        p.Raison = "pas de porte";
        return p;
    }
    buts.push_back(std::move(porte));
    const std::vector<TBut> partout =
        Eloignements(buts, TDistances(niveau, TrousPossibles(niveau)));
    const auto depart =
        static_cast<std::size_t>(IndiceCase(niveau.DepartJoueur.X, niveau.DepartJoueur.Y));
    const TBut& versPorte = partout.back();
    for (std::size_t j = 0; j + 1 < partout.size(); ++j) {
        const auto c = static_cast<std::size_t>(partout[j].Cases.front());
        if (partout[j].Distance[depart] == TDistances::Infinie ||
            versPorte.Distance[c] == TDistances::Infinie) {
            p.Raison = "le cadeau " + std::to_string(j + 1) +
                       " est hors d'atteinte, même en brûlant le sol";
            return p;
        }
    }
    if (versPorte.Distance[depart] == TDistances::Infinie) {
        p.Raison = "la porte est hors d'atteinte, même en brûlant le sol";
        return p;
    }
    p.SansFeu = Eloignements(buts, TDistances(niveau, TMarques{}));
    p.Creusables = Creusables(niveau, partout, p.SansFeu);
    TMarques trous{};
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y + 1 < NbLignesVisibles; ++y) {
            trous.Ecrire(x, y + 1, p.Creusables(x, y));
        }
    }
    const TDistances parLesTrous(niveau, trous);
    p.Libres = Eloignements(buts, parLesTrous);
    p.Brulures = Eloignements(buts, parLesTrous, TDistances::TCompte::Creusant);
    p.Bornes = Eloignements(buts, parLesTrous, TDistances::TCompte::Borne);
    return p;
}

// Plays `actions` from the level's start on the live game state, one tick of the game each,
// as long as the level is not completed, calling `apres` after each: true when the last one
// completes it. The level must be one the game accepts.
template <typename F>
bool Jouer(const TNiveau& niveau, const std::vector<TAction>& actions, F apres) {
    TEtatEmprunte emprunt;
    TMonde(niveau).Depart();
    for (const TAction action : actions) {
        if (Etat.NiveauReussi) {
            return false;
        }
        Etat.Touche = action.Touche;
        Etat.DemandeFeu = action.Feu;
        MettreAJourJeu();
        apres();
    }
    return Etat.NiveauReussi;
}

// The keys as a solution, with the fires they light, when the game's own tick, playing them
// from the level's start, completes the level with the last of them.
std::optional<TSolution> Rejouee(const TNiveau& niveau, std::vector<TAction> actions) {
    TSolution solution{std::move(actions), 0};
    // A fire lit in a tick is the one slot of age 0 after it.
    const bool complet = Jouer(niveau, solution.Actions, [&] {
        for (int k = 1; k <= NbFeuxMax; ++k) {
            solution.Feux += Etat.Feux[k].Actif && Etat.Feux[k].Age == 0;
        }
    });
    return complet ? std::optional<TSolution>(std::move(solution)) : std::nullopt;
}

} // namespace

bool Rejouer(const TNiveau& niveau, const std::vector<TAction>& actions) {
    return Jouable(niveau) && Jouer(niveau, actions, [] {});
}

std::vector<std::string> CarteAtteignable(const TNiveau& niveau) {
    if (!Jouable(niveau)) {
        return PlanEnTexte(niveau.Plan);
    }
    TEtatEmprunte emprunt;
    TMonde monde(niveau);
    std::vector<TInstant> aVoir{monde.Depart()};
    std::set<std::pair<int, int>> vus;
    while (!aVoir.empty()) {
        TInstant t = aVoir.back();
        aVoir.pop_back();
        t.Pris = 0;
        t.Porte = false;
        t.Reussi = false;
        if (!vus.insert({t.X, t.Y}).second) {
            continue;
        }
        for (std::uint8_t touche = DirAucune; touche <= DirBas; ++touche) {
            aVoir.push_back(monde.Tick(t, {touche, false}));
        }
    }
    std::vector<std::string> carte = PlanEnTexte(niveau.Plan);
    for (const auto& [x, y] : vus) {
        if (EstStockee(x, y)) {
            carte[static_cast<std::size_t>(y - LigneMin)]
                 [static_cast<std::size_t>(x - ColonneMin)] = '*';
        }
    }
    return carte;
}

TRecherche Rechercher(const TNiveau& niveau, const TLimitesRecherche& limites,
                      const TSuiviRecherche& suivi) {
    TRecherche recherche;
    if (!Jouable(niveau)) {
        return recherche;
    }
    std::optional<TSolution> solution;
    {
        TEtatEmprunte emprunt;
        TPreparation preparation = Preparer(niveau);
        if (!preparation.Raison.empty()) {
            recherche.Issue = TIssueRecherche::Impossible;
            recherche.Raison = std::move(preparation.Raison);
            recherche.Complete = true;
            return recherche;
        }
        TEstimation sansFeu(niveau, preparation.SansFeu);
        TEstimation libre(niveau, preparation.Libres);
        TEstimation brulures(niveau, preparation.Brulures);
        TEstimation bornes(niveau, preparation.Bornes, false);
        TVeille veille(suivi, limites.EtatsEnTout);
        const int feux = std::clamp(limites.FeuxSimultanes, 0, MaxFeuxEtat);
        // First the shortest walk without fire, which is quick. Then ranks of the most promising
        // positions, narrow then wide, find some way with fires at once; last the shortest way
        // with fires, shorter than the way in hand, proves it or finds a better one.
        enum class TGenre {
            LePlusCourt,
            Rangs
        };
        struct TPhase {
            TGenre Genre;
            int Feux;
            std::size_t Largeur; // of the ranks
            std::size_t Limite;  // positions in all at its end
        };
        const std::size_t n = limites.EtatsEnTout;
        const std::array<TPhase, 4> phases = {{{TGenre::LePlusCourt, 0, 0, n / 8},
                                               {TGenre::Rangs, feux, 100, n / 4},
                                               {TGenre::Rangs, feux, 1'000, n * 3 / 4},
                                               {TGenre::LePlusCourt, feux, 0, n}}};
        bool complete = false;
        for (const TPhase& phase : phases) {
            if (phase.Feux != 0 && feux == 0) {
                continue;
            }
            const int borne = solution ? static_cast<int>(solution->Actions.size()) : 0xFFFF;
            TFin fin;
            if (phase.Genre == TGenre::LePlusCourt) {
                TChercheur chercheur(niveau, preparation.Creusables, phase.Feux,
                                     phase.Feux == 0 ? TEstimateur{sansFeu}
                                                     : TEstimateur{libre, &brulures, &bornes},
                                     veille);
                fin = chercheur.Lancer(borne, recherche.Explores, phase.Limite);
                recherche.Explores += chercheur.Gardees();
                // Only the shortest search with every fire allowed, gone to its end, proves the
                // way, or that there is none.
                complete = phase.Feux == feux && !fin.Coupee;
            } else {
                TFaisceau faisceau(niveau, preparation.Creusables, phase.Feux,
                                   TEstimateur{libre, &brulures, &bornes}, veille);
                fin = faisceau.Lancer(phase.Largeur, borne, recherche.Explores, phase.Limite);
                recherche.Explores += faisceau.Vues();
            }
            if (veille.Annulee()) {
                recherche.Issue = TIssueRecherche::Annulee;
                return recherche;
            }
            // A way is kept only once the game's own tick has played it through; one that is not
            // proves nothing either.
            if (fin.Actions) {
                if (auto rejouee = Rejouee(niveau, std::move(*fin.Actions))) {
                    solution = std::move(rejouee);
                } else {
                    complete = false;
                }
            }
        }
        recherche.Complete = complete;
    }
    if (solution) {
        recherche.Issue = TIssueRecherche::Trouvee;
        recherche.Solution = std::move(solution);
    }
    return recherche;
}

std::optional<TSolution> Resoudre(const TNiveau& niveau, const TLimitesRecherche& limites) {
    return Rechercher(niveau, limites).Solution;
}

std::vector<TPosition> TracerSolution(const TNiveau& niveau, const std::vector<TAction>& actions) {
    std::vector<TPosition> trace;
    if (!Jouable(niveau)) {
        return trace;
    }
    trace.push_back(TMonde(niveau).DepartDuJoueur());
    Jouer(niveau, actions, [&] { trace.push_back({Etat.JoueurX, Etat.JoueurY}); });
    return trace;
}

} // namespace zelvik::niveaux
