#include "editeur/fenetre.h"

#include "editeur/liste_niveaux.h"
#include "editeur/outils.h"
#include "editeur/palette.h"
#include "editeur/verifications.h"
#include "editeur/vue_grille.h"
#include "jeu/chemins.h"
#include "tools/niveaux/source_niveau.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QSaveFile>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <variant>

namespace zelvik::editeur {

namespace {

const QString NomEditeur = QStringLiteral("Éditeur de niveaux Zelvik");

// A level's text form is a few hundred bytes; anything much larger is not one.
constexpr qint64 TailleTexteMax = 1024 * 1024;

QString Nom(const std::filesystem::path& fichier) {
    return QString::fromStdString(fichier.filename().string());
}

QString Texte(const std::filesystem::path& fichier) {
    return QString::fromStdString(fichier.string());
}

std::filesystem::path Chemin(const QString& texte) {
    return std::filesystem::path(texte.toStdString());
}

std::unique_ptr<Outil> NouvelOutil(int numero) {
    switch (numero) {
    case 1:
        return std::make_unique<Rectangle>();
    case 2:
        return std::make_unique<PotDePeinture>();
    case 3:
        return std::make_unique<Pipette>();
    default:
        return std::make_unique<Pinceau>();
    }
}

} // namespace

std::optional<QString> TexteFichierEndommage(const std::filesystem::path& fichier,
                                             const niveaux::TFichierOuvert& ouvert) {
    if (!ouvert.ErreurLecture && ouvert.Endommages.empty()) {
        return std::nullopt;
    }
    QStringList lignes;
    if (ouvert.ErreurLecture) {
        lignes << QStringLiteral("Le fichier « %1 » n'a pas pu être lu en entier : %2")
                      .arg(Texte(fichier), QString::fromStdString(*ouvert.ErreurLecture));
        lignes << QStringLiteral("Niveaux lus en entier : %1 sur %2 ; les autres sont vides ou "
                                 "incomplets.")
                      .arg(ouvert.NiveauxLus)
                      .arg(NbNiveaux);
    }
    for (const std::string& endommage : ouvert.Endommages) {
        lignes << QString::fromStdString(endommage);
    }
    lignes << QStringLiteral("L'éditeur montre ce qui a pu être lu.");
    return lignes.join(QLatin1Char('\r'));
}

FenetreEditeur::FenetreEditeur(const std::filesystem::path& base,
                               std::unique_ptr<Dialogues> dialogues)
    : base_(base), dialogues_(dialogues ? std::move(dialogues) : std::make_unique<Dialogues>()),
      edition_(document_) {
    erreurImages_ = images_.Charger(base_);

    vue_ = new VueGrille(edition_, images_);
    defilement_ = new QScrollArea;
    defilement_->setWidget(vue_);
    defilement_->setAlignment(Qt::AlignCenter);
    QPalette fond = defilement_->palette();
    fond.setColor(QPalette::Window, QColor(0, 128, 128));
    defilement_->setPalette(fond);
    defilement_->setBackgroundRole(QPalette::Window);
    setCentralWidget(defilement_);

    liste_ = new ListeNiveaux(edition_, images_);
    AjouterDock(QStringLiteral("Niveaux"), liste_, Qt::LeftDockWidgetArea);
    palette_ = new Palette(edition_, images_);
    AjouterDock(QStringLiteral("Palette"), palette_, Qt::RightDockWidgetArea);
    // The checks under the grid only: the docks at the sides keep their whole height.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    verifications_ = new PanneauVerifications;
    QDockWidget* verifications =
        AjouterDock(QStringLiteral("Vérifications"), verifications_, Qt::BottomDockWidgetArea);
    // A few lines of checks; the grid keeps the rest of the height.
    resizeDocks({verifications}, {130}, Qt::Vertical);
    RelierVerifications();
    RelierRecherche();

    position_ = new QLabel;
    statusBar()->addPermanentWidget(position_);
    connect(vue_, &VueGrille::CaseSurvolee, this, [this](QPoint cellule) {
        const bool anneau = !EstVisible(cellule.x(), cellule.y());
        position_->setText(QStringLiteral("Case (%1, %2)%3")
                               .arg(cellule.x())
                               .arg(cellule.y())
                               .arg(anneau ? QStringLiteral(", anneau") : QString()));
    });
    connect(&edition_, &Edition::Message, this,
            [this](const QString& texte) { statusBar()->showMessage(texte, 5000); });

    CreerActions();
    connect(&document_, &DocumentNiveaux::CheminChange, this, &FenetreEditeur::MettreAJourTitre);
    connect(&document_, &DocumentNiveaux::ModifieChange, this, &FenetreEditeur::MettreAJourTitre);
    connect(&edition_, &Edition::NiveauChoisi, this, &FenetreEditeur::MettreAJourActionsNiveau);
    MettreAJourTitre();
    MettreAJourActionsNiveau();
}

QDockWidget* FenetreEditeur::AjouterDock(const QString& titre, QWidget* contenu,
                                         Qt::DockWidgetArea zone) {
    auto* dock = new QDockWidget(titre, this);
    dock->setObjectName(titre);
    // Moved or floated, never closed: there is no menu to bring a closed one back.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(contenu);
    addDockWidget(zone, dock);
    return dock;
}

void FenetreEditeur::RelierVerifications() {
    connect(verifications_, &PanneauVerifications::CaseChoisie, this, [this](int x, int y) {
        const QPoint cellule(x + ColonneMin, y + LigneMin);
        vue_->Selectionner(cellule);
        const QRect rectangle = VueGrille::RectangleCase(cellule);
        defilement_->ensureVisible(rectangle.center().x(), rectangle.center().y(), TailleCase,
                                   TailleCase);
    });
    // Many changes in one go (a stroke's steps, a reorder) are checked once.
    verification_.setSingleShot(true);
    verification_.setInterval(0);
    connect(&verification_, &QTimer::timeout, this, [this] {
        verifications_->Afficher(document_.Niveau(edition_.Numero()), edition_.Numero());
    });
    connect(&document_, &DocumentNiveaux::NiveauChange, this, [this](int numero) {
        if (numero == edition_.Numero()) {
            VerifierPlusTard();
            ArreterSolution();
        }
    });
    connect(&document_, &DocumentNiveaux::NiveauxRemplaces, this, [this] {
        VerifierPlusTard();
        ArreterSolution();
    });
    connect(&edition_, &Edition::NiveauChoisi, this, [this] {
        VerifierPlusTard();
        ArreterSolution();
    });
    verifications_->Afficher(document_.Niveau(edition_.Numero()), edition_.Numero());
}

void FenetreEditeur::RelierRecherche() {
    connect(&resolution_, &Resolution::Trouvee, this, &FenetreEditeur::SolutionTrouvee);
    connect(&resolution_, &Resolution::Introuvable, this, &FenetreEditeur::SolutionIntrouvable);
    connect(&resolution_, &Resolution::Annulee, this,
            [this] { statusBar()->showMessage(QStringLiteral("Recherche annulée."), 5000); });
    connect(&animation_, &AnimationChemin::Pas, this, [this](QPoint cellule) {
        vue_->MontrerFigure(QPoint(cellule.x() + ColonneMin, cellule.y() + LigneMin));
    });
    connect(&animation_, &AnimationChemin::Finie, this, [this] {
        statusBar()->showMessage(QStringLiteral("Le personnage est arrivé à la porte."), 5000);
    });
}

FenetreEditeur::~FenetreEditeur() {
    // The search's box follows the search: it goes first.
    delete dialogueResolution_;
}

void FenetreEditeur::CreerActions() {
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    fichier->addAction(QStringLiteral("&Nouveau"), QKeySequence::New, this,
                       &FenetreEditeur::Nouveau);
    fichier->addAction(QStringLiteral("&Ouvrir…"), QKeySequence::Open, this,
                       &FenetreEditeur::Ouvrir);
    fichier->addAction(QStringLiteral("&Enregistrer"), QKeySequence::Save, this,
                       &FenetreEditeur::Enregistrer);
    fichier->addAction(QStringLiteral("Enregistrer &sous…"), QKeySequence::SaveAs, this,
                       &FenetreEditeur::EnregistrerSous);
    fichier->addSeparator();
    fichier->addAction(QStringLiteral("&Propriétés du recueil…"), this,
                       &FenetreEditeur::ProprietesRecueil);
    fichier->addAction(QStringLiteral("&Importer un niveau…"), QKeySequence(Qt::CTRL | Qt::Key_I),
                       this, &FenetreEditeur::Importer);
    fichier->addAction(QStringLiteral("E&xporter le niveau…"), QKeySequence(Qt::CTRL | Qt::Key_E),
                       this, &FenetreEditeur::Exporter);
    fichier->addSeparator();
    fichier->addAction(QStringLiteral("&Quitter"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* edition = menuBar()->addMenu(QStringLiteral("É&dition"));
    QAction* annuler = document_.Pile().createUndoAction(this, QStringLiteral("Annuler"));
    annuler->setShortcut(QKeySequence::Undo);
    QAction* retablir = document_.Pile().createRedoAction(this, QStringLiteral("Rétablir"));
    retablir->setShortcuts({QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edition->addAction(annuler);
    edition->addAction(retablir);

    QMenu* niveau = menuBar()->addMenu(QStringLiteral("&Niveau"));
    monter_ = niveau->addAction(QStringLiteral("&Monter"), QKeySequence(Qt::CTRL | Qt::Key_Up),
                                this, &FenetreEditeur::MonterNiveau);
    descendre_ =
        niveau->addAction(QStringLiteral("&Descendre"), QKeySequence(Qt::CTRL | Qt::Key_Down), this,
                          &FenetreEditeur::DescendreNiveau);
    QAction* copier = niveau->addAction(QStringLiteral("&Copier sur un autre niveau…"), this,
                                        &FenetreEditeur::CopierNiveau);
    QAction* effacer = niveau->addAction(QStringLiteral("&Effacer le niveau"), this,
                                         &FenetreEditeur::EffacerNiveau);
    // The same commands on a right click in the list of levels.
    liste_->addActions({monter_, descendre_, copier, effacer});
    liste_->setContextMenuPolicy(Qt::ActionsContextMenu);
    niveau->addSeparator();
    QAction* essayer = niveau->addAction(QStringLiteral("E&ssayer"), QKeySequence(Qt::Key_F5), this,
                                         &FenetreEditeur::Essayer);
    essayer->setToolTip(QStringLiteral("Jouer ce niveau dans le jeu"));
    QAction* resoudre = niveau->addAction(QStringLiteral("&Résoudre"), QKeySequence(Qt::Key_F6),
                                          this, &FenetreEditeur::Resoudre);
    resoudre->setToolTip(QStringLiteral("Chercher un chemin qui prend tous les cadeaux"));

    QMenu* affichage = menuBar()->addMenu(QStringLiteral("&Affichage"));
    QAction* grille = affichage->addAction(QStringLiteral("&Grille"));
    grille->setCheckable(true);
    grille->setChecked(vue_->GrilleMontree());
    grille->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(grille, &QAction::toggled, vue_, &VueGrille::MontrerGrille);

    QToolBar* barre = addToolBar(QStringLiteral("Outils"));
    barre->setObjectName(QStringLiteral("outils"));
    outils_ = new QActionGroup(this);
    const std::array<std::pair<QString, const char*>, 4> noms = {{
        {QStringLiteral("Pinceau"), "B"},
        {QStringLiteral("Rectangle"), "R"},
        {QStringLiteral("Pot de peinture"), "F"},
        {QStringLiteral("Pipette"), "I"},
    }};
    QMenu* menuOutils = menuBar()->addMenu(QStringLiteral("&Outils"));
    for (int numero = 0; numero < static_cast<int>(noms.size()); ++numero) {
        QAction* action = outils_->addAction(noms[static_cast<std::size_t>(numero)].first);
        action->setCheckable(true);
        action->setShortcut(
            QKeySequence(QString::fromLatin1(noms[static_cast<std::size_t>(numero)].second)));
        action->setChecked(numero == 0);
        connect(action, &QAction::triggered, this, [this, numero] { ChoisirOutil(numero); });
        barre->addAction(action);
        menuOutils->addAction(action);
    }
    barre->addSeparator();
    barre->addAction(grille);
    barre->addSeparator();
    // The menu names the step undone; the tool bar keeps a short word, so it does not shift.
    QAction* annulerCourt =
        barre->addAction(QStringLiteral("Annuler"), &document_.Pile(), &QUndoStack::undo);
    QAction* retablirCourt =
        barre->addAction(QStringLiteral("Rétablir"), &document_.Pile(), &QUndoStack::redo);
    const auto suivre = [this, annuler, retablir, annulerCourt, retablirCourt] {
        annulerCourt->setEnabled(annuler->isEnabled());
        annulerCourt->setToolTip(annuler->text());
        retablirCourt->setEnabled(retablir->isEnabled());
        retablirCourt->setToolTip(retablir->text());
    };
    connect(annuler, &QAction::changed, this, suivre);
    connect(retablir, &QAction::changed, this, suivre);
    suivre();
    barre->addSeparator();
    barre->addAction(monter_);
    barre->addAction(descendre_);
    barre->addSeparator();
    barre->addAction(essayer);
    barre->addAction(resoudre);
}

void FenetreEditeur::ChoisirOutil(int numero) {
    vue_->ChoisirOutil(NouvelOutil(numero));
}

void FenetreEditeur::MettreAJourTitre() {
    const QString nom =
        document_.Chemin().empty() ? QStringLiteral("Sans titre") : Nom(document_.Chemin());
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(nom, NomEditeur));
    setWindowModified(document_.Modifie());
}

void FenetreEditeur::MettreAJourActionsNiveau() {
    monter_->setEnabled(edition_.Numero() > 1);
    descendre_->setEnabled(edition_.Numero() < NbNiveaux);
}

QString FenetreEditeur::DossierCourant() const {
    return document_.Chemin().empty() ? QString() : Texte(document_.Chemin().parent_path());
}

void FenetreEditeur::OuvrirFichier(const std::filesystem::path& fichier) {
    const niveaux::TFichierOuvert ouvert = document_.Ouvrir(fichier);
    if (auto texte = TexteFichierEndommage(fichier, ouvert)) {
        dialogues_->Avertir(this, *texte);
    }
}

void FenetreEditeur::Nouveau() {
    if (ConfirmerAbandon()) {
        document_.Nouveau();
    }
}

void FenetreEditeur::Ouvrir() {
    if (!ConfirmerAbandon()) {
        return;
    }
    const QString choisi =
        dialogues_->FichierAOuvrir(this, Dialogues::TSorteFichier::Niveaux, DossierCourant());
    if (!choisi.isEmpty()) {
        OuvrirFichier(Chemin(choisi));
    }
}

bool FenetreEditeur::Enregistrer() {
    if (document_.Chemin().empty()) {
        return EnregistrerSous();
    }
    return EnregistrerVers(document_.Chemin());
}

bool FenetreEditeur::EnregistrerSous() {
    const QString propose = document_.Chemin().empty() ? QStringLiteral("MesNiveaux.zelvik")
                                                       : Texte(document_.Chemin());
    const QString choisi =
        dialogues_->FichierOuEnregistrer(this, Dialogues::TSorteFichier::Niveaux, propose);
    return !choisi.isEmpty() && EnregistrerVers(Chemin(choisi));
}

bool FenetreEditeur::EnregistrerVers(const std::filesystem::path& fichier) {
    if (auto erreur = document_.Enregistrer(fichier)) {
        dialogues_->Avertir(this, QStringLiteral("Les niveaux n'ont pas été enregistrés.\r%1")
                                      .arg(QString::fromStdString(*erreur)));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Niveaux enregistrés dans %1.").arg(Texte(fichier)),
                             5000);
    return true;
}

void FenetreEditeur::ProprietesRecueil() {
    if (auto textes = dialogues_->ProprietesRecueil(this, document_.Textes(), edition_.Numero())) {
        document_.ModifierTextes(*textes);
    }
}

void FenetreEditeur::Importer() {
    const QString choisi =
        dialogues_->FichierAOuvrir(this, Dialogues::TSorteFichier::Texte, DossierCourant());
    if (choisi.isEmpty()) {
        return;
    }
    const auto refus = [&](const QString& raison) {
        dialogues_->Avertir(
            this,
            QStringLiteral("Le niveau n'a pas été importé de « %1 ».\r%2").arg(choisi, raison));
    };
    std::error_code erreur;
    // A FIFO or a device would never end: only a file is read.
    if (!std::filesystem::is_regular_file(Chemin(choisi), erreur)) {
        refus(QStringLiteral("Ce n'est pas un fichier ordinaire."));
        return;
    }
    QFile fichier(choisi);
    if (!fichier.open(QIODevice::ReadOnly)) {
        refus(fichier.errorString());
        return;
    }
    if (fichier.size() > TailleTexteMax) {
        refus(QStringLiteral("Le fichier est bien trop grand pour un niveau."));
        return;
    }
    const QByteArray octets = fichier.readAll();
    const auto lu = niveaux::LireSourceNiveau(
        std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    if (const auto* faute = std::get_if<niveaux::TErreurSource>(&lu)) {
        const QString texte = QString::fromStdString(faute->Texte);
        refus(faute->Ligne > 0 ? QStringLiteral("Ligne %1 : %2").arg(faute->Ligne).arg(texte)
                               : texte);
        return;
    }
    document_.Modifier(edition_.Numero(), std::get<TNiveau>(lu),
                       QStringLiteral("Importer le niveau %1").arg(edition_.Numero()));
}

void FenetreEditeur::Exporter() {
    const int numero = edition_.Numero();
    const QString propose =
        QStringLiteral("%1/niveau%2.txt")
            .arg(DossierCourant().isEmpty() ? QStringLiteral(".") : DossierCourant())
            .arg(numero, 2, 10, QLatin1Char('0'));
    const QString choisi =
        dialogues_->FichierOuEnregistrer(this, Dialogues::TSorteFichier::Texte, propose);
    if (choisi.isEmpty()) {
        return;
    }
    const QString origine = document_.Chemin().empty()
                                ? QString()
                                : QStringLiteral(" de %1").arg(Nom(document_.Chemin()));
    // The level's name and hint go along, as comments, as the game's own sources have them.
    const auto& textes = document_.Textes().Niveaux[numero];
    QString entete = QStringLiteral("Niveau %1%2").arg(numero).arg(origine);
    if (!textes.Nom.empty()) {
        entete += QStringLiteral(" : ") + QString::fromStdString(textes.Nom);
    }
    if (!textes.Indice.empty()) {
        entete += QLatin1Char('\n') + QString::fromStdString(textes.Indice);
    }
    const std::string texte = niveaux::EcrireSourceNiveau(
        document_.Niveau(numero),
        entete.replace(QLatin1Char('\n'), QStringLiteral("\n; ")).toStdString());
    QSaveFile fichier(choisi);
    const bool ecrit = fichier.open(QIODevice::WriteOnly) &&
                       fichier.write(texte.data(), static_cast<qint64>(texte.size())) ==
                           static_cast<qint64>(texte.size()) &&
                       fichier.commit();
    if (!ecrit) {
        dialogues_->Avertir(this, QStringLiteral("Le niveau n'a pas été exporté vers « %1 ».\r%2")
                                      .arg(choisi, fichier.errorString()));
        return;
    }
    statusBar()->showMessage(QStringLiteral("Niveau %1 exporté dans %2.").arg(numero).arg(choisi),
                             5000);
}

void FenetreEditeur::MonterNiveau() {
    const int numero = edition_.Numero();
    if (numero > 1) {
        document_.Echanger(numero - 1, numero, QStringLiteral("Monter le niveau %1").arg(numero));
        edition_.ChoisirNiveau(numero - 1);
    }
}

void FenetreEditeur::DescendreNiveau() {
    const int numero = edition_.Numero();
    if (numero < NbNiveaux) {
        document_.Echanger(numero, numero + 1,
                           QStringLiteral("Descendre le niveau %1").arg(numero));
        edition_.ChoisirNiveau(numero + 1);
    }
}

void FenetreEditeur::CopierNiveau() {
    const int source = edition_.Numero();
    const std::optional<int> cible = dialogues_->NiveauCible(this, source);
    if (!cible || *cible < 1 || *cible > NbNiveaux || *cible == source) {
        return;
    }
    document_.Modifier(
        *cible, document_.Niveau(source),
        QStringLiteral("Copier le niveau %1 sur le niveau %2").arg(source).arg(*cible));
    edition_.ChoisirNiveau(*cible);
}

void FenetreEditeur::EffacerNiveau() {
    const int numero = edition_.Numero();
    document_.Modifier(numero, niveaux::NiveauVide(),
                       QStringLiteral("Effacer le niveau %1").arg(numero));
}

void FenetreEditeur::VerifierPlusTard() {
    verification_.start();
}

void FenetreEditeur::Essayer() {
    if (!lanceur_) {
        lanceur_ = std::make_unique<LanceurEssai>();
    }
    const int numero = edition_.Numero();
    if (auto erreur = lanceur_->Essayer(document_.Niveaux(), numero)) {
        dialogues_->Avertir(this, *erreur);
        return;
    }
    statusBar()->showMessage(QStringLiteral("Le jeu démarre au niveau %1.").arg(numero), 5000);
}

void FenetreEditeur::Resoudre() {
    ArreterSolution();
    numeroResolu_ = edition_.Numero();
    niveauResolu_ = document_.Niveau(numeroResolu_);
    delete dialogueResolution_;
    dialogueResolution_ = new DialogueResolution(resolution_, this);
    dialogueResolution_->setAttribute(Qt::WA_DeleteOnClose);
    resolution_.Lancer(niveauResolu_, numeroResolu_);
}

void FenetreEditeur::ArreterSolution() {
    animation_.Arreter();
    vue_->MontrerFigure(std::nullopt);
}

void FenetreEditeur::SolutionTrouvee(const QList<QPoint>& chemin) {
    // The level changed while the search ran: its path would walk through the new walls.
    if (edition_.Numero() != numeroResolu_ || !(document_.Niveau(numeroResolu_) == niveauResolu_)) {
        statusBar()->showMessage(
            QStringLiteral("Le niveau a changé pendant la recherche : relancez « Résoudre »."),
            5000);
        return;
    }
    statusBar()->showMessage(
        QStringLiteral("Chemin trouvé : %1 tours jusqu'à la porte.").arg(chemin.size() - 1), 5000);
    animation_.Demarrer(chemin);
}

void FenetreEditeur::SolutionIntrouvable(const QString& raison) {
    dialogues_->Informer(
        this, QStringLiteral("La recherche sur le niveau %1 s'est arrêtée sans chemin.\r%2")
                  .arg(numeroResolu_)
                  .arg(raison));
}

bool FenetreEditeur::ConfirmerAbandon() {
    if (!document_.Modifie()) {
        return true;
    }
    const QString nom = document_.Chemin().empty()
                            ? QStringLiteral("Les niveaux")
                            : QStringLiteral("Les niveaux de « %1 »").arg(Nom(document_.Chemin()));
    switch (dialogues_->DemanderEnregistrer(
        this, QStringLiteral("%1 ont été modifiés. Enregistrer les modifications ?").arg(nom))) {
    case Dialogues::TReponse::Enregistrer:
        return Enregistrer();
    case Dialogues::TReponse::NePasEnregistrer:
        return true;
    case Dialogues::TReponse::Annuler:
        break;
    }
    return false;
}

void FenetreEditeur::closeEvent(QCloseEvent* evenement) {
    if (ConfirmerAbandon()) {
        resolution_.Annuler();
        ArreterSolution();
        evenement->accept();
    } else {
        evenement->ignore();
    }
}

} // namespace zelvik::editeur
