#include "ecrans/ZelvJeu.h"

#include "ecrans/fichiers_images.h"
#include "ecrans/parties.h"
#include "ecrans/plateforme/messages.h"
#include "jeu/etat.h"
#include "jeu/partie.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include <string_view>

namespace zelvik::ecrans {

namespace {

const QColor Sarcelle(0, 128, 128);
const QColor Cyan(0, 255, 255);

constexpr int TaillePoliceCompteurs = 32;

constexpr std::string_view TextePause = "Jeu en pause.";

// The sounds in the order of their players, which is the order of TSon.
constexpr std::array<std::string_view, NbSons> FichiersSons = {
    "zelvdata\\cadeau.wav",   "zelvdata\\perduvie.wav", "zelvdata\\nivfini.wav",
    "zelvdata\\gameover.wav", "zelvdata\\toutfini.wav", "zelvdata\\porteouv.wav",
};

QRect Carre(int gauche, int haut) {
    return {gauche, haut, TailleCase, TailleCase};
}

TImage* ImageIntegree(QWidget* parent, QRect rectangle, bool transparent, const char* ressource) {
    auto* image = new TImage(parent, rectangle, transparent);
    TBitmap bitmap;
    if (bitmap.ChargerRessource(QString::fromLatin1(ressource))) {
        image->DonnerImage(bitmap);
    }
    return image;
}

QLabel* Compteur(QWidget* parent, int gauche) {
    return CreerLabel(parent, {gauche, 520}, QStringLiteral("0"), PoliceSans(TaillePoliceCompteurs),
                      Cyan, Sarcelle);
}

TSorteBoite SorteBoite(TSorteMessage sorte) {
    switch (sorte) {
    case TSorteMessage::Information:
        return TSorteBoite::Information;
    case TSorteMessage::Erreur:
        return TSorteBoite::Erreur;
    case TSorteMessage::Avertissement:
        break;
    }
    return TSorteBoite::Avertissement;
}

// The key a gamepad's command stands for.
int CodeDeCommande(TCommande commande) {
    switch (commande) {
    case TCommande::Gauche:
        return CodeGauche;
    case TCommande::Haut:
        return CodeHaut;
    case TCommande::Droite:
        return CodeDroite;
    case TCommande::Bas:
        return CodeBas;
    case TCommande::Feu:
        return CodeEspace;
    case TCommande::Pause:
        return CodePause;
    case TCommande::Abandon:
        return CodeRetour;
    }
    return CodeAutreTouche;
}

} // namespace

std::optional<std::string> OuvrirSonsJeu(TSonsJeu& sons, const std::filesystem::path& base) {
    for (std::size_t k = 0; k < FichiersSons.size(); ++k) {
        if (auto erreur = sons[k].Ouvrir(FichiersSons[k], base)) {
            return erreur;
        }
    }
    return std::nullopt;
}

TImagesJeu ChargerImagesJeu(const std::filesystem::path& base) {
    TImagesJeu images;
    // Stops at the first failure: the pictures after it are not read.
    const auto charger = [&](TBitmap& bitmap, std::string_view nom) {
        images.Erreur = bitmap.Charger(nom, base);
        if (images.Erreur) {
            return false;
        }
        ++images.Chargees;
        return true;
    };
    for (std::size_t kind = 0; kind < FichiersCases.size(); ++kind) {
        if (!charger(images.Cases[kind], FichiersCases[kind])) {
            return images;
        }
    }
    if (!charger(images.Cadeau, FichierCadeau)) {
        return images;
    }
    for (std::size_t n = 0; n < images.Sprites.size(); ++n) {
        if (!charger(images.Sprites[n], FichierSprite(static_cast<int>(n)))) {
            return images;
        }
    }
    return images;
}

int CodeTouche(int toucheQt) {
    switch (toucheQt) {
    case Qt::Key_Pause:
        return CodePause;
    case Qt::Key_Backspace:
        return CodeRetour;
    case Qt::Key_Escape:
        return CodeEchap;
    case Qt::Key_Space:
        return CodeEspace;
    case Qt::Key_Left:
        return CodeGauche;
    case Qt::Key_Up:
        return CodeHaut;
    case Qt::Key_Right:
        return CodeDroite;
    case Qt::Key_Down:
        return CodeBas;
    case Qt::Key_F1:
        return CodeAide;
    default:
        return CodeAutreTouche;
    }
}

TFormJeu::TFormJeu()
    : TFiche(TitreProgramme, Sarcelle), Decor(new TDecor(this, {0, 0, 800, 480})),
      SigleCadeaux(ImageIntegree(this, Carre(40, 520), true, ":/siglecadeaux.bmp")),
      SigleVies(ImageIntegree(this, Carre(680, 520), true, ":/siglevies.bmp")),
      SigleNiveau(ImageIntegree(this, Carre(380, 520), false, ":/sigleniveau.bmp")),
      LabelCadeaux(Compteur(this, 100)), LabelNiveau(Compteur(this, 440)),
      LabelVies(Compteur(this, 740)),
      ImagePorteOuv(ImageIntegree(this, Carre(Cache, Cache), false, ":/porteouv.bmp")),
      ImageJou(ImageIntegree(this, Carre(Cache, Cache), true, ":/joueur.bmp")),
      ImageFeu(ImageIntegree(this, Carre(Cache, Cache), false, ":/feu.bmp")),
      manettes_([this](TCommande commande, bool appui) {
          // Given once the pads have been read: a box the key opens then waits outside the
          // reading, which goes on meanwhile.
          QMetaObject::invokeMethod(
              this, [this, commande, appui] { CommandeManette(commande, appui); },
              Qt::QueuedConnection);
      }) {
    ImageFeu->hide();
    setFocusPolicy(Qt::StrongFocus);
    Horloge.setTimerType(Qt::PreciseTimer);
    Horloge.setInterval(0);
    QObject::connect(&Horloge, &QTimer::timeout, this, [this] {
        pilote_.AvantTour();
        if (suivi_ != nullptr) {
            suivi_->Tick();
        } else {
            HorlogeTimer();
        }
        pilote_.ApresTour();
    });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this,
                     [this](Qt::ApplicationState etat) {
                         if (etat != Qt::ApplicationActive) {
                             RelacherTouches();
                         }
                     });
    ChoisirEcran(this);
}

TFormJeu::~TFormJeu() {
    Horloge.stop();
    if (&Ecran() == this) {
        ChoisirEcran(nullptr);
    }
}

std::optional<std::string> TFormJeu::OuvrirSons(const std::filesystem::path& base) {
    return OuvrirSonsJeu(sons_, base);
}

std::optional<std::string> TFormJeu::FormCreate(const std::filesystem::path& base) {
    return FormCreate(ChargerImagesJeu(base));
}

std::optional<std::string> TFormJeu::FormCreate(const TImagesJeu& images) {
    // The pictures are taken in the order they were loaded, up to the one that failed.
    std::size_t prises = 0;
    const auto prendre = [&](TBitmap& bitmap, const TBitmap& chargee) {
        if (prises == images.Chargees) {
            return false;
        }
        ++prises;
        bitmap = chargee;
        return true;
    };
    for (std::size_t kind = 0; kind < ImagesCases.size(); ++kind) {
        if (!prendre(ImagesCases[kind], images.Cases[kind])) {
            return images.Erreur;
        }
    }
    TBitmap cadeau;
    if (!prendre(cadeau, images.Cadeau)) {
        return images.Erreur;
    }
    for (int j = 1; j <= MaxCadeaux; ++j) {
        ImagesCadeaux[j] = new TImage(this, Carre(0, 0), true);
        ImagesCadeaux[j]->DonnerImage(cadeau);
    }
    for (int i = 1; i <= MaxEnnemis; ++i) {
        ImagesEnnemis[i] = new TImage(this, Carre(0, 0), true);
    }
    for (std::size_t n = 0; n < Sprites.size(); ++n) {
        if (!prendre(Sprites[n], images.Sprites[n])) {
            return images.Erreur;
        }
    }
    imagesChargees_ = true;
    return std::nullopt;
}

void TFormJeu::FormKeyDown(int code) {
    // A demonstration is only watched: any command ends it.
    if (pilote_.Mode() == TModeRobot::Demonstration) {
        close();
        return;
    }
    // The player takes his figure back from the robot with the key of that very tick.
    if (pilote_.Mode() == TModeRobot::Aide &&
        (code == CodeEspace || (code >= CodeGauche && code <= CodeBas))) {
        pilote_.Confier(TModeRobot::Joueur);
    }
    // A life given up takes no other key before the tick that reads it.
    if (Etat.Abandon && code != CodePause && code != CodeEchap) {
        return;
    }
    switch (code) {
    case CodeAide:
        // A replayed game is only watched: the robot may not play it differently.
        if (suivi_ != nullptr && !suivi_->AccepteAide()) {
            return;
        }
        if (pilote_.Mode() == TModeRobot::Joueur && pilote_.Confier(TModeRobot::Aide)) {
            MarquerAide();
            if (AideCommencee) {
                AideCommencee();
            }
        }
        return;
    case CodeEspace:
        Etat.DemandeFeu = true;
        return;
    case CodeGauche:
        Etat.Touche = DirGauche;
        return;
    case CodeHaut:
        Etat.Touche = DirHaut;
        return;
    case CodeDroite:
        Etat.Touche = DirDroite;
        return;
    case CodeBas:
        Etat.Touche = DirBas;
        return;
    case CodePause:
    case CodeEchap:
        Etat.Touche = DirAucune;
        MettreEnPause();
        return;
    case CodeRetour:
        AbandonnerVie();
        return;
    default:
        Etat.Touche = DirAucune;
        return;
    }
}

void TFormJeu::FormKeyUp(int code) {
    // Releasing any arrow clears the direction, whichever one is held at that moment.
    if (code >= CodeGauche && code <= CodeBas) {
        Etat.Touche = DirAucune;
    }
}

void TFormJeu::FormClose() {
    Horloge.stop();
}

void TFormJeu::RelacherTouches() {
    Etat.Touche = DirAucune;
}

void TFormJeu::MettreEnPause() {
    // Only between two ticks of a game under way: during a box the clock is already stopped.
    if (!Horloge.isActive()) {
        return;
    }
    AfficherMessage(TSorteMessage::Information, TextePause);
}

void TFormJeu::AbandonnerVie() {
    // As the pause: a box already stops the clock, and between games there is no life to lose.
    if (!Horloge.isActive()) {
        return;
    }
    Etat.Touche = DirAucune;
    Etat.Abandon = true;
}

void TFormJeu::MarquerAide() {
    if (suivi_ != nullptr) {
        suivi_->MarquerAide();
    }
}

void TFormJeu::SurAffichage() {
    // Out of the way of the program's start: the pads are looked for when a first game starts.
    manettes_.Ouvrir();
    ChoisirEcran(this);
    activateWindow();
    setFocus();
    pilote_.NouvellePartie();
    if (suivi_ != nullptr) {
        suivi_->NouvellePartie();
    } else {
        NouveauJeu();
    }
}

void TFormJeu::closeEvent(QCloseEvent* evenement) {
    FormClose();
    evenement->accept();
    if (suivi_ != nullptr) {
        suivi_->Fin();
    }
}

void TFormJeu::changeEvent(QEvent* evenement) {
    // The release of a key held while the window loses the focus goes to the other window.
    if (evenement->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            manettes_.Rappeler();
        } else {
            RelacherTouches();
        }
    }
    TFiche::changeEvent(evenement);
}

void TFormJeu::focusOutEvent(QFocusEvent* evenement) {
    RelacherTouches();
    TFiche::focusOutEvent(evenement);
}

void TFormJeu::keyPressEvent(QKeyEvent* evenement) {
    // A held key repeats its key-down, which sets the same value again.
    FormKeyDown(CodeTouche(evenement->key()));
}

void TFormJeu::keyReleaseEvent(QKeyEvent* evenement) {
    // A held key comes as release and press pairs marked as repeats: the key is still down.
    if (evenement->isAutoRepeat()) {
        return;
    }
    FormKeyUp(CodeTouche(evenement->key()));
}

void TFormJeu::CommandeManette(TCommande commande, bool appui) {
    if (!isVisible()) {
        return;
    }
    // A player on a pad answers the game's boxes with it, as "OK" on the keyboard.
    const bool reponse = commande == TCommande::Feu || commande == TCommande::Pause;
    if (appui && reponse && FermerBoiteActive(this)) {
        return;
    }
    // While a box or another window has the focus, the pads are not heard, as the keyboard.
    if (QApplication::activeWindow() != this) {
        return;
    }
    const int code = CodeDeCommande(commande);
    if (appui) {
        FormKeyDown(code);
    } else {
        FormKeyUp(code);
    }
}

bool TFormJeu::focusNextPrevChild(bool) {
    // Tab is a key like any other here: nothing on this screen takes the focus.
    return false;
}

TImage* TFormJeu::ImageDe(TImageJeu image) const {
    switch (image.Sorte) {
    case TSorteImage::Joueur:
        return ImageJou;
    case TSorteImage::PorteOuverte:
        return ImagePorteOuv;
    case TSorteImage::Cadeau:
        return image.Numero >= 1 && image.Numero <= MaxCadeaux ? ImagesCadeaux[image.Numero]
                                                               : nullptr;
    case TSorteImage::Ennemi:
        return image.Numero >= 1 && image.Numero <= MaxEnnemis ? ImagesEnnemis[image.Numero]
                                                               : nullptr;
    }
    return nullptr;
}

QLabel* TFormJeu::LabelDe(TCompteur compteur) const {
    switch (compteur) {
    case TCompteur::Cadeaux:
        return LabelCadeaux;
    case TCompteur::Niveau:
        return LabelNiveau;
    case TCompteur::Vies:
        return LabelVies;
    }
    return nullptr;
}

void TFormJeu::DessinerCase(int gauche, int haut, TDessinCase dessin) {
    const auto numero = static_cast<std::size_t>(dessin);
    const TBitmap* bitmap = dessin == DessinFeu           ? &ImageFeu->Image()
                            : numero < ImagesCases.size() ? &ImagesCases[numero]
                                                          : nullptr;
    if (bitmap == nullptr || bitmap->Vide()) {
        return;
    }
    Decor->Dessiner({gauche, haut}, bitmap->Opaque());
}

void TFormJeu::PlacerImage(TImageJeu image, int gauche, int haut) {
    if (TImage* cible = ImageDe(image)) {
        cible->move(gauche, haut);
    }
}

void TFormJeu::MontrerSprite(TImageJeu image, std::uint8_t numero) {
    TImage* cible = ImageDe(image);
    if (cible == nullptr || numero >= NbSprites) {
        return;
    }
    cible->DonnerImage(Sprites[numero]);
}

void TFormJeu::AfficherNombre(TCompteur compteur, int valeur) {
    if (QLabel* label = LabelDe(compteur)) {
        ChangerTexte(label, QString::number(valeur));
    }
}

void TFormJeu::JouerSon(TSon son) {
    const auto numero = static_cast<std::size_t>(son);
    if (numero < sons_.size()) {
        sons_[numero].Jouer();
    }
}

void TFormJeu::ActiverHorloge(bool active) {
    // An interval of 0 keeps the clock still, as before the home screen has set the speed.
    if (!active || Horloge.interval() <= 0) {
        Horloge.stop();
        return;
    }
    if (!Horloge.isActive()) {
        Horloge.start();
    }
}

void TFormJeu::FermerJeu() {
    close();
}

void TFormJeu::AfficherMessage(TSorteMessage sorte, std::string_view texte) {
    // No tick may run while the box waits for "OK", and the keys released meanwhile go to the
    // box.
    const bool enMarche = Horloge.isActive();
    Horloge.stop();
    RelacherTouches();
    QString message = QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
    if (sorte == TSorteMessage::Erreur && !fichierNiveaux_.empty()) {
        message = QString::fromStdString(fichierNiveaux_) + QStringLiteral(" : ") + message;
    }
    AfficherBoite(SorteBoite(sorte), message);
    if (enMarche && isVisible()) {
        Horloge.start();
    }
}

} // namespace zelvik::ecrans
