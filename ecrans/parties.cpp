#include "ecrans/parties.h"

#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/plateforme/messages.h"
#include "jeu/etat.h"
#include "jeu/partie.h"
#include "tools/partie/sha256.h"
#include "tools/partie/touches.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <iostream>

namespace zelvik::ecrans {

namespace {

constexpr std::array<std::uint8_t, 3> FacteursConnus = {7, 4, 1};

// The speed slider's position that gives the clock this interval.
int VitesseDe(int intervalle) {
    return std::clamp((IntervalleHorloge(0) - intervalle + 12) / 25, 0, 4);
}

// A game the rules will play, with settings a record can hold.
bool ReglagesEnregistrables() {
    return Etat.NbEnnemis >= 1 && Etat.NbEnnemis <= MaxEnnemis &&
           std::find(FacteursConnus.begin(), FacteursConnus.end(), Etat.FacteurDifficulte) !=
               FacteursConnus.end() &&
           Etat.NiveauCourant < NbNiveaux;
}

// 2026-12-19T04:04:27Z as a player reads it: 19/12/2026 à 04:04 (UTC); anything else as it is.
QString DateLisible(const std::string& date) {
    const QString texte = QString::fromStdString(date);
    if (texte.size() != 20 || texte[10] != QLatin1Char('T') || !texte.endsWith(QLatin1Char('Z'))) {
        return texte;
    }
    return QStringLiteral("%1/%2/%3 à %4 (UTC)")
        .arg(texte.mid(8, 2), texte.mid(5, 2), texte.left(4), texte.mid(11, 5));
}

std::string Court(const std::string& empreinte) {
    return empreinte.substr(0, 12) + "…";
}

} // namespace

TNiveauxJoues ReconnaitreNiveaux(const std::filesystem::path& fichier) {
    std::error_code erreur;
    std::filesystem::path absolu = std::filesystem::absolute(fichier, erreur);
    if (erreur) {
        absolu = fichier;
    }
    return {absolu.lexically_normal(), partie::Sha256Fichier(absolu).value_or(std::string())};
}

TEnregistrementJeu::TEnregistrementJeu(const TFormJeu& formJeu, TNiveauxJoues niveaux,
                                       std::optional<std::filesystem::path> dossier)
    : formJeu_(formJeu), niveaux_(std::move(niveaux)), dossier_(std::move(dossier)) {}

void TEnregistrementJeu::NouvellePartie() {
    // A game the record could not replay is not recorded: levels that could not be read for
    // their digest, or a generator other than the game's own.
    const auto dossier = dossier_ ? dossier_ : partie::DossierParties();
    if (!dossier) {
        std::cerr << "zelvik : la partie ne sera pas enregistrée : ni XDG_DATA_HOME ni HOME ne "
                     "donnent de dossier.\n";
    } else if (!niveaux_.Sha256.empty() && &Hasard() == &HasardDuJeu() &&
               ReglagesEnregistrables()) {
        partie::TEntete entete;
        entete.Date = partie::DateMaintenant();
        entete.Graine = HasardDuJeu().Graine();
        entete.Pas = HasardDuJeu().Pas();
        entete.FacteurDifficulte = Etat.FacteurDifficulte;
        entete.NbEnnemis = Etat.NbEnnemis;
        entete.Vitesse = VitesseDe(formJeu_.Horloge.interval());
        entete.Niveau = Etat.NiveauCourant + 1;
        entete.FichierNiveaux = niveaux_.Fichier.string();
        entete.Sha256 = niveaux_.Sha256;
        enregistreur_.Commencer(entete, *dossier);
    }
    // A first level that cannot be played closes the screen at once, as the rules' outcome.
    reglesEnCours_ = true;
    NouveauJeu();
    reglesEnCours_ = false;
}

void TEnregistrementJeu::Tick() {
    // The key as this tick reads it, whoever set it: the player, a pad or the robot.
    enregistreur_.NoterTouche(partie::ToucheLue());
    reglesEnCours_ = true;
    HorlogeTimer();
    reglesEnCours_ = false;
}

void TEnregistrementJeu::Fin() {
    // Closed by the rules: the last life lost or the last level won; otherwise by the player.
    partie::TIssue issue = partie::TIssue::Fermee;
    if (reglesEnCours_ && Etat.Capture && Etat.Vies == 0) {
        issue = partie::TIssue::Perdue;
    } else if (reglesEnCours_ && Etat.NiveauReussi) {
        issue = partie::TIssue::Gagnee;
    }
    enregistreur_.Terminer(issue, Etat.NiveauCourant, Etat.Vies);
}

TRevoirPartie::TRevoirPartie(TFormJeu& formJeu) : formJeu_(formJeu) {}

TRevoirPartie::~TRevoirPartie() {
    // A program told to end in the middle of a replay leaves no screen behind that is gone.
    if (&Ecran() == this) {
        ChoisirEcran(&formJeu_);
    }
}

std::optional<std::string> TRevoirPartie::Revoir(const std::filesystem::path& fichier,
                                                 const TNiveauxJoues& niveauxCharges) {
    const std::string nom = fichier.string();
    // As "Jouer": no game without every picture.
    if (!formJeu_.ImagesChargees()) {
        return "La partie « " + nom +
               " » ne peut pas être revue :\rles images du jeu n'ont pas pu être chargées au "
               "démarrage.";
    }
    const auto lu = partie::LireFichierPartie(fichier);
    if (const auto* erreur = std::get_if<std::string>(&lu)) {
        return "La partie « " + nom + " » ne peut pas être revue :\r" + *erreur;
    }
    const partie::TPartie& partie = std::get<partie::TPartie>(lu);
    const partie::TEntete& entete = partie.Entete;

    // The levels read at start-up when they are the record's, otherwise the file it names.
    std::optional<TNiveaux> niveauxDuJeu;
    const bool jouablesDuJeu = Etat.NiveauxJouables;
    if (!Etat.NiveauxJouables || niveauxCharges.Sha256 != entete.Sha256) {
        const auto empreinte = partie::Sha256Fichier(entete.FichierNiveaux);
        if (!empreinte || *empreinte != entete.Sha256) {
            return "La partie « " + nom + " » a été jouée sur d'autres niveaux (sha256 " +
                   Court(entete.Sha256) + ") que ceux de « " + niveauxCharges.Fichier.string() +
                   " » (sha256 " + Court(niveauxCharges.Sha256) + ") et « " +
                   entete.FichierNiveaux + " » ne les a plus.";
        }
        TNiveaux niveaux{};
        const TChargementNiveaux chargement = ChargerFichierNiveaux(entete.FichierNiveaux, niveaux);
        if (!chargement.Jouables) {
            return "La partie « " + nom + " » ne peut pas être revue :\r" + chargement.Erreur;
        }
        niveauxDuJeu = Etat.Niveaux;
        Etat.Niveaux = niveaux;
        Etat.NiveauxJouables = true;
    }

    // The game's own generator goes on afterwards where it stood, as if nothing had been
    // replayed.
    const THasardGraine hasardDuJeu = HasardDuJeu();
    const int intervalle = formJeu_.Horloge.interval();
    const QString titre = formJeu_.windowTitle();
    TSuiviPartie* suivi = formJeu_.Suivi();

    Etat.NbEnnemis = static_cast<std::uint8_t>(entete.NbEnnemis);
    Etat.FacteurDifficulte = entete.FacteurDifficulte;
    Etat.NiveauCourant = static_cast<std::uint8_t>(entete.Niveau - 1);
    SemerHasard(entete.Graine);
    HasardDuJeu().Avancer(entete.Pas);
    touches_ = partie.Touches;
    suivante_ = 0;
    formJeu_.Horloge.setInterval(IntervalleHorloge(entete.Vitesse));
    formJeu_.setWindowTitle(TitreProgramme + QStringLiteral(" — Partie du ") +
                            DateLisible(entete.Date));
    formJeu_.Suivre(this);

    formJeu_.MontrerModal();

    formJeu_.Suivre(suivi);
    formJeu_.setWindowTitle(titre);
    formJeu_.Horloge.setInterval(intervalle);
    HasardDuJeu() = hasardDuJeu;
    if (niveauxDuJeu) {
        Etat.Niveaux = *niveauxDuJeu;
        Etat.NiveauxJouables = jouablesDuJeu;
    }
    Etat.NiveauCourant = 0;
    return std::nullopt;
}

void TRevoirPartie::NouvellePartie() {
    ChoisirEcran(this);
    NouveauJeu();
}

void TRevoirPartie::Tick() {
    if (suivante_ >= touches_.size()) {
        // The record stops here: the player closed the game, or the program was stopped.
        formJeu_.Horloge.stop();
        formJeu_.close();
        return;
    }
    // Only the record's keys count: whatever the keyboard did meanwhile is undone.
    Etat.Touche = DirAucune;
    Etat.DemandeFeu = false;
    Etat.Abandon = false;
    partie::AppliquerTouche(touches_[suivante_++]);
    HorlogeTimer();
}

void TRevoirPartie::Fin() {
    ChoisirEcran(&formJeu_);
}

void TRevoirPartie::DessinerCase(int gauche, int haut, TDessinCase dessin) {
    formJeu_.DessinerCase(gauche, haut, dessin);
}

void TRevoirPartie::PlacerImage(TImageJeu image, int gauche, int haut) {
    formJeu_.PlacerImage(image, gauche, haut);
}

void TRevoirPartie::MontrerSprite(TImageJeu image, std::uint8_t numero) {
    formJeu_.MontrerSprite(image, numero);
}

void TRevoirPartie::AfficherNombre(TCompteur compteur, int valeur) {
    formJeu_.AfficherNombre(compteur, valeur);
}

void TRevoirPartie::JouerSon(TSon son) {
    formJeu_.JouerSon(son);
}

void TRevoirPartie::ActiverHorloge(bool active) {
    formJeu_.ActiverHorloge(active);
}

void TRevoirPartie::FermerJeu() {
    formJeu_.FermerJeu();
}

void TRevoirPartie::AfficherMessage(TSorteMessage sorte, std::string_view texte) {
    // Answered after a while unless the player answers first; the count tells a late answer
    // that its box is gone.
    const int numero = ++boites_;
    QTimer::singleShot(AttenteBoite, &formJeu_, [this, numero] {
        if (numero != boites_) {
            return;
        }
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boite->accept();
        }
    });
    formJeu_.AfficherMessage(sorte, texte);
    ++boites_;
}

} // namespace zelvik::ecrans
