/*
 * Plays a game one tick at a time on the shared Etat, with Ecran() for pictures, sounds, messages
 * and the clock. NouveauJeu leads through NiveauSuivant and DemarrerNiveau to EtapeJeu, which
 * draws the figures and then updates the world. The update restarts the clock, and the clock's
 * event comes back to EtapeJeu. An update that ends a level only sets flags: the next tick draws
 * the final positions, then resolves the outcome by a restart, the next level or the end of the
 * game.
 */
#include "jeu/partie.h"

#include "jeu/deplacement.h"
#include "jeu/ecran.h"
#include "jeu/ennemis.h"
#include "jeu/etat.h"
#include "jeu/feux.h"
#include "jeu/hasard.h"
#include "jeu/joueur.h"
#include "jeu/sprites.h"

#include <array>
#include <optional>
#include <string_view>

namespace zelvik {

namespace {

constexpr std::string_view TextePret = "Etes-vous prêt ?";
constexpr std::string_view TexteJeuTermine = "Hélas ! Jeu terminé !";
constexpr std::string_view TexteDernierNiveau = "Bravo ! Vous avez réussi le DERNIER niveau !";
constexpr std::string_view TexteNiveauBonus =
    "Niveau BONUS réussi !\rVous retrouvez vos vies initiales !";
constexpr std::string_view TexteNiveauReussi = "Niveau réussi !";

constexpr std::string_view TexteNiveauxInjouables =
    "Les niveaux n'ont pas pu être lus : la partie ne peut pas commencer.";
constexpr std::string_view TexteReglagesInvalides =
    "Les réglages de la partie sont invalides : la partie ne peut pas commencer.";

// A level whose number is a multiple of this gives the lives back.
constexpr int PeriodeBonus = 3;
// A figure in a stair cell is drawn half a cell higher.
constexpr int DecalageEscalier = TailleCase / 2;

// Why a game cannot start, if it cannot: the level table and the settings must fit the tables
// the rules index with them.
std::optional<std::string_view> RaisonDeNePasJouer() {
    if (!Etat.NiveauxJouables) {
        return TexteNiveauxInjouables;
    }
    // NiveauSuivant adds one before it indexes the level table, so 17 is the highest number
    // accepted here (it plays level 18), while 18 would index record 19. The enemy count also
    // bounds the strategy draw, which needs at least one value.
    if (Etat.NbEnnemis < 1 || Etat.NbEnnemis > MaxEnnemis || Etat.NiveauCourant >= NbNiveaux) {
        return TexteReglagesInvalides;
    }
    return std::nullopt;
}

bool EstEscalier(TTypeCase kind) {
    return kind == tcEscaGD || kind == tcEscaDG;
}

// The cell kind decides both the height and the pose. IndiceSprite also reads PhaseAnim, so
// EtapeJeu flips the phase before it calls this.
void MontrerFigure(TImageJeu image, bool estJoueur, int x, int y, bool tombe,
                   std::uint8_t direction) {
    const TTypeCase kind = Plan(x, y);
    const int haut = PixelLigne(y) - (EstEscalier(kind) ? DecalageEscalier : 0);
    Ecran().PlacerImage(image, PixelColonne(x), haut);
    Ecran().MontrerSprite(image, IndiceSprite(estJoueur, tombe, kind, direction));
}

// Draws the 240 visible cells, column by column; the last closed door met is the door.
void DessinerDecorEtTrouverPorte() {
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y < NbLignesVisibles; ++y) {
            const TTypeCase kind = Plan(x, y);
            Ecran().DessinerCase(PixelColonne(x), PixelLigne(y), DessinDeCase(kind));
            if (kind == tcPorteFer) {
                Etat.PorteX = static_cast<std::int8_t>(x);
                Etat.PorteY = static_cast<std::int8_t>(y);
            }
        }
    }
}

// A random permutation of 0..NbEnnemis-1: each enemy redraws until it gets a free strategy.
void DistribuerStrategies() {
    std::array<bool, MaxEnnemis> prise{};
    for (int j = 1; j <= Etat.NbEnnemis; ++j) {
        std::uint32_t s = 0;
        // The loop can end because enemy j finds only j - 1 of the NbEnnemis values taken. With
        // two enemies only 0 and 1 are dealt, which MeilleurChoix maps to Chasseur and Grimpeur.
        do {
            s = Aleatoire(Etat.NbEnnemis);
        } while (prise[s]);
        Etat.Strategie[j] = static_cast<std::uint8_t>(s);
        prise[s] = true;
    }
}

void PlacerCadeaux() {
    const TNiveau& niveau = Etat.NiveauActuel;
    Etat.CadeauxRestants = niveau.NbCadeaux;
    for (int j = 1; j <= MaxCadeaux; ++j) {
        // Numbers above the level's count are marked as taken: with 3 gifts, 4 to 20 start out
        // true.
        Etat.CadeauPris[j] = j > niveau.NbCadeaux;
    }
    for (int j = 1; j <= niveau.NbCadeaux; ++j) {
        Ecran().PlacerImage(ImageCadeau(j), PixelColonne(niveau.Cadeaux[j].X),
                            PixelLigne(niveau.Cadeaux[j].Y));
    }
    Ecran().AfficherNombre(TCompteur::Cadeaux, Etat.CadeauxRestants);
}

// Clears the fire table, its count and the visible cells' flags together, so that a restarted
// level keeps no fire from the previous try.
void EteindreFeux() {
    for (int k = 1; k <= NbFeuxMax; ++k) {
        Etat.Feux[k].Actif = false;
    }
    Etat.NbFeux = 0;
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y < NbLignesVisibles; ++y) {
            Etat.EnFeu.Ecrire(x, y, false);
        }
    }
}

void PerdreUneVie() {
    --Etat.Vies;
    Ecran().AfficherNombre(TCompteur::Vies, Etat.Vies);
    // The last life makes no sound here, because ResoudreCapture plays the game-over sound on the
    // next tick.
    if (Etat.Vies > 0) {
        Ecran().JouerSon(TSon::PerduVie);
    }
}

// OuvrirPorte sets a flag and places an image but leaves the plan alone, so the cell kind alone
// does not tell whether the door is open.
bool EntreDansLaPorte() {
    return Plan(Etat.JoueurX, Etat.JoueurY) == tcPorteFer && Etat.PorteOuverte;
}

// The lowest-numbered gift still lying in the player's cell, 0 when there is none.
int CadeauSousLeJoueur() {
    const TNiveau& niveau = Etat.NiveauActuel;
    for (int j = 1; j <= niveau.NbCadeaux; ++j) {
        // Gifts may share a cell. If 2 and 5 do, 2 is returned first, and 5 on a later tick if the
        // player is still there, since 2 is then marked as taken.
        if (niveau.Cadeaux[j] == TPosition{Etat.JoueurX, Etat.JoueurY} && !Etat.CadeauPris[j]) {
            return j;
        }
    }
    return 0;
}

void OuvrirPorte() {
    Etat.PorteOuverte = true;
    Ecran().PlacerImage(ImagePorteOuv, PixelColonne(Etat.PorteX), PixelLigne(Etat.PorteY));
    Ecran().JouerSon(TSon::PorteOuv);
}

void PrendreCadeau(int j) {
    Etat.CadeauPris[j] = true;
    Ecran().CacherImage(ImageCadeau(j));
    --Etat.CadeauxRestants;
    Ecran().AfficherNombre(TCompteur::Cadeaux, Etat.CadeauxRestants);
    if (Etat.CadeauxRestants > 0) {
        Ecran().JouerSon(TSon::Cadeau);
    } else {
        OuvrirPorte();
    }
}

// Nothing here restarts the clock that HorlogeTimer stopped, so no tick follows the end of the
// game.
void TerminerJeu(TSon son, std::string_view texte) {
    Ecran().JouerSon(son);
    Ecran().AfficherMessage(TSorteMessage::Information, texte);
    Ecran().FermerJeu();
}

void ResoudreCapture() {
    if (Etat.Vies == 0) {
        TerminerJeu(TSon::GameOver, TexteJeuTermine);
        return;
    }
    DemarrerNiveau();
}

void ResoudreNiveauReussi() {
    // Tested before the bonus rule, since 18 is also a multiple of 3. Level 3 finished with fewer
    // than ViesDepart lives restores them; finished with the full number, it gets the plain
    // message.
    if (Etat.NiveauCourant == NbNiveaux) {
        TerminerJeu(TSon::ToutFini, TexteDernierNiveau);
        return;
    }
    Ecran().JouerSon(TSon::NivFini);
    if (Etat.NiveauCourant % PeriodeBonus == 0 && Etat.Vies < ViesDepart) {
        Ecran().AfficherMessage(TSorteMessage::Information, TexteNiveauBonus);
        Etat.Vies = ViesDepart;
        Ecran().AfficherNombre(TCompteur::Vies, Etat.Vies);
    } else {
        Ecran().AfficherMessage(TSorteMessage::Information, TexteNiveauReussi);
    }
    NiveauSuivant();
}

} // namespace

// NiveauCourant is not reset here: play begins at the level after the one it holds, so 0 gives
// level 1.
void NouveauJeu() {
    // The screens offer no game when the level file could not be read, but the rules must not
    // rely on it.
    if (const auto raison = RaisonDeNePasJouer()) {
        Ecran().AfficherMessage(TSorteMessage::Avertissement, *raison);
        Ecran().FermerJeu();
        return;
    }
    Etat.Vies = ViesDepart;
    Ecran().AfficherNombre(TCompteur::Vies, Etat.Vies);
    Etat.PartieLancee = false;
    NiveauSuivant();
}

void NiveauSuivant() {
    ++Etat.NiveauCourant;
    Ecran().AfficherNombre(TCompteur::Niveau, Etat.NiveauCourant);
    Etat.NiveauReussi = false;
    for (int k = Etat.NbEnnemis + 1; k <= MaxEnnemis; ++k) {
        Ecran().CacherImage(ImageEnnemi(k));
    }
    // The count comes from the level table because NiveauActuel still holds the previous level
    // until DemarrerNiveau copies the new one.
    for (int k = Etat.Niveaux[Etat.NiveauCourant].NbCadeaux + 1; k <= MaxCadeaux; ++k) {
        Ecran().CacherImage(ImageCadeau(k));
    }
    DemarrerNiveau();
}

namespace {

std::optional<std::string> RefusNiveau(int numero) {
    // A non-zero entry is the line where reading this level failed; it is reported before the
    // record itself is looked at.
    if (const std::int32_t ligne = Etat.LignesIllisibles[numero]; ligne != 0) {
        return "Niveau " + std::to_string(numero) + " endommagé : illisible à la ligne " +
               std::to_string(ligne) + " de son recueil.";
    }
    return VerifierNiveau(Etat.Niveaux[numero], numero, Etat.NbEnnemis);
}

} // namespace

void DemarrerNiveau() {
    // Only the level about to be played is checked, for the enemies this game uses: a damaged
    // record elsewhere in the file stops no other game.
    const int numero = Etat.NiveauCourant;
    if (const auto dommage = RefusNiveau(numero)) {
        Ecran().AfficherMessage(TSorteMessage::Erreur, *dommage);
        Ecran().FermerJeu();
        return;
    }
    Etat.Capture = false;
    Etat.FinDePhase = false;
    // The start cells and PlacerCadeaux read this copy, so it must be made first. A restart after
    // a lost life copies the record again.
    Etat.NiveauActuel = Etat.Niveaux[Etat.NiveauCourant];
    DessinerDecorEtTrouverPorte();
    Etat.JoueurX = Etat.NiveauActuel.DepartJoueur.X;
    Etat.JoueurY = Etat.NiveauActuel.DepartJoueur.Y;
    for (int i = 1; i <= Etat.NbEnnemis; ++i) {
        Etat.EnnemiX[i] = Etat.NiveauActuel.DepartEnnemis[i].X;
        Etat.EnnemiY[i] = Etat.NiveauActuel.DepartEnnemis[i].Y;
    }
    DistribuerStrategies();
    PlacerCadeaux();
    Etat.PorteOuverte = false;
    Ecran().CacherImage(ImagePorteOuv);
    EteindreFeux();
    Etat.Touche = DirAucune;
    Etat.JoueurTombe = false;
    Etat.DemandeFeu = false;
    Etat.Abandon = false;
    for (int i = 1; i <= Etat.NbEnnemis; ++i) {
        Etat.EnnemiDir[i] = DirAucune;
        Etat.EnnemiTombe[i] = false;
    }
    Etat.PhaseAnim = 0;
    Etat.Cycle = 0;
    Etat.DebutNiveau = true;
    // The first tick runs at once, without waiting for the clock. When the restart comes from
    // ResoudreFinDePhase, this call is nested in another EtapeJeu; it goes no deeper because
    // FinDePhase was cleared above, so it takes the update branch.
    EtapeJeu();
}

void HorlogeTimer() {
    // The clock stays off during the tick, messages included, until MettreAJourJeu turns it on
    // again as its last step.
    Ecran().ActiverHorloge(false);
    EtapeJeu();
}

void EtapeJeu() {
    Etat.PhaseAnim = static_cast<std::uint8_t>(1 - Etat.PhaseAnim);
    // Runs from 0 to 99 and wraps, which gives the enemy strategies four spans of 25 ticks.
    Etat.Cycle = static_cast<std::uint8_t>((Etat.Cycle + 1) % 100);
    MontrerFigure(ImageJou, true, Etat.JoueurX, Etat.JoueurY, Etat.JoueurTombe, Etat.Touche);
    for (int i = 1; i <= Etat.NbEnnemis; ++i) {
        MontrerFigure(ImageEnnemi(i), false, Etat.EnnemiX[i], Etat.EnnemiY[i], Etat.EnnemiTombe[i],
                      Etat.EnnemiDir[i]);
    }
    // The first level of a game starts without this message, as NouveauJeu cleared PartieLancee.
    // Later levels and restarts after a capture show it, once the figures stand at their starts.
    if (Etat.DebutNiveau && Etat.PartieLancee) {
        Ecran().AfficherMessage(TSorteMessage::Avertissement, TextePret);
    }
    Etat.DebutNiveau = false;
    Etat.PartieLancee = true;
    if (Etat.FinDePhase) {
        ResoudreFinDePhase();
    } else {
        MettreAJourJeu();
    }
}

void MettreAJourJeu() {
    // A player who gives up neither burns nor moves: the keys of that tick do not count.
    const bool abandon = Etat.Abandon;
    Etat.Abandon = false;
    VieillirFeux();
    if (Etat.DemandeFeu && !abandon) {
        BrulerSousJoueur();
    }
    // Cleared even when the player gives up, so that the request does not burn a cell on a later
    // tick.
    Etat.DemandeFeu = false;
    if (!abandon) {
        DeplacerJoueur();
    }
    for (int i = 1; i <= Etat.NbEnnemis; ++i) {
        DeplacerEnnemi(static_cast<std::uint8_t>(i));
    }
    for (int i = 1; i <= Etat.NbEnnemis; ++i) {
        BrulerSousEnnemi(static_cast<std::uint8_t>(i));
    }
    // One test after every move: figures that swap cells within the tick do not meet.
    // A life given up ends as a capture.
    if (abandon || EnnemiDansLaCase(Etat.JoueurX, Etat.JoueurY)) {
        Etat.Capture = true;
    }
    // One outcome per tick, capture first: a player caught in the open door's cell loses a life
    // and does not finish the level. The door is tested before the gifts, so a last gift lying in
    // the door's cell opens it on this tick and the level ends on the next one at the earliest.
    if (Etat.Capture) {
        PerdreUneVie();
    } else if (EntreDansLaPorte()) {
        Etat.NiveauReussi = true;
    } else if (const int j = CadeauSousLeJoueur(); j != 0) {
        PrendreCadeau(j);
    }
    if (Etat.Capture || Etat.NiveauReussi) {
        Etat.FinDePhase = true;
    }
    // Needed after a capture or a success too, since the outcome is resolved by the next tick.
    Ecran().ActiverHorloge(true);
}

void ResoudreFinDePhase() {
    if (Etat.Capture) {
        ResoudreCapture();
    } else if (Etat.NiveauReussi) {
        ResoudreNiveauReussi();
    }
}

} // namespace zelvik
