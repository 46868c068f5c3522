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

// The level played alone on the calling thread's game state. The grid is the level's between
// two ticks: each tick lays the instant's fires on it, and takes them off again.
class TMonde {
  public:
    explicit TMonde(const TNiveau& niveau) : niveau_(niveau) {}

    // The level started as the game starts it, its first tick run, no enemy.
    TInstant Depart() {
        DemarrerNiveauSeul(niveau_);
        slotsEcrits_ = 0;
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
        Effacer(instant);
        return suivant;
    }

    // Alone, a fire is worth lighting only to dig: standing, through a cell that blocks below.
    // Ladders, ropes, bars and stairs burn too, but that only takes a way away.
    bool PeutCreuser(const TInstant& t) {
        if (t.NbFeux >= MaxFeuxEtat || t.Y + 1 >= NbLignesVisibles || !EstVisible(t.X, t.Y)) {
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
        int restants = 0;
        for (int j = 1; j <= MaxCadeaux; ++j) {
            const bool pris = j > niveau_.NbCadeaux || (t.Pris >> (j - 1) & 1u);
            Etat.CadeauPris[j] = pris;
            restants += !pris;
        }
        Etat.CadeauxRestants = static_cast<std::uint8_t>(restants);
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

    // From every cell to the nearest of `buts`. With `brulures`, a drop into a cell that blocks
    // counts the ticks of digging it too: the fire's tick and the wait for the hole; and a hole
    // is only ever entered by that drop.
    TTable Vers(std::span<const int> buts, bool brulures) const {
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
                    if (brulures && pas.Brulure == PasDeRetour) {
                        continue;
                    }
                    const std::size_t nd =
                        dist + 1 + (brulures && pas.Brulure == PasCreuse ? AttenteTrou : 0u);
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

    // Without `sorties`, only the tree: the quick searches head for the goals better so.
    TEstimation(const TNiveau& niveau, std::vector<TBut> buts, bool sorties)
        : buts_(std::move(buts)), nbCadeaux_(niveau.NbCadeaux), sorties_(sorties) {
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
    }

    // The estimate from cell `c` with the gifts `pris` taken; Infinie where some goal left can
    // no longer be reached.
    int Estimer(int c, std::uint32_t pris, bool porte) {
        const std::size_t porteBut = buts_.size() - 1;
        const int versPorte = Distance(porteBut, c);
        if (porte || pris == Tous()) {
            return versPorte;
        }
        int plusProche = Infinie;
        int parLePlusLoin = versPorte;
        for (int j = 0; j < nbCadeaux_; ++j) {
            if (pris >> j & 1u) {
                continue;
            }
            const int d = Distance(static_cast<std::size_t>(j), c);
            plusProche = std::min(plusProche, d);
            parLePlusLoin = std::max(parLePlusLoin, d + Distance(porteBut, Premiere(j)));
        }
        if (plusProche >= Infinie || parLePlusLoin >= Infinie) {
            return Infinie;
        }
        return std::max(plusProche + Arbre(pris), parLePlusLoin);
    }

  private:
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
        if (const auto connu = arbres_.find(pris); connu != arbres_.end()) {
            return connu->second;
        }
        const int poids =
            sorties_ ? std::max(ArbreLePlusLeger(pris), Sorties(pris)) : ArbreLePlusLeger(pris);
        arbres_.emplace(pris, poids);
        return poids;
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
    bool sorties_;
    std::vector<int> vers_;  // from goal a to goal b, at a * n + b
    std::vector<int> entre_; // the shorter way of the two
    std::unordered_map<std::uint32_t, int> arbres_;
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
    std::sort(feux.begin(), feux.begin() + std::min<int>(t.NbFeux, MaxFeuxEtat));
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
        std::uint8_t Fois; // ticks the action was held to come here
    };
    static constexpr std::uint32_t Aucun = 0xFFFFFFFF;

    // Rough: two positions whose holes differ only a little in age count as one.
    explicit TPositions(bool grossier) : grossier_(grossier) {}

    std::size_t Taille() const { return nb_; }
    TNoeud& operator[](std::uint32_t i) { return blocs_[i >> Decalage][i & (TailleBloc - 1)]; }

    // The position of this key, or Aucun.
    std::uint32_t Trouver(const TCle& cle) const {
        if (table_.empty()) {
            return Aucun;
        }
        const TCle vue = Vue(cle);
        const std::size_t h = Hacher(vue);
        for (std::size_t i = h & (table_.size() - 1);; i = (i + 1) & (table_.size() - 1)) {
            if (table_[i] == 0) {
                return Aucun;
            }
            // The hash's high bits beside the number spare reading the positions that differ.
            if ((table_[i] >> 32) != Empreinte(h)) {
                continue;
            }
            const auto n = static_cast<std::uint32_t>(table_[i]) - 1;
            if (Vue(Noeud(n).Cle) == vue) {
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
        const std::size_t h = Hacher(Vue(Noeud(n).Cle));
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

    // The key as positions are told apart: an open hole's age by quarters of its life when rough.
    TCle Vue(const TCle& cle) const {
        if (!grossier_) {
            return cle;
        }
        TCle vue = cle;
        for (int k = 0; k < MaxFeuxEtat; ++k) {
            const std::size_t mot = MotDuFeu(k);
            const unsigned decalage = DecalageDuFeu(k);
            const auto code = static_cast<std::uint16_t>(cle.Mots[mot] >> decalage);
            const unsigned age = code & 127u;
            if (code == 0 || age < AgeOuverture) {
                continue;
            }
            const auto grosse = static_cast<std::uint64_t>(
                (code & ~127u) | (AgeOuverture + (age - AgeOuverture) / 25));
            vue.Mots[mot] =
                (vue.Mots[mot] & ~(std::uint64_t{0xFFFF} << decalage)) | grosse << decalage;
        }
        return vue;
    }

    bool grossier_;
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

// The estimate of a position. With fires, the larger of the estimate that lets every hole be
// there for nothing and the one that counts the digging of each cell dropped into, less that of
// the fires already lit: each may spare one digging, its hole being there already.
struct TEstimateur {
    TEstimation& Principale;
    TEstimation* Brulures = nullptr;

    int Estimer(const TInstant& t) const {
        const int c = IndiceCase(t.X, t.Y);
        const int h = Principale.Estimer(c, t.Pris, t.Porte);
        if (h >= TEstimation::Infinie || Brulures == nullptr) {
            return h;
        }
        return std::max(h, Brulures->Estimer(c, t.Pris, t.Porte) - AttenteTrou * t.NbFeux);
    }
};

class TChercheur {
  public:
    // Heavier than 1, the positions are told apart roughly and the player who waits waits for
    // a hole to close: fewer positions, some ways lost.
    TChercheur(const TNiveau& niveau, const TMarques& creusables, int feuxPermis,
               const TEstimateur& estimateur, TVeille& veille, int poids)
        : niveau_(niveau), creusables_(creusables), feuxPermis_(feuxPermis), poids_(poids),
          monde_(niveau), estimateur_(estimateur), veille_(veille), positions_(poids > 1) {}

    // Best first on ticks plus `poids` times the estimate: with 1 the first way found is the
    // shortest; heavier, the search goes straight at the goals and takes the first way it meets.
    // Only ways shorter than `borne` are looked for. `deja` positions were kept before; the
    // search stops at `limite` in all.
    TFin Lancer(int borne, std::size_t deja, std::size_t limite) {
        const int poids = poids_;
        const TInstant depart = monde_.Depart();
        const int h = estimateur_.Estimer(depart);
        if (h >= borne) {
            return {};
        }
        Ouvrir(positions_.Ajouter(
                   {Coder(depart), TPositions::Aucun, 0, static_cast<std::uint16_t>(h), {}, 0}),
               0, h, poids);
        int meilleur = borne;
        std::optional<std::vector<TAction>> trouve;
        while (true) {
            const std::uint32_t n = Prochaine(poids);
            // Every way left is at least as long as the one in hand.
            if (n == TPositions::Aucun ||
                (poids == 1 && plusBas_ >= static_cast<std::size_t>(meilleur))) {
                return {std::move(trouve), false};
            }
            if (!veille_.Continuer(deja + positions_.Taille())) {
                return {};
            }
            const TPositions::TNoeud noeud = positions_[n];
            const TInstant ici = Decoder(noeud.Cle, niveau_);
            for (const TAction action : Actions(ici)) {
                int fois = 1;
                const TInstant suivant = Avancer(ici, action, fois);
                if (suivant.NbFeux > feuxPermis_) {
                    continue;
                }
                const int tours = noeud.Tours + fois;
                if (suivant.Reussi) {
                    if (tours < meilleur) {
                        meilleur = tours;
                        trouve = Remonter(n, action, fois);
                        if (poids > 1) {
                            return {std::move(trouve), false};
                        }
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
                        autre.Fois = static_cast<std::uint8_t>(fois);
                        Ouvrir(connue, tours, autre.Estimation, poids);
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
                                           static_cast<std::uint16_t>(hs), action,
                                           static_cast<std::uint8_t>(fois)}),
                       tours, hs, poids);
            }
        }
    }

    std::size_t Gardees() const { return positions_.Taille(); }

  private:
    // The player's choices: none while he falls, since the keys are not read then, nor once
    // he has lit a fire, since he digs to drop through: he waits for the hole; standing, a key,
    // or a fire to dig; waiting only while a hole may close.
    std::vector<TAction> Actions(const TInstant& t) {
        bool creuse = false;
        for (int k = 0; k < t.NbFeux; ++k) {
            creuse = creuse || t.Feux[static_cast<std::size_t>(k)].Age < AgeOuverture;
        }
        if (creuse || monde_.Tombe(t)) {
            return {Pas[0]};
        }
        std::vector<TAction> actions(Pas.begin() + (t.NbFeux == 0 ? 1 : 0), Pas.end());
        if (t.NbFeux < feuxPermis_ && creusables_(t.X, t.Y) && monde_.PeutCreuser(t)) {
            actions.push_back(Creuser);
        }
        return actions;
    }

    // The open positions by their score, the newest first among equals: with the deepest
    // first, the search runs on along a way instead of widening every way at once.
    void Ouvrir(std::uint32_t n, int tours, int estimation, int poids) {
        const auto f = static_cast<std::size_t>(tours + poids * estimation);
        if (f >= ouvertes_.size()) {
            ouvertes_.resize(f + 1);
        }
        ouvertes_[f].push_back(n);
        plusBas_ = std::min(plusBas_, f);
    }

    std::uint32_t Prochaine(int poids) {
        for (; plusBas_ < ouvertes_.size(); ++plusBas_) {
            auto& seau = ouvertes_[plusBas_];
            while (!seau.empty()) {
                const std::uint32_t n = seau.back();
                seau.pop_back();
                const TPositions::TNoeud& noeud = positions_[n];
                // Met again by a shorter way: that entry is the one to follow.
                if (static_cast<std::size_t>(noeud.Tours + poids * noeud.Estimation) == plusBas_) {
                    return n;
                }
            }
        }
        return TPositions::Aucun;
    }

    // One tick of `action`; when the search is rough, waiting goes on until some hole closes
    // or the player moves, `fois` ticks in all.
    TInstant Avancer(const TInstant& ici, TAction action, int& fois) {
        TInstant t = monde_.Tick(ici, action);
        fois = 1;
        if (poids_ == 1 || action != Pas[0] || ici.NbFeux == 0) {
            return t;
        }
        while (t.NbFeux == ici.NbFeux && t.X == ici.X && t.Y == ici.Y && !t.Reussi &&
               fois < AgeReconstruction) {
            t = monde_.Tick(t, action);
            ++fois;
        }
        return t;
    }

    std::vector<TAction> Remonter(std::uint32_t n, TAction derniere, int fois) {
        std::vector<TAction> actions(static_cast<std::size_t>(fois), derniere);
        for (; positions_[n].Parent != TPositions::Aucun; n = positions_[n].Parent) {
            actions.insert(actions.end(), positions_[n].Fois, positions_[n].Action);
        }
        std::reverse(actions.begin(), actions.end());
        return actions;
    }

    const TNiveau& niveau_;
    const TMarques& creusables_;
    int feuxPermis_;
    int poids_;
    TMonde monde_;
    TEstimateur estimateur_;
    TVeille& veille_;
    TPositions positions_;
    std::vector<std::vector<std::uint32_t>> ouvertes_;
    std::size_t plusBas_ = 0;
};

// The last resort, for levels whose many gifts and fires make every position too many: from
// gift to gift, depth first, each step the shortest way from where the last one ended to some
// new gift or to the door. Far from the shortest way, but it keeps only one step's positions.
class TParEtapes {
  public:
    TParEtapes(const TNiveau& niveau, int feuxPermis, TVeille& veille, std::size_t limite)
        : niveau_(niveau), feuxPermis_(feuxPermis), monde_(niveau), veille_(veille),
          limite_(limite) {}

    // With no fire first, then allowing one more fire at a time.
    std::optional<std::vector<TAction>> Lancer() {
        const TInstant depart = monde_.Depart();
        for (int feux = 0; feux <= feuxPermis_ && !veille_.Annulee(); ++feux) {
            permis_ = feux;
            impasses_.clear();
            std::vector<TAction> chemin;
            if (Explorer(depart, chemin)) {
                return chemin;
            }
        }
        return std::nullopt;
    }
    std::size_t Explores() const { return explores_; }

  private:
    struct TEtape {
        TInstant Arrivee;
        std::vector<TAction> Actions;
    };
    struct THache {
        std::size_t operator()(const TCle& c) const { return Hacher(c); }
    };

    bool Explorer(const TInstant& depart, std::vector<TAction>& chemin) {
        if (depart.Reussi) {
            return true;
        }
        if (!impasses_.insert(Coder(depart)).second) {
            return false;
        }
        for (auto& etape : Etapes(depart)) {
            if (veille_.Annulee()) {
                return false;
            }
            const std::size_t taille = chemin.size();
            chemin.insert(chemin.end(), etape.Actions.begin(), etape.Actions.end());
            if (Explorer(etape.Arrivee, chemin)) {
                return true;
            }
            chemin.resize(taille);
        }
        return false;
    }

    std::vector<TEtape> Etapes(const TInstant& depart) {
        TPositions noeuds(false);
        noeuds.Ajouter({Coder(depart), TPositions::Aucun, 0, 0, {}, 1});
        std::set<TCle> arrivees;
        std::vector<TEtape> etapes;
        for (std::uint32_t i = 0; i < noeuds.Taille() && noeuds.Taille() < EtatsParEtape &&
                                  explores_ < limite_ && veille_.Continuer(explores_);
             ++i, ++explores_) {
            const TInstant ici = Decoder(noeuds[i].Cle, niveau_);
            std::array<TAction, 6> actions{};
            std::size_t nb = 0;
            for (const TAction pas : Pas) {
                actions[nb++] = pas;
            }
            if (ici.NbFeux < permis_ && monde_.PeutCreuser(ici)) {
                actions[nb++] = Creuser;
            }
            for (std::size_t k = 0; k < nb; ++k) {
                const TInstant suivant = monde_.Tick(ici, actions[k]);
                if (suivant.NbFeux > permis_) {
                    continue;
                }
                const TCle cle = Coder(suivant);
                if (suivant.Reussi || suivant.Pris != depart.Pris) {
                    if (arrivees.insert(cle).second) {
                        etapes.push_back({suivant, Remonter(noeuds, i, actions[k])});
                    }
                    continue;
                }
                if (noeuds.Trouver(cle) == TPositions::Aucun) {
                    noeuds.Ajouter({cle, i, 0, 0, actions[k], 1});
                }
            }
        }
        // The door first, then the nearest gifts.
        std::stable_partition(etapes.begin(), etapes.end(),
                              [](const TEtape& e) { return e.Arrivee.Reussi; });
        return etapes;
    }

    static std::vector<TAction> Remonter(TPositions& noeuds, std::uint32_t i, TAction derniere) {
        std::vector<TAction> actions{derniere};
        for (; noeuds[i].Parent != TPositions::Aucun; i = noeuds[i].Parent) {
            actions.push_back(noeuds[i].Action);
        }
        std::reverse(actions.begin(), actions.end());
        return actions;
    }

    static constexpr std::size_t EtatsParEtape = 500'000;
    const TNiveau& niveau_;
    int feuxPermis_;
    int permis_ = 0;
    TMonde monde_;
    TVeille& veille_;
    std::size_t limite_;
    std::size_t explores_ = 0;
    std::unordered_set<TCle, THache> impasses_;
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
    // holes where the player may dig, the fires' ticks counted or not.
    std::vector<TBut> SansFeu, Libres, Brulures;
    TMarques Creusables{}; // where the player may dig, standing over the cell to burn
    std::string Raison;
};

std::vector<TBut> Eloignements(const std::vector<TBut>& buts, const TDistances& distances,
                               bool brulures) {
    std::vector<TBut> resultat = buts;
    for (TBut& but : resultat) {
        but.Distance = distances.Vers(but.Cases, brulures);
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
        Eloignements(buts, TDistances(niveau, TrousPossibles(niveau)), false);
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
    p.SansFeu = Eloignements(buts, TDistances(niveau, TMarques{}), false);
    p.Creusables = Creusables(niveau, partout, p.SansFeu);
    TMarques trous{};
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y + 1 < NbLignesVisibles; ++y) {
            trous.Ecrire(x, y + 1, p.Creusables(x, y));
        }
    }
    const TDistances parLesTrous(niveau, trous);
    p.Libres = Eloignements(buts, parLesTrous, false);
    p.Brulures = Eloignements(buts, parLesTrous, true);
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
    std::optional<std::vector<TAction>> actions;
    {
        TEtatEmprunte emprunt;
        TPreparation preparation = Preparer(niveau);
        if (!preparation.Raison.empty()) {
            recherche.Issue = TIssueRecherche::Impossible;
            recherche.Raison = std::move(preparation.Raison);
            recherche.Complete = true;
            return recherche;
        }
        TEstimation sansFeu(niveau, preparation.SansFeu, true);
        TEstimation libre(niveau, preparation.Libres, true);
        TEstimation brulures(niveau, preparation.Brulures, true);
        TEstimation libreRapide(niveau, preparation.Libres, false);
        TEstimation bruluresRapide(niveau, preparation.Brulures, false);
        TVeille veille(suivi, limites.EtatsEnTout);
        const int feux = std::clamp(limites.FeuxSimultanes, 0, MaxFeuxEtat);
        // First the shortest walk without fire, which is quick. When there is none, a search
        // that heads hard for the goals finds some way with fires; then one that heads for them
        // less hard looks for a shorter way, and last the shortest way with fires, each
        // shorter than the way in hand.
        struct TPhase {
            int Feux;
            int Poids;
            std::size_t Limite;
            bool SiRien; // only while no way is known
        };
        const std::size_t n = limites.EtatsEnTout;
        const std::array<TPhase, 4> phases = {{{0, 1, n / 8, false},
                                               {feux, 3, n * 3 / 8, true},
                                               {feux, 2, n * 5 / 8, false},
                                               {feux, 1, n, false}}};
        bool complete = false;
        for (const TPhase& phase : phases) {
            if ((phase.SiRien && actions) || (phase.Feux != 0 && feux == 0)) {
                continue;
            }
            const TEstimateur estimateur = phase.Feux == 0 ? TEstimateur{sansFeu}
                                           : phase.Poids > 1
                                               ? TEstimateur{libreRapide, &bruluresRapide}
                                               : TEstimateur{libre, &brulures};
            const int borne = actions ? static_cast<int>(actions->size()) : 0xFFFF;
            TChercheur chercheur(niveau, preparation.Creusables, phase.Feux, estimateur, veille,
                                 phase.Poids);
            TFin fin = chercheur.Lancer(borne, recherche.Explores, phase.Limite);
            recherche.Explores += chercheur.Gardees();
            if (veille.Annulee()) {
                recherche.Issue = TIssueRecherche::Annulee;
                return recherche;
            }
            if (fin.Actions) {
                actions = std::move(fin.Actions);
            }
            // Only the shortest search with every fire allowed, gone to its end, proves the way.
            complete = phase.Feux == feux && phase.Poids == 1 && !fin.Coupee;
        }
        if (!actions && !complete && feux > 0) {
            TParEtapes parEtapes(niveau, feux, veille, limites.EtatsEnTout * 8);
            actions = parEtapes.Lancer();
            recherche.Explores += parEtapes.Explores();
            if (veille.Annulee()) {
                recherche.Issue = TIssueRecherche::Annulee;
                return recherche;
            }
        }
        recherche.Complete = complete;
    }
    if (!actions) {
        return recherche;
    }
    TSolution solution{*actions, 0};
    // A fire lit in a tick is the one slot of age 0 after it.
    const bool rejouee = Jouer(niveau, solution.Actions, [&] {
        for (int k = 1; k <= NbFeuxMax; ++k) {
            solution.Feux += Etat.Feux[k].Actif && Etat.Feux[k].Age == 0;
        }
    });
    if (!rejouee) {
        recherche.Complete = false;
        return recherche;
    }
    recherche.Issue = TIssueRecherche::Trouvee;
    recherche.Solution = std::move(solution);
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
