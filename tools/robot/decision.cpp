#include "tools/robot/decision.h"

#include "jeu/ennemis.h"
#include "jeu/etat.h"
#include "jeu/partie.h"
#include "tools/sim/simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string_view>

// Everything here runs the game's rules only inside a session of the robot's own copy
// (TBacASable::TSeance), where the rules draw from the robot's generator; what it knows of the
// game in play comes from TVue alone.

namespace zelvik::robot {

namespace {

constexpr std::string_view ToutesLesTouches = ".LURDFlurd";

// An enemy this close (in columns plus rows) may catch the player within the ticks looked ahead.
constexpr int DistanceMenace = 4;
// Samples and ticks of each look ahead.
constexpr int NbEchantillons = 4;
constexpr int Horizon = 8;
// How far around an enemy the way to a gift is made dearer, and by how much per cell nearer.
constexpr int PorteePenalite = 3;
constexpr int PoidsPenalite = 3;
// From this age on, a hole the player is stuck in is about to be rebuilt: he jumps to get out.
constexpr int AgeSortieDuTrou = 96;
// Below this age, an enemy trapped in a hole cannot come out before the player is far.
constexpr int AgeTrouSur = 80;
// Ticks a round through the gifts may take beyond a tenth over the shortest, its first gift still
// worth going for.
constexpr std::uint32_t MargeTournee = 2;
// An enemy following this many columns behind, on the player's floor, walks into a hole burnt
// where the player stands now.
constexpr int DistancePiegeMin = 2;
constexpr int DistancePiegeMax = 4;
// Ticks during which the gifts to go for are kept while only holes change.
constexpr std::uint32_t DureeButs = 25;
// The best a sample of the look ahead can score: the level won.
constexpr double ScoreMax = 1.5;
// A player left where no way leads on: nearly as bad as caught, with an enemy about.
constexpr double ScoreImpasse = 0.05;
// When every way risks a catch, this many of the best are looked at again with more samples.
constexpr std::size_t NbRevus = 3;
constexpr int NbEchantillonsRevus = 8;
// An enemy held in a hole only tells apart samples that are otherwise alike: weighed like a
// gift taken, it kept the player waiting by the trap until the enemy climbed out, and more
// games were lost than won by it.
constexpr double PoidsPiege = 0.001;
// Samples per strategy when working out which enemy follows which.
constexpr int EssaisStrategie = 4;

int Ecart(TPosition a, TPosition b) {
    return std::abs(a.X - b.X) + std::abs(a.Y - b.Y);
}

char Fleche(char touche) {
    switch (touche) {
    case 'l':
        return 'L';
    case 'u':
        return 'U';
    case 'r':
        return 'R';
    case 'd':
        return 'D';
    case 'F':
        return '.';
    default:
        return touche;
    }
}

// Columns plus rows from the player to the nearest enemy, on the copy being played.
int PlusProcheEnnemi(const TBacASable::TSeance& seance) {
    seance.Verifier();
    int d = 1000;
    for (int i = 1; i <= Etat.NbEnnemis; ++i) {
        d = std::min(d, std::abs(Etat.EnnemiX[i] - Etat.JoueurX) +
                            std::abs(Etat.EnnemiY[i] - Etat.JoueurY));
    }
    return d;
}

} // namespace

// How many enemies of the copy stand in a hole burnt into a floor, where they stay a while: an
// empty cell now where the level's record has a floor.
int EnnemisPieges(const TBacASable::TSeance& seance) {
    seance.Verifier();
    const TGrilleCases& enregistre = Etat.Niveaux[Etat.NiveauCourant].Plan;
    int pieges = 0;
    for (int i = 1; i <= Etat.NbEnnemis; ++i) {
        const int x = Etat.EnnemiX[i];
        const int y = Etat.EnnemiY[i];
        pieges += Plan(x, y) == tcVide && CasesBloquantes[enregistre(x, y)];
    }
    return pieges;
}

TRobot::TRobot(const TPartieConnue& partie, const TReglagesRobot& reglages)
    : partie_(partie), reglages_(reglages), hasard_(reglages.Graine) {
    debutFeu_.fill(-1);
    std::iota(strategies_.begin(), strategies_.end(), std::uint8_t{0});
}

char TRobot::Jouer(const TVue& vue) {
    vues_.push_back(vue);
    while (vues_.size() > static_cast<std::size_t>(reglages_.Reaction) + 1) {
        vues_.pop_front();
        touches_.pop_front();
    }
    // A slow player acts on the oldest picture still in mind, and on the keys he has pressed
    // since.
    char touche = Decider(vues_.front());
    if (reglages_.Glissade > 0) {
        constexpr std::uint32_t Precision = 1'000'000;
        if (hasard_.Tirer(Precision) < static_cast<std::uint32_t>(reglages_.Glissade * Precision)) {
            touche = ToutesLesTouches[hasard_.Tirer(ToutesLesTouches.size())];
        }
    }
    touches_.push_back(touche);
    return touche;
}

// Where the game must be by now: the picture seen, played on with the keys pressed since.
TVue TRobot::Prevoir(const TVue& vue) {
    ConstruireModele(vue);
    bac_.Semer((std::uint64_t{hasard_.Tirer(0xFFFFFFFFu)} << 32) | hasard_.Tirer(0xFFFFFFFFu));
    TBacASable::TSeance seance(bac_);
    std::uint32_t ticks = vue.TicksNiveau;
    for (const char touche : touches_) {
        sim::AppliquerTouche(touche);
        HorlogeTimer();
        ++ticks;
        if (Etat.FinDePhase) {
            break;
        }
    }
    return VueDe(Etat, false, ticks);
}

char TRobot::Decider(const TVue& vueVue) {
    if (vueVue.NouvelEssai) {
        debutFeu_.fill(-1);
        for (auto& v : vraisemblance_) {
            v.fill(0);
        }
        vuePrecedente_ = false;
    }
    Memoriser(vueVue);
    if (vuePrecedente_ && partie_.NbEnnemis > 1) {
        DevinerStrategies(precedente_, vueVue);
    }
    precedente_ = vueVue;
    vuePrecedente_ = true;

    const TVue vue = touches_.empty() ? vueVue : Prevoir(vueVue);
    ConstruireModele(vue);
    Planifier(vue);
    Penaliser(vue);
    char prevue = ToucheDuPlan(vue.Joueur.Case);
    // Stuck in a hole: jumping out falls back in until the floor is rebuilt, which happens the
    // first time it is left after its hundredth tick. So jump, again and again.
    const TPosition ici = vue.Joueur.Case;
    if (prevue == '.' && EstStockee(ici.X, ici.Y) &&
        versBut_[static_cast<std::size_t>(Noeud(ici))] == Inaccessible &&
        vue.Cases(ici.X, ici.Y) == tcVide && CasesBloquantes[partie_.Niveau.Plan(ici.X, ici.Y)]) {
        const auto debut = debutFeu_[static_cast<std::size_t>(Noeud(ici))];
        if (debut < 0 || static_cast<int>(vue.TicksNiveau) - debut >= AgeSortieDuTrou) {
            prevue = 'U';
        }
    }
    if (vue.Joueur.Tombe) {
        return prevue;
    }
    const char touche = Menace(vue) ? Esquiver(prevue) : prevue;
    return PiegeDerriere(vue, touche);
}

// Walking away from an enemy that follows along the same floor, the player burns the floor he
// leaves: the hole opens behind him as the enemy comes, and holds it there a while.
char TRobot::PiegeDerriere(const TVue& vue, char touche) const {
    if (touche != 'L' && touche != 'R') {
        return touche;
    }
    const TPosition j = vue.Joueur.Case;
    if (!EstVisible(j.X, j.Y) || j.Y >= NbLignesVisibles - 1 ||
        CasesRetenantes[vue.Cases(j.X, j.Y)] || !CasesPorteuses[vue.Cases(j.X, j.Y + 1)] ||
        !CasesBrulables[vue.Cases(j.X, j.Y + 1)] || vue.EnFeu(j.X, j.Y + 1)) {
        return touche;
    }
    const int sens = touche == 'L' ? -1 : 1;
    for (int i = 1; i <= partie_.NbEnnemis; ++i) {
        const TPosition e = vue.Ennemis[i].Case;
        const int derriere = (j.X - e.X) * sens;
        if (e.Y == j.Y && derriere >= DistancePiegeMin && derriere <= DistancePiegeMax) {
            return static_cast<char>(touche - 'A' + 'a');
        }
    }
    return touche;
}

void TRobot::Memoriser(const TVue& vue) {
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y < NbLignesVisibles; ++y) {
            auto& debut = debutFeu_[static_cast<std::size_t>(IndiceCase(x, y))];
            if (vue.EnFeu(x, y)) {
                if (debut < 0) {
                    debut = static_cast<std::int32_t>(vue.TicksNiveau);
                }
            } else if (vue.Cases(x, y) == partie_.Niveau.Plan(x, y)) {
                debut = -1;
            }
        }
    }
}

void TRobot::ConstruireModele(const TVue& vue) {
    TEtatJeu& m = bac_.Modele();
    m = TEtatJeu{};
    m.Niveaux[partie_.Numero] = partie_.Niveau;
    m.NiveauxJouables = true;
    m.NbEnnemis = static_cast<std::uint8_t>(partie_.NbEnnemis);
    m.FacteurDifficulte = partie_.FacteurDifficulte;
    m.NiveauCourant = static_cast<std::uint8_t>(partie_.Numero);
    m.NiveauActuel = partie_.Niveau;
    m.NiveauActuel.Plan = vue.Cases;
    m.Vies = vue.Vies;
    m.CadeauxRestants = vue.CadeauxRestants;
    for (int j = 1; j <= MaxCadeaux; ++j) {
        m.CadeauPris[j] = j > partie_.Niveau.NbCadeaux || !vue.CadeauVisible[j];
    }
    m.PorteOuverte = vue.PorteOuverte;
    m.PorteX = vue.Porte.X;
    m.PorteY = vue.Porte.Y;
    m.JoueurX = vue.Joueur.Case.X;
    m.JoueurY = vue.Joueur.Case.Y;
    m.JoueurTombe = vue.Joueur.Tombe;
    m.Touche = vue.Joueur.Direction;
    for (int i = 1; i <= partie_.NbEnnemis; ++i) {
        m.EnnemiX[i] = vue.Ennemis[i].Case.X;
        m.EnnemiY[i] = vue.Ennemis[i].Case.Y;
        m.EnnemiDir[i] = vue.Ennemis[i].Direction;
        m.EnnemiTombe[i] = vue.Ennemis[i].Tombe;
        m.Strategie[i] = strategies_[static_cast<std::size_t>(i - 1)];
    }
    // The fires as the robot counted them: a burning cell's age since it first showed the fire,
    // a hole's as well; a hole it did not see open is taken as half-way to its rebuilding.
    int slot = 0;
    for (int x = 0; x < NbColonnesVisibles && slot < NbFeuxMax; ++x) {
        for (int y = 0; y < NbLignesVisibles && slot < NbFeuxMax; ++y) {
            const bool brule = vue.EnFeu(x, y);
            const bool trou = vue.Cases(x, y) == tcVide && partie_.Niveau.Plan(x, y) != tcVide;
            if (!brule && !trou) {
                continue;
            }
            const auto debut = debutFeu_[static_cast<std::size_t>(IndiceCase(x, y))];
            int age = debut >= 0 ? static_cast<int>(vue.TicksNiveau) - debut : (brule ? 0 : 50);
            age = brule ? std::clamp(age, 0, 2) : std::clamp(age, 3, 99);
            m.Feux[++slot] = {true, static_cast<std::int8_t>(x), static_cast<std::int8_t>(y),
                              partie_.Niveau.Plan(x, y), static_cast<std::uint8_t>(age)};
            m.EnFeu.Ecrire(x, y, brule);
        }
    }
    m.NbFeux = static_cast<std::uint8_t>(slot);
    m.PartieLancee = true;
    m.PhaseAnim = static_cast<std::uint8_t>(vue.TicksNiveau % 2 == 0 ? 1 : 0);
    m.Cycle = static_cast<std::uint8_t>((vue.TicksNiveau + 1) % 100);
}

// Each enemy's last move is replayed on the copy under every strategy still possible; the
// strategies that make it likely gain, and the enemies get the likeliest deal of them.
void TRobot::DevinerStrategies(const TVue& avant, const TVue& apres) {
    if (apres.NouvelEssai) {
        return;
    }
    ConstruireModele(avant);
    TEtatJeu& m = bac_.Modele();
    m.JoueurX = apres.Joueur.Case.X;
    m.JoueurY = apres.Joueur.Case.Y;
    m.Cycle = static_cast<std::uint8_t>((apres.TicksNiveau + 1) % 100);
    const int n = partie_.NbEnnemis;
    {
        TBacASable::TSeance seance(bac_);
        for (int i = 1; i <= n; ++i) {
            if (avant.Ennemis[i].Tombe || apres.Ennemis[i].Tombe) {
                continue;
            }
            for (int s = 0; s < n; ++s) {
                int vus = 0;
                for (int essai = 0; essai < EssaisStrategie; ++essai) {
                    Etat.Strategie[i] = static_cast<std::uint8_t>(s);
                    Etat.EnnemiX[i] = avant.Ennemis[i].Case.X;
                    Etat.EnnemiY[i] = avant.Ennemis[i].Case.Y;
                    DeplacerEnnemi(static_cast<std::uint8_t>(i));
                    vus += Etat.EnnemiX[i] == apres.Ennemis[i].Case.X &&
                           Etat.EnnemiY[i] == apres.Ennemis[i].Case.Y;
                }
                vraisemblance_[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(s)] +=
                    std::log((vus + 0.5) / (EssaisStrategie + 1.0));
            }
        }
    }
    std::array<std::uint8_t, MaxEnnemis> deal{};
    std::iota(deal.begin(), deal.begin() + n, std::uint8_t{0});
    double meilleure = -1e300;
    do {
        double v = 0;
        for (int i = 0; i < n; ++i) {
            v += vraisemblance_[static_cast<std::size_t>(i)][deal[static_cast<std::size_t>(i)]];
        }
        if (v > meilleure) {
            meilleure = v;
            strategies_ = deal;
        }
    } while (std::next_permutation(deal.begin(), deal.begin() + n));
}

void TRobot::Planifier(const TVue& vue) {
    const bool memesButs = carteFaite_ && cadeauxCarte_ == vue.CadeauVisible &&
                           porteCarte_ == vue.PorteOuverte && !vue.NouvelEssai;
    if (memesButs && grilleCarte_ == vue.Cases && feuxCarte_ == vue.EnFeu) {
        return;
    }
    {
        // A burning cell is a hole a moment later: the map takes it as one already, so that the
        // way never crosses a floor about to open, nor the trap just set for an enemy.
        TBacASable::TSeance seance(bac_);
        for (int x = 0; x < NbColonnesVisibles; ++x) {
            for (int y = 0; y < NbLignesVisibles; ++y) {
                if (vue.EnFeu(x, y)) {
                    Plan.Ecrire(x, y, tcVide);
                }
            }
        }
        carte_.Construire(seance);
    }
    carteFaite_ = true;
    grilleCarte_ = vue.Cases;
    feuxCarte_ = vue.EnFeu;
    cadeauxCarte_ = vue.CadeauVisible;
    porteCarte_ = vue.PorteOuverte;

    // Holes come and go all the time: the gifts to go for are worked out again when a gift is
    // taken, now and then, or when the holes cut the player off from all of them.
    if (memesButs && !buts_.empty() && vue.TicksNiveau - ticksButs_ < DureeButs) {
        TDistances atteints{};
        carte_.DistancesDepuis(Noeud(vue.Joueur.Case), atteints);
        if (std::any_of(buts_.begin(), buts_.end(), [&](TNoeud n) {
                return atteints[static_cast<std::size_t>(n)] != Inaccessible;
            })) {
            return;
        }
    }
    ticksButs_ = vue.TicksNiveau;
    buts_.clear();
    if (vue.PorteOuverte) {
        buts_.push_back(Noeud(vue.Porte));
    } else {
        buts_ = PremiersCadeaux(vue, Noeud(vue.Joueur.Case));
    }
}

// The cells around each enemy cost more to walk through, the more the nearer: the way to the
// next gift goes round the enemies when it can.
void TRobot::Penaliser(const TVue& vue) {
    penalites_.fill(0);
    for (int i = 1; i <= partie_.NbEnnemis; ++i) {
        const TPosition e = vue.Ennemis[i].Case;
        for (int dx = -PorteePenalite; dx <= PorteePenalite; ++dx) {
            for (int dy = -PorteePenalite; dy <= PorteePenalite; ++dy) {
                const int d = std::abs(dx) + std::abs(dy);
                const int x = e.X + dx;
                const int y = e.Y + dy;
                if (d > PorteePenalite || !EstStockee(x, y)) {
                    continue;
                }
                auto& p = penalites_[static_cast<std::size_t>(IndiceCase(x, y))];
                p = static_cast<std::uint8_t>(
                    std::min(255, p + PoidsPenalite * (PorteePenalite + 1 - d)));
            }
        }
    }
    carte_.DistancesVers(buts_, versBut_, penalites_);
}

// The gifts the player may take next: those after which every other gift and the door can still
// be reached in some order (tried nearest first). When none is sure, the nearest within reach.
std::vector<TNoeud> TRobot::PremiersCadeaux(const TVue& vue, TNoeud depart) const {
    std::vector<TNoeud> cadeaux;
    for (int j = 1; j <= partie_.Niveau.NbCadeaux; ++j) {
        const TNoeud n = Noeud(partie_.Niveau.Cadeaux[j]);
        if (vue.CadeauVisible[j] && std::find(cadeaux.begin(), cadeaux.end(), n) == cadeaux.end()) {
            cadeaux.push_back(n);
        }
    }
    if (cadeaux.empty()) {
        return {};
    }
    const std::size_t nb = cadeaux.size();
    std::vector<TDistances> depuis(nb + 1);
    carte_.DistancesDepuis(depart, depuis[nb]);
    for (std::size_t k = 0; k < nb; ++k) {
        carte_.DistancesDepuis(cadeaux[k], depuis[k]);
    }
    const auto porte = static_cast<std::size_t>(Noeud(vue.Porte));
    auto distance = [&](std::size_t de, std::size_t vers) {
        return depuis[de][static_cast<std::size_t>(cadeaux[vers])];
    };

    std::vector<bool> pris(nb, false);
    int budget = 1000;
    // Depth first from `ici` (an index in `depuis`), nearest gift first: can the level be done?
    auto finir = [&](auto&& soi, std::size_t ici, std::size_t restants) -> bool {
        if (restants == 0) {
            return depuis[ici][porte] != Inaccessible;
        }
        if (--budget < 0) {
            return false;
        }
        std::array<std::size_t, MaxCadeaux> suivants{};
        std::size_t nbSuivants = 0;
        for (std::size_t k = 0; k < nb; ++k) {
            if (!pris[k] && distance(ici, k) != Inaccessible) {
                suivants[nbSuivants++] = k;
            }
        }
        if (nbSuivants < restants) {
            return false;
        }
        const auto fin = suivants.begin() + static_cast<std::ptrdiff_t>(nbSuivants);
        std::sort(suivants.begin(), fin, [&](std::size_t a, std::size_t b) {
            return distance(ici, a) < distance(ici, b);
        });
        for (auto suivant = suivants.begin(); suivant != fin; ++suivant) {
            const std::size_t k = *suivant;
            pris[k] = true;
            const bool fini = soi(soi, k, restants - 1);
            pris[k] = false;
            if (fini) {
                return true;
            }
        }
        return false;
    };
    // The ticks of the whole round from `premier`: there, then always to the nearest gift left,
    // then to the door.
    auto tournee = [&](std::size_t premier) {
        std::vector<bool> vu(nb, false);
        vu[premier] = true;
        std::uint32_t total = distance(nb, premier);
        std::size_t ici = premier;
        for (std::size_t pas = 1; pas < nb; ++pas) {
            std::size_t suivant = nb;
            for (std::size_t k = 0; k < nb; ++k) {
                if (!vu[k] && (suivant == nb || distance(ici, k) < distance(ici, suivant))) {
                    suivant = k;
                }
            }
            vu[suivant] = true;
            total += distance(ici, suivant);
            ici = suivant;
        }
        return total + depuis[ici][porte];
    };
    std::vector<std::pair<std::uint32_t, TNoeud>> possibles;
    std::size_t plusProche = nb;
    for (std::size_t k = 0; k < nb; ++k) {
        if (distance(nb, k) == Inaccessible) {
            continue;
        }
        if (plusProche == nb || distance(nb, k) < distance(nb, plusProche)) {
            plusProche = k;
        }
        pris[k] = true;
        if (finir(finir, k, nb - 1)) {
            possibles.push_back({tournee(k), cadeaux[k]});
        }
        pris[k] = false;
    }
    std::vector<TNoeud> premiers;
    if (possibles.empty()) {
        if (plusProche < nb) {
            premiers.push_back(cadeaux[plusProche]);
        }
        return premiers;
    }
    // The gifts that start one of the shortest rounds, give or take a little: the enemies may
    // still send the player to any of them.
    const std::uint32_t plusCourte = std::min_element(possibles.begin(), possibles.end())->first;
    for (const auto& [duree, cadeau] : possibles) {
        if (duree <= plusCourte + plusCourte / 10 + MargeTournee) {
            premiers.push_back(cadeau);
        }
    }
    return premiers;
}

char TRobot::ToucheDuPlan(TPosition joueur) const {
    if (!EstStockee(joueur.X, joueur.Y)) {
        return '.';
    }
    const TNoeud ici = Noeud(joueur);
    std::uint32_t meilleur = versBut_[static_cast<std::size_t>(ici)];
    char touche = '.';
    for (const TArc& arc : carte_.Arcs(ici)) {
        const auto reste = versBut_[static_cast<std::size_t>(arc.Vers)];
        if (reste == Inaccessible) {
            continue;
        }
        const std::uint32_t total = arc.Cout + reste;
        if (total <= meilleur) {
            meilleur = total;
            touche = arc.Touche;
        }
    }
    return touche;
}

bool TRobot::Menace(const TVue& vue) const {
    for (int i = 1; i <= partie_.NbEnnemis; ++i) {
        const TPosition e = vue.Ennemis[i].Case;
        if (Ecart(e, vue.Joueur.Case) > DistanceMenace) {
            continue;
        }
        // An enemy in a hole far from being rebuilt cannot come out, and the plan never leads
        // into a hole: no danger from it yet.
        const bool piege = EstVisible(e.X, e.Y) && vue.Cases(e.X, e.Y) == tcVide &&
                           CasesBloquantes[partie_.Niveau.Plan(e.X, e.Y)];
        const auto debut = debutFeu_[static_cast<std::size_t>(Noeud(e))];
        if (piege && debut >= 0 && static_cast<int>(vue.TicksNiveau) - debut < AgeTrouSur) {
            continue;
        }
        return true;
    }
    return false;
}

// Plays the next ticks out from each key the player could press now, following the plan
// afterwards or holding that key, and keeps the key that is caught least often.
char TRobot::Esquiver(char prevue) {
    const std::uint64_t graine =
        (std::uint64_t{hasard_.Tirer(0xFFFFFFFFu)} << 32) | hasard_.Tirer(0xFFFFFFFFu);
    // The enemies too far to meet the player within the look ahead are left out of the copy:
    // the enemies ignore each other, so the others move just the same without them.
    TEtatJeu& m = bac_.Modele();
    int gardes = 0;
    for (int i = 1; i <= m.NbEnnemis; ++i) {
        if (std::abs(m.EnnemiX[i] - m.JoueurX) + std::abs(m.EnnemiY[i] - m.JoueurY) <=
            2 * Horizon) {
            ++gardes;
            m.EnnemiX[gardes] = m.EnnemiX[i];
            m.EnnemiY[gardes] = m.EnnemiY[i];
            m.EnnemiDir[gardes] = m.EnnemiDir[i];
            m.EnnemiTombe[gardes] = m.EnnemiTombe[i];
            m.Strategie[gardes] = m.Strategie[i];
        }
    }
    m.NbEnnemis = static_cast<std::uint8_t>(gardes);
    TBacASable::TSeance seance(bac_);
    // Each way out of the cell once: staying, the moves of the map, and the steps aside that
    // burn the floor left behind, to trap a pursuer.
    struct TPremiere {
        char Touche;
        bool TenirAutreQuePlan; // holding it on is not what the plan does from there
    };
    std::vector<TPremiere> premieres = {{'.', false}};
    const TPosition ici{Etat.JoueurX, Etat.JoueurY};
    if (EstStockee(ici.X, ici.Y)) {
        for (const TArc& arc : carte_.Arcs(Noeud(ici))) {
            // A dig where no way leads on walls the player in once the floors above are
            // rebuilt: never a way out.
            if (arc.Touche == 'F' && versBut_[static_cast<std::size_t>(arc.Vers)] == Inaccessible) {
                continue;
            }
            const bool autre = ToucheDuPlan(PositionDe(arc.Vers)) != Fleche(arc.Touche);
            premieres.push_back({arc.Touche, autre});
            if (arc.Touche == 'L' || arc.Touche == 'R') {
                premieres.push_back({static_cast<char>(arc.Touche - 'A' + 'a'), autre});
            }
        }
    }
    struct TEssai {
        char Touche;
        bool Tenir;
        TEvaluation Evaluation;
    };
    std::vector<TEssai> essais;
    // The plan first: kept as it is while none of its samples is caught or stuck.
    // A dig cannot be taken back: it is looked at more closely before the player drops.
    const int nbPlan = prevue == 'F' ? NbEchantillonsRevus : NbEchantillons;
    const TEvaluation plan = Evaluer(seance, prevue, false, graine, nbPlan, -1);
    if (plan.Prises == 0 && plan.Impasses == 0) {
        return prevue;
    }
    essais.push_back({prevue, false, plan});
    double meilleur = plan.Score;
    for (const auto& [touche, tenirAutreQuePlan] : premieres) {
        for (const bool tenir : {false, true}) {
            if ((touche == prevue && !tenir) ||
                (tenir && (Fleche(touche) == '.' || !tenirAutreQuePlan))) {
                continue;
            }
            const TEvaluation e = Evaluer(seance, touche, tenir, graine, NbEchantillons, meilleur);
            essais.push_back({touche, tenir, e});
            meilleur = std::max(meilleur, e.Score);
        }
    }
    std::stable_sort(essais.begin(), essais.end(), [](const TEssai& a, const TEssai& b) {
        return a.Evaluation.Score > b.Evaluation.Score;
    });
    if (essais.front().Evaluation.Prises == 0 &&
        essais.front().Evaluation.Echantillons == NbEchantillons) {
        return essais.front().Touche;
    }
    // Every way risks a catch: the best few are looked at again, more closely.
    const std::uint64_t autreGraine = graine + NbEchantillons;
    char choisie = essais.front().Touche;
    meilleur = -1;
    for (std::size_t k = 0; k < std::min<std::size_t>(essais.size(), NbRevus); ++k) {
        const TEvaluation e = Evaluer(seance, essais[k].Touche, essais[k].Tenir, autreGraine,
                                      NbEchantillonsRevus, meilleur);
        if (e.Score > meilleur) {
            meilleur = e.Score;
            choisie = essais[k].Touche;
        }
    }
    return choisie;
}

TEvaluation TRobot::Evaluer(TBacASable::TSeance& seance, char premiere, bool tenir,
                            std::uint64_t graine, int nbEchantillons, double aBattre) {
    TEvaluation evaluation;
    double total = 0;
    for (int e = 0; e < nbEchantillons; ++e) {
        // Even if every sample left came out at best, this key would not beat the best one.
        if ((total + (nbEchantillons - e) * ScoreMax) / nbEchantillons <= aBattre) {
            break;
        }
        seance.Recommencer();
        bac_.Semer(graine + static_cast<std::uint64_t>(e));
        const int cadeauxAvant = Etat.CadeauxRestants;
        double score = -1;
        for (int t = 0; t < Horizon && score < 0; ++t) {
            char touche = premiere;
            if (t > 0) {
                touche = tenir ? Fleche(premiere) : ToucheDuPlan({Etat.JoueurX, Etat.JoueurY});
            }
            sim::AppliquerTouche(touche);
            HorlogeTimer();
            if (Etat.FinDePhase) {
                score = Etat.Capture ? 0.0 : ScoreMax;
            } else if (PlusProcheEnnemi(seance) > 2 * (Horizon - 1 - t)) {
                // No enemy can meet the player any more before the end of the look ahead.
                break;
            }
        }
        if (score == 0) {
            ++evaluation.Prises;
        }
        if (score < 0) {
            const auto reste =
                EstStockee(Etat.JoueurX, Etat.JoueurY)
                    ? versBut_[static_cast<std::size_t>(IndiceCase(Etat.JoueurX, Etat.JoueurY))]
                    : Inaccessible;
            // A player left where no way leads on, in a hole for instance, is as good as caught
            // later. Otherwise the further from the enemies the better, with enemies trapped in
            // holes, gifts taken and the way left short.
            if (reste == Inaccessible) {
                ++evaluation.Impasses;
            }
            score =
                (reste == Inaccessible ? ScoreImpasse : 1.0) + PoidsPiege * EnnemisPieges(seance) +
                0.004 * std::min(PlusProcheEnnemi(seance), 8) +
                0.01 * (cadeauxAvant - Etat.CadeauxRestants) - 0.0005 * std::min<int>(reste, 100);
        }
        total += score;
        ++evaluation.Echantillons;
    }
    evaluation.Score = total / nbEchantillons;
    return evaluation;
}

} // namespace zelvik::robot
