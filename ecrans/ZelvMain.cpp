#include "ecrans/ZelvMain.h"

#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvJeu.h"
#include "ecrans/choix_recueil.h"
#include "ecrans/plateforme/jpeg.h"
#include "ecrans/plateforme/messages.h"
#include "jeu/etat.h"
#include "jeu/hasard.h"
#include "jeu/niveaux.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

namespace zelvik::ecrans {

namespace {

const QColor Rouge(255, 0, 0);
const QColor Jaune(255, 255, 0);
const QColor Cyan(0, 255, 255);

const QString TexteEcranTropPetit =
    QStringLiteral("Passez en résolution 800x600 minimum\ret en 256 couleurs au moins\r"
                   "avant de lancer ce programme");
const QString TexteNiveauxIllisibles =
    QStringLiteral("Impossible de jouer : les niveaux n'ont pas pu être lus au démarrage.");
const QString TexteImagesManquantes = QStringLiteral(
    "Impossible de jouer : les images du jeu n'ont pas pu être chargées au démarrage.");

constexpr int CodeA = 'a';
constexpr int DernierDecalage = NbNiveaux - 1; // 'r' starts at level 18

QLabel* Legende(QWidget* parent, QPoint position, const QString& texte, QColor couleur) {
    return CreerLabel(parent, position, texte, PoliceSans(11), couleur, Rouge);
}

QPushButton* Bouton(QWidget* parent, QRect rectangle, const QString& texte) {
    auto* bouton = new QPushButton(texte, parent);
    bouton->setGeometry(rectangle);
    return bouton;
}

// A track bar whose tick marks are drawn in the form's text colour: the style's own, a darker
// shade of the background, hardly shows on the home screen's red.
class TBarre final : public QSlider {
  public:
    explicit TBarre(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter peintre(this);
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        peintre.drawComplexControl(QStyle::CC_Slider, option);
        peintre.setPen(palette().color(QPalette::WindowText));
        for (int valeur = minimum(); valeur <= maximum(); valeur += tickInterval()) {
            option.sliderPosition = valeur;
            const QRect poignee =
                style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
            const int haut = poignee.bottom() + EcartGraduation;
            peintre.drawLine(poignee.center().x(), haut, poignee.center().x(),
                             std::min(haut + LongueurGraduation, height() - 1));
        }
    }

  private:
    static constexpr int EcartGraduation = 2;
    static constexpr int LongueurGraduation = 4;
};

QSlider* Barre(QWidget* parent, QRect rectangle, int min, int max, int position) {
    auto* barre = new TBarre(parent);
    barre->setGeometry(rectangle);
    barre->setRange(min, max);
    barre->setValue(position);
    barre->setSingleStep(1);
    barre->setPageStep(1);
    barre->setTickPosition(QSlider::TicksBelow);
    barre->setTickInterval(1);
    return barre;
}

void MettreEnJaune(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Jaune);
    palette.setColor(QPalette::ButtonText, Jaune);
    widget->setPalette(palette);
}

QGroupBox* GroupeDifficulte(QWidget* parent, std::array<QRadioButton*, 3>& items) {
    auto* groupe = new QGroupBox(QStringLiteral("Type de jeu"), parent);
    groupe->setGeometry(604, 490, 70, 80);
    MettreEnJaune(groupe);
    auto* colonne = new QVBoxLayout(groupe);
    // Three items in 70 pixels: little room around them and between the mark and the text.
    colonne->setContentsMargins(3, 0, 0, 0);
    colonne->setSpacing(0);
    const std::array<QString, 3> textes = {QStringLiteral("Facile"), QStringLiteral("Normal"),
                                           QStringLiteral("Ardu")};
    for (std::size_t k = 0; k < items.size(); ++k) {
        items[k] = new QRadioButton(textes[k], groupe);
        MettreEnJaune(items[k]);
        colonne->addWidget(items[k]);
    }
    items[0]->setChecked(true);
    return groupe;
}

// Shows the title picture given by `source`, or says why there is none.
void DonnerTitre(TImage& image, const std::function<TTitreDecode()>& source) {
    const TTitreDecode titre = source();
    if (titre.Image.isNull()) {
        AfficherBoite(TSorteBoite::Erreur, titre.Erreur);
        return;
    }
    TBitmap bitmap;
    bitmap.PrendreOpaque(titre.Image);
    image.DonnerImage(bitmap);
}

QSize TailleEcran() {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (ecran == nullptr) {
        return {};
    }
    return ecran->size() * ecran->devicePixelRatio();
}

} // namespace

// The title picture is held in the program as a JPEG file.
TTitreDecode DecoderTitre() {
    QFile ressource(QStringLiteral(":/titre.jpg"));
    if (!ressource.open(QIODevice::ReadOnly)) {
        return {QImage(), QStringLiteral("Image de titre introuvable.")};
    }
    const QByteArray octets = ressource.readAll();
    TJpegDecode decode = DecoderJpeg(std::as_bytes(std::span(octets.constData(), octets.size())));
    if (decode.Image.isNull()) {
        return {QImage(), QStringLiteral("Image de titre incorrecte : %1.")
                              .arg(QString::fromStdString(decode.Erreur))};
    }
    // Converted here to what the screen paints, so that the home screen has nothing left to do.
    return {decode.Image.convertToFormat(QImage::Format_RGB32), QString()};
}

TFormMain::TFormMain(const std::filesystem::path& base, std::filesystem::path fichierNiveaux,
                     const std::function<TTitreDecode()>& titre)
    : TFiche(QString(), Rouge), ImageTitre(new TImage(this, {0, 0, 800, 480}, false)),
      LabelVitesse(Legende(this, {250, 503}, QStringLiteral("VITESSE"), Jaune)),
      LabelEnnemis(Legende(this, {474, 503}, QStringLiteral("ADVERSAIRES"), Jaune)),
      LabelLente(Legende(this, {168, 520}, QStringLiteral("Lente"), Cyan)),
      LabelRapide(Legende(this, {352, 520}, QStringLiteral("Rapide"), Cyan)),
      Label1Ennemi(Legende(this, {436, 520}, QStringLiteral("1"), Cyan)),
      Label4Ennemis(Legende(this, {590, 520}, QStringLiteral("4"), Cyan)),
      BoutonInstructions(Bouton(this, {20, 500, 100, 40}, QStringLiteral("Instructions"))),
      BoutonJeu(Bouton(this, {680, 500, 100, 40}, QStringLiteral("Jouer"))),
      TrackVitesse(Barre(this, {200, 520, 150, 45}, 0, 4, PositionVitesseDepart)),
      TrackEnnemis(Barre(this, {440, 520, 150, 45}, 1, 4, 1)),
      Difficulte(GroupeDifficulte(this, ItemsDifficulte)), base_(base),
      fichierNiveaux_(std::move(fichierNiveaux)) {
    setTabOrder(BoutonInstructions, BoutonJeu);
    setTabOrder(BoutonJeu, TrackVitesse);
    setTabOrder(TrackVitesse, TrackEnnemis);
    setTabOrder(TrackEnnemis, ItemsDifficulte[0]);
    setTabOrder(ItemsDifficulte[0], ItemsDifficulte[1]);
    setTabOrder(ItemsDifficulte[1], ItemsDifficulte[2]);
    if (fichierNiveaux_.empty()) {
        recueils_ = niveaux::RecueilsDisponibles(base, niveaux::DossierRecueilsJoueur());
    }
    if (recueils_.size() > 1) {
        ListeRecueils = CreerListeRecueils(this, recueils_);
        const auto retenu = RecueilRetenu();
        for (std::size_t k = 0; retenu && k < recueils_.size(); ++k) {
            if (recueils_[k].Chemin == *retenu) {
                ListeRecueils->setCurrentIndex(static_cast<int>(k));
            }
        }
        setTabOrder(ItemsDifficulte[2], ListeRecueils);
        QObject::connect(ListeRecueils, &QComboBox::activated, this,
                         [this](int index) { ChoisirRecueil(index); });
    }
    BoutonInstructions->setFocus();

    QObject::connect(BoutonInstructions, &QPushButton::clicked, this,
                     [this] { BoutonInstructionsClick(); });
    QObject::connect(BoutonJeu, &QPushButton::clicked, this, [this] { BoutonJeuClick(); });
    // Every typed character is seen here before the focused control gets it.
    qApp->installEventFilter(this);

    // The picture is taken last, when the components are made: it may be decoded meanwhile on
    // another thread, while the first caption sets up the fonts.
    DonnerTitre(*ImageTitre, titre);
    InitPgm(base);
}

void TFormMain::InitPgm(const std::filesystem::path& base) {
    if (!ResolutionSuffisante(TailleEcran())) {
        AfficherBoite(TSorteBoite::Avertissement, TexteEcranTropPetit);
        // The program ends once its message loop runs; the rest of the start-up still happens.
        finDemandee_ = true;
    }
    SemerHasard(GraineHorloge());
    const TChargementNiveaux chargement = LireNiveauxChoisis(base);
    Etat.NiveauxJouables = chargement.Jouables;
    if (!chargement.Jouables) {
        // A file named on the command line is named in the error too: the player chose it.
        const std::string texte = fichierNiveaux_.empty()
                                      ? chargement.Erreur
                                      : fichierNiveaux_.string() + " : " + chargement.Erreur;
        AfficherBoite(TSorteBoite::Erreur, QString::fromStdString(texte));
        return;
    }
    Etat.NiveauCourant = 0;
}

TChargementNiveaux TFormMain::LireNiveauxChoisis(const std::filesystem::path& base) {
    if (!fichierNiveaux_.empty()) {
        return ChargerRecueil(fichierNiveaux_);
    }
    if (ListeRecueils != nullptr && ListeRecueils->currentIndex() > 0) {
        return ChargerRecueil(
            recueils_[static_cast<std::size_t>(ListeRecueils->currentIndex())].Chemin);
    }
    Etat.LignesIllisibles = {};
    return ChargerNiveaux(Etat.Niveaux, base);
}

void TFormMain::ChoisirRecueil(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= recueils_.size()) {
        return;
    }
    const TChargementNiveaux chargement = LireNiveauxChoisis(base_);
    Etat.NiveauxJouables = chargement.Jouables;
    if (!chargement.Jouables) {
        AfficherBoite(TSorteBoite::Erreur, QString::fromStdString(chargement.Erreur));
        return;
    }
    RetenirRecueil(recueils_[static_cast<std::size_t>(index)].Chemin);
}

void TFormMain::Relier(TFormJeu& formJeu, TFormInst& formInst) {
    Relier(formJeu, [&formInst]() -> TFormInst& { return formInst; });
}

void TFormMain::Relier(TFormJeu& formJeu, std::function<TFormInst&()> instructions) {
    formJeu_ = &formJeu;
    formInst_ = std::move(instructions);
}

int TFormMain::ItemDifficulte() const {
    for (std::size_t k = 0; k < ItemsDifficulte.size(); ++k) {
        if (ItemsDifficulte[k]->isChecked()) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

void TFormMain::BoutonJeuClick() {
    if (formJeu_ == nullptr) {
        return;
    }
    // A game needs its levels and all its pictures: after a start-up error none is offered.
    if (!Etat.NiveauxJouables) {
        AfficherBoite(TSorteBoite::Avertissement, TexteNiveauxIllisibles);
        return;
    }
    if (!formJeu_->ImagesChargees()) {
        AfficherBoite(TSorteBoite::Avertissement, TexteImagesManquantes);
        return;
    }
    formJeu_->Horloge.setInterval(IntervalleHorloge(TrackVitesse->value()));
    Etat.NbEnnemis = static_cast<std::uint8_t>(TrackEnnemis->value());
    if (const auto facteur = FacteurDeDifficulte(ItemDifficulte())) {
        Etat.FacteurDifficulte = *facteur;
    }
    formJeu_->MontrerModal();
    Etat.NiveauCourant = 0;
}

void TFormMain::BoutonInstructionsClick() {
    if (formInst_) {
        formInst_().MontrerModal();
    }
}

void TFormMain::ModeTriche(std::uint8_t touche) {
    const int n = touche - CodeA;
    if (n < 0 || n > DernierDecalage) {
        return;
    }
    Etat.NiveauCourant = static_cast<std::uint8_t>(n);
    if (n > 0) {
        AfficherBoite(TSorteBoite::Information,
                      QStringLiteral("Mode triche enclenché sur niveau %1\rDésenclenchez par la "
                                     "touche a")
                          .arg(n + 1));
    } else {
        AfficherBoite(TSorteBoite::Information, QStringLiteral("Mode triche désenclenché"));
    }
}

bool TFormMain::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::KeyPress) {
        return false;
    }
    // A key event goes first to the focused control, or to the window when none has the focus,
    // then up to its parents: only that first delivery counts, and only on this screen.
    QWidget* focus = QApplication::focusWidget();
    QWidget* premier = focus != nullptr && focus->window() == this ? focus : this;
    if (objet != premier) {
        return false;
    }
    const QString texte = static_cast<QKeyEvent*>(evenement)->text();
    if (texte.size() == 1 && texte.front().unicode() < 0x100) {
        // The box runs a loop of its own. Shown while the key still climbs to the parents, it
        // would let the focus move (a window manager giving it back when the box closes) and
        // the letter would count a second time: it is shown once the key has been delivered.
        const auto touche = static_cast<std::uint8_t>(texte.front().unicode());
        QMetaObject::invokeMethod(
            this, [this, touche] { ModeTriche(touche); }, Qt::QueuedConnection);
    }
    return false;
}

} // namespace zelvik::ecrans
