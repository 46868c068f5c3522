/*
 * Builds the editor's main window and links its parts: the grid, the list of levels, the palette,
 * the checks and the search for a solution. Menu commands change the levels through the document,
 * whose signals then refresh the title, the checks and any solution being replayed. Opening,
 * starting anew and closing first go through ConfirmerAbandon, which may save. Questions and
 * warnings go through the Dialogues object. The constructor makes the views before the actions,
 * because the actions are connected to them.
 */
#include "editeur/fenetre.h"

#include "editeur/aide.h"
#include "editeur/commandes_zone.h"
#include "editeur/liste_niveaux.h"
#include "editeur/outil_ligne.h"
#include "editeur/outil_selection.h"
#include "editeur/outils.h"
#include "editeur/palette.h"
#include "editeur/verifications.h"
#include "editeur/vue_grille.h"
#include "editeur/zone_grille.h"
#include "jeu/chemins.h"
#include "tools/niveaux/diagnostic.h"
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

// The eyedropper's place among the tools.
constexpr int NumeroPipette = 3;

// A level's text form is a few hundred bytes; anything much larger is not one.
constexpr qint64 TailleTexteMax = 1024 * 1024;

QString Nom(const std::filesystem::path& fichier) {
    return QString::fromStdString(fichier.filename().string());
}

// Paths and Qt strings are exchanged as std::string, which Qt reads and writes as UTF-8; Chemin is
// the way back.
QString Texte(const std::filesystem::path& fichier) {
    return QString::fromStdString(fichier.string());
}

std::filesystem::path Chemin(const QString& texte) {
    return std::filesystem::path(texte.toStdString());
}

// The numbers are the places of the tools in the list of CreerActions, from 0. A tool added there
// needs its case here, or it would act as the Pinceau, which is also the answer for 0.
std::unique_ptr<Outil> NouvelOutil(int numero) {
    switch (numero) {
    case 1:
        return std::make_unique<Rectangle>();
    case 2:
        return std::make_unique<PotDePeinture>();
    case NumeroPipette:
        return std::make_unique<Pipette>();
    case 4:
        return std::make_unique<Ligne>();
    case 5:
        return std::make_unique<OutilSelection>();
    default:
        return std::make_unique<Pinceau>();
    }
}

// Lists what saving over a damaged file would lose or fill in: first the levels cut or lacking at
// the end, then the unreadable ones, then the extra bytes. Each entry ends with " ;" so that the
// last one can be closed with a full stop.
QString TextePertes(const std::filesystem::path& fichier, const niveaux::TFichierOuvert& ouvert) {
    QStringList pertes;
    if (ouvert.ErreurLecture) {
        const int premier = ouvert.NiveauxLus + 1;
        // Bytes beyond the levels read whole mean that the next level is partly there. With 4
        // levels read and a size of 4 * TailleNiveau + 10, level 5 is cut; with exactly 4 *
        // TailleNiveau, it is simply lacking.
        const bool coupe =
            ouvert.Taille > TailleNiveau * static_cast<std::uintmax_t>(ouvert.NiveauxLus);
        if (coupe) {
            pertes << QStringLiteral("le niveau %1, coupé dans le fichier, sera complété comme "
                                     "l'éditeur le montre ;")
                          .arg(premier);
        }
        // The empty levels start after the cut one, if there is one. With 4 levels read and the
        // fifth cut, they are 6 to 18; when the cut one is the 18th, this gives 19 and no line is
        // added.
        const int vide = premier + (coupe ? 1 : 0);
        if (vide <= NbNiveaux) {
            pertes << (vide == NbNiveaux
                           ? QStringLiteral("le niveau %1, qui manque, sera enregistré vide ;")
                                 .arg(vide)
                           : QStringLiteral("les niveaux %1 à %2, qui manquent, seront "
                                            "enregistrés vides ;")
                                 .arg(vide)
                                 .arg(NbNiveaux));
        }
    }
    for (const int i : ouvert.NiveauxIllisibles) {
        pertes << QStringLiteral("le niveau %1, illisible dans le recueil, sera enregistré vide ;")
                      .arg(i);
    }
    if (const std::uintmax_t enTrop = niveaux::OctetsEnTrop(ouvert); enTrop > 0) {
        pertes << QStringLiteral("les %1 octets après le %2e niveau seront perdus ;")
                      .arg(enTrop)
                      .arg(NbNiveaux);
    }
    // last() needs a list with something in it. The two characters taken off are the " ;" that
    // each entry above ends with, so a new entry must keep that ending.
    if (!pertes.isEmpty()) {
        pertes.last().chop(2);
        pertes.last() += QLatin1Char('.');
    }
    // The three texts go in with one arg call: a file name that itself holds "%2" is left as it
    // is, which chained calls would not do.
    return QStringLiteral("Le fichier « %1 » est endommagé. L'enregistrer à sa place le remplace "
                          "par les 18 niveaux que montre l'éditeur (l'original est gardé en "
                          "« %2.bak ») :\r%3")
        .arg(Texte(fichier), Nom(fichier), pertes.join(QLatin1Char('\r')));
}

} // namespace

// Gives the warning to show after opening, or nothing when the file was read whole, has no damaged
// entry and no extra bytes. The lines go from the extra bytes to the reading error, then to each
// damaged entry, and close with what the editor shows.
std::optional<QString> TexteFichierEndommage(const std::filesystem::path& fichier,
                                             const niveaux::TFichierOuvert& ouvert) {
    const std::uintmax_t enTrop = niveaux::OctetsEnTrop(ouvert);
    if (!ouvert.ErreurLecture && ouvert.Endommages.empty() && enTrop == 0) {
        return std::nullopt;
    }
    QStringList lignes;
    if (enTrop > 0) {
        lignes << QStringLiteral("Le fichier « %1 » a %2 octets de plus que ses %3 niveaux : le "
                                 "jeu ne les lit pas, et l'enregistrement ne les garde pas.")
                      .arg(Texte(fichier))
                      .arg(enTrop)
                      .arg(NbNiveaux);
    }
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

// A null `dialogues` gives the standard ones, so dialogues_ can be used everywhere without a test.
// The order of the body matters: the images are loaded before the views that draw with them, and
// the views and zone_ exist before CreerActions, which uses them.
FenetreEditeur::FenetreEditeur(const std::filesystem::path& base,
                               std::unique_ptr<Dialogues> dialogues)
    : base_(base), dialogues_(dialogues ? std::move(dialogues) : std::make_unique<Dialogues>()),
      edition_(document_) {
    erreurImages_ = images_.Charger(base_);

    vue_ = new VueGrille(edition_, images_);
    defilement_ = new ZoneGrille(*vue_);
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
        // The coordinates shown are those of the stored grid, which also has cells that EstVisible
        // refuses; those get the word "anneau" after their place.
        const bool anneau = !EstVisible(cellule.x(), cellule.y());
        position_->setText(QStringLiteral("Case (%1, %2)%3")
                               .arg(cellule.x())
                               .arg(cellule.y())
                               .arg(anneau ? QStringLiteral(", anneau") : QString()));
    });
    connect(vue_, &VueGrille::PieceReprise, this, &FenetreEditeur::RevenirAvantPipette);
    connect(&edition_, &Edition::Message, this,
            [this](const QString& texte) { statusBar()->showMessage(texte, 5000); });
    // Scrolls the grid along when the cursor moves. The margins are counted from the cell's
    // centre, so the view shows TaillePixels on each side of it and not just the point.
    connect(vue_, &VueGrille::CurseurDeplace, this, [this](QPoint cellule) {
        const QRect rectangle = vue_->RectangleEcran(cellule);
        defilement_->ensureVisible(rectangle.center().x(), rectangle.center().y(),
                                   vue_->TaillePixels(), vue_->TaillePixels());
    });
    // The file being edited is the latest of the recent ones, and its folder the one to start
    // the next file box in.
    connect(&document_, &DocumentNiveaux::CheminChange, this, [this] {
        // The path is empty for levels that have no file yet: there is nothing to remember then,
        // and the last folder stays as it was.
        if (!document_.Chemin().empty()) {
            reglages_.AjouterRecent(Texte(document_.Chemin()));
            reglages_.ChoisirDernierDossier(Texte(document_.Chemin().parent_path()));
        }
    });
    zone_ = new CommandesZone(edition_, *vue_, *dialogues_, this);

    // Must come before the calls below: MettreAJourActionsNiveau uses monter_ and descendre_,
    // which are made here.
    CreerActions();
    connect(&document_, &DocumentNiveaux::CheminChange, this, &FenetreEditeur::MettreAJourTitre);
    connect(&document_, &DocumentNiveaux::ModifieChange, this, &FenetreEditeur::MettreAJourTitre);
    connect(&edition_, &Edition::NiveauChoisi, this, &FenetreEditeur::MettreAJourActionsNiveau);
    // No signal has come yet for the first document and level, so the title and the actions are
    // set once by hand.
    MettreAJourTitre();
    MettreAJourActionsNiveau();
}

QDockWidget* FenetreEditeur::AjouterDock(const QString& titre, QWidget* contenu,
                                         Qt::DockWidgetArea zone) {
    auto* dock = new QDockWidget(titre, this);
    // Qt finds a dock again by its object name when it restores a window's saved layout. As the
    // name is the title, changing a title also makes an older saved place unknown.
    dock->setObjectName(titre);
    // Moved or floated, never closed: there is no menu to bring a closed one back.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(contenu);
    addDockWidget(zone, dock);
    return dock;
}

// Keeps the panel of checks in step with the level being edited, and leads from a line of the
// panel to its cell in the grid. The same signals stop the replay of a solution, since its path
// belongs to the level as it was.
void FenetreEditeur::RelierVerifications() {
    connect(verifications_, &PanneauVerifications::CaseChoisie, this, [this](int x, int y) {
        // The panel's (0, 0) is the stored grid's (ColonneMin, LigneMin); without this shift the
        // wrong cell would be selected.
        const QPoint cellule(x + ColonneMin, y + LigneMin);
        vue_->Selectionner(cellule);
        const QRect rectangle = vue_->RectangleEcran(cellule);
        defilement_->ensureVisible(rectangle.center().x(), rectangle.center().y(),
                                   rectangle.width(), rectangle.height());
    });
    // Many changes in one go (a stroke's steps, a reorder) are checked once.
    verification_.setSingleShot(true);
    // An interval of zero fires when control returns to the event loop, so the check runs after
    // the whole change and not in the middle of it.
    verification_.setInterval(0);
    connect(&verification_, &QTimer::timeout, this, [this] {
        verifications_->Afficher(document_.Niveau(edition_.Numero()), edition_.Numero());
    });
    connect(&document_, &DocumentNiveaux::NiveauChange, this, [this](int numero) {
        // A change to another level needs no check now: choosing that level later starts one.
        if (numero == edition_.Numero()) {
            VerifierPlusTard();
            ArreterSolution();
        }
    });
    // This signal names no level, so the one being edited is taken as changed.
    connect(&document_, &DocumentNiveaux::NiveauxRemplaces, this, [this] {
        VerifierPlusTard();
        ArreterSolution();
    });
    connect(&edition_, &Edition::NiveauChoisi, this, [this] {
        VerifierPlusTard();
        ArreterSolution();
    });
    // The first check is made directly, as no signal has asked for one yet.
    verifications_->Afficher(document_.Niveau(edition_.Numero()), edition_.Numero());
}

// Links the search to its replay. A search that finds a path goes to SolutionTrouvee, which starts
// lecture_; each new image is then drawn over the grid until Arretee comes.
void FenetreEditeur::RelierRecherche() {
    connect(&resolution_, &Resolution::Trouvee, this, &FenetreEditeur::SolutionTrouvee);
    connect(&resolution_, &Resolution::Introuvable, this, &FenetreEditeur::SolutionIntrouvable);
    connect(&resolution_, &Resolution::Annulee, this,
            [this] { statusBar()->showMessage(QStringLiteral("Recherche annulée."), 5000); });
    connect(&lecture_, &LectureSolution::ImageChangee, this,
            [this] { vue_->MontrerImage(lecture_.Image(), lecture_.Trace()); });
    // Reaching the door only shows a message. The last image and the bar stay until the replay is
    // stopped.
    connect(&lecture_, &LectureSolution::Finie, this, [this] {
        statusBar()->showMessage(QStringLiteral("Le personnage est arrivé à la porte."), 5000);
    });
    // The view is cleared and the bar hidden here, whatever stopped the replay, so ArreterSolution
    // has only to stop lecture_.
    connect(&lecture_, &LectureSolution::Arretee, this, [this] {
        vue_->MontrerImage(std::nullopt);
        barreSolution_->hide();
    });
    barreSolution_ = new BarreSolution(lecture_, this);
    addToolBar(Qt::BottomToolBarArea, barreSolution_);
    barreSolution_->hide();
}

FenetreEditeur::~FenetreEditeur() {
    // The search's box follows the search: it goes first.
    delete dialogueResolution_;
}

// Makes each action once in its menu, then adds the same object to the tool bar and to the list of
// levels, so a change of its state shows in all of them. Undo and redo are the exception, with
// separate actions for the tool bar. Aide builds its page from these menus, so a command added to
// a menu bar menu is passed to it too.
void FenetreEditeur::CreerActions() {
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    fichier->addAction(QStringLiteral("&Nouveau"), QKeySequence::New, this,
                       &FenetreEditeur::Nouveau);
    fichier->addAction(QStringLiteral("&Ouvrir…"), QKeySequence::Open, this,
                       &FenetreEditeur::Ouvrir);
    recents_ = fichier->addMenu(QStringLiteral("Fichiers &récents"));
    // Filled again at each opening, so the menu follows files opened, removed or cleared since the
    // last time.
    connect(recents_, &QMenu::aboutToShow, this, &FenetreEditeur::RemplirRecents);
    RemplirRecents();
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
    // Quitting closes the window, and so goes through closeEvent and its question about unsaved
    // changes.
    fichier->addAction(QStringLiteral("&Quitter"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* edition = menuBar()->addMenu(QStringLiteral("É&dition"));
    // The undo stack itself keeps the text and the enabled state of this action and of the next
    // one up to date.
    QAction* annuler = document_.Pile().createUndoAction(this, QStringLiteral("Annuler"));
    annuler->setShortcut(QKeySequence::Undo);
    QAction* retablir = document_.Pile().createRedoAction(this, QStringLiteral("Rétablir"));
    retablir->setShortcuts({QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The help names them by their short word, not by the step they would undo now.
    annuler->setIconText(QStringLiteral("Annuler"));
    retablir->setIconText(QStringLiteral("Rétablir"));
    edition->addAction(annuler);
    edition->addAction(retablir);
    zone_->AjouterAuMenu(*edition);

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
    niveau->addAction(QStringLiteral("Essayer &avec…"), QKeySequence(Qt::SHIFT | Qt::Key_F5), this,
                      &FenetreEditeur::EssayerAvec);
    QAction* resoudre = niveau->addAction(QStringLiteral("&Résoudre"), QKeySequence(Qt::Key_F6),
                                          this, &FenetreEditeur::Resoudre);
    resoudre->setToolTip(QStringLiteral("Chercher un chemin qui prend tous les cadeaux"));

    QMenu* affichage = menuBar()->addMenu(QStringLiteral("&Affichage"));
    QAction* grille = affichage->addAction(QStringLiteral("&Grille"));
    grille->setCheckable(true);
    grille->setChecked(vue_->GrilleMontree());
    grille->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // Connected after setChecked, so giving the action its first state does not call the view
    // back.
    connect(grille, &QAction::toggled, vue_, &VueGrille::MontrerGrille);
    affichage->addSeparator();
    QAction* agrandir =
        affichage->addAction(QStringLiteral("Zoom &avant"), defilement_, &ZoneGrille::Agrandir);
    agrandir->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* reduire =
        affichage->addAction(QStringLiteral("Zoom a&rrière"), defilement_, &ZoneGrille::Reduire);
    reduire->setShortcut(QKeySequence::ZoomOut);
    affichage->addAction(QStringLiteral("A&juster à la fenêtre"),
                         QKeySequence(Qt::CTRL | Qt::Key_0), defilement_, &ZoneGrille::Ajuster);
    connect(defilement_, &ZoneGrille::ZoomChange, this, [this](int pourcentage) {
        const QString ajuste =
            defilement_->Ajustee() ? QStringLiteral(" (ajusté à la fenêtre)") : QString();
        statusBar()->showMessage(QStringLiteral("Zoom : %1 %").arg(pourcentage) + ajuste, 3000);
    });

    QToolBar* barre = addToolBar(QStringLiteral("Outils"));
    barre->setObjectName(QStringLiteral("outils"));
    outils_ = new QActionGroup(this);
    // The place in this list is the tool's number for NouvelOutil, NumeroPipette and
    // RevenirAvantPipette. Moving an entry without changing those would put a name on the wrong
    // tool.
    const std::array<std::pair<QString, const char*>, 6> noms = {{
        {QStringLiteral("Pinceau"), "B"},
        {QStringLiteral("Rectangle"), "R"},
        {QStringLiteral("Pot de peinture"), "F"},
        {QStringLiteral("Pipette"), "I"},
        {QStringLiteral("Ligne"), "L"},
        {QStringLiteral("Sélection"), "S"},
    }};
    QMenu* menuOutils = menuBar()->addMenu(QStringLiteral("&Outils"));
    for (int numero = 0; numero < static_cast<int>(noms.size()); ++numero) {
        QAction* action = outils_->addAction(noms[static_cast<std::size_t>(numero)].first);
        action->setCheckable(true);
        action->setShortcut(
            QKeySequence(QString::fromLatin1(noms[static_cast<std::size_t>(numero)].second)));
        action->setChecked(numero == 0);
        // `triggered` comes from the user's choice only, not from setChecked. Code that checks an
        // action must therefore call ChoisirOutil itself, as RevenirAvantPipette does.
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
    // Copies the state of the menu's two actions to the short ones of the tool bar; the step's
    // full name goes into the tooltip. It runs at each change of either action, and once below for
    // the state at the start.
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

    QMenu* aide = menuBar()->addMenu(QStringLiteral("Ai&de"));
    aide->addAction(QStringLiteral("&Aide de l'éditeur"), QKeySequence::HelpContents, this,
                    &FenetreEditeur::Aide);
}

// Gives the view a new tool object each time, and remembers the number unless it is the
// eyedropper's. Going from Ligne (4) to Pipette (3) leaves 4 in outilAvantPipette_, so the line
// tool comes back after a piece is picked.
void FenetreEditeur::ChoisirOutil(int numero) {
    if (numero != NumeroPipette) {
        outilAvantPipette_ = numero;
    }
    vue_->ChoisirOutil(NouvelOutil(numero));
}

void FenetreEditeur::RevenirAvantPipette() {
    // The actions were added to the group in the order of their numbers, so the number is also the
    // index. The group lets one action be checked at a time, so this also unchecks the eyedropper.
    outils_->actions().at(outilAvantPipette_)->setChecked(true);
    ChoisirOutil(outilAvantPipette_);
}

void FenetreEditeur::MettreAJourTitre() {
    const QString nom =
        document_.Chemin().empty() ? QStringLiteral("Sans titre") : Nom(document_.Chemin());
    // Qt replaces "[*]" with its mark of unsaved changes when setWindowModified is true, and
    // removes it otherwise.
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(nom, NomEditeur));
    setWindowModified(document_.Modifie());
}

// Level 1 cannot go up and the last one cannot go down. The menu, the list and the tool bar share
// these two actions, so all three follow.
void FenetreEditeur::MettreAJourActionsNiveau() {
    monter_->setEnabled(edition_.Numero() > 1);
    descendre_->setEnabled(edition_.Numero() < NbNiveaux);
}

// The folder where file boxes start: that of the current file, else the last one kept in the
// settings, which may be empty.
QString FenetreEditeur::DossierCourant() const {
    return document_.Chemin().empty() ? reglages_.DernierDossier()
                                      : Texte(document_.Chemin().parent_path());
}

bool FenetreEditeur::RendreDisposition() {
    return reglages_.RendreFenetre(*this);
}

// Rebuilds the whole menu from the settings. The entries are numbered from 1, and the "&" before
// the number makes its first digit the entry's key: the first file is "&1" followed by its name.
void FenetreEditeur::RemplirRecents() {
    recents_->clear();
    const QStringList fichiers = reglages_.Recents();
    for (int k = 0; k < fichiers.size(); ++k) {
        const QString& fichier = fichiers[k];
        QAction* action =
            recents_->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(Nom(Chemin(fichier))), this,
                                [this, fichier] { OuvrirRecent(fichier); });
        action->setToolTip(fichier);
        action->setStatusTip(fichier);
    }
    recents_->addSeparator();
    QAction* vider = recents_->addAction(QStringLiteral("&Vider la liste"), this,
                                         [this] { reglages_.ViderRecents(); });
    vider->setEnabled(!fichiers.isEmpty());
    recents_->setToolTipsVisible(true);
}

// A file that is gone leaves the list before any question about unsaved changes: nothing will be
// opened, so the current levels are not at stake. The error code keeps exists from throwing on a
// path it cannot examine.
void FenetreEditeur::OuvrirRecent(const QString& fichier) {
    std::error_code erreur;
    if (!std::filesystem::exists(Chemin(fichier), erreur)) {
        reglages_.OterRecent(fichier);
        dialogues_->Avertir(this, QStringLiteral("Le fichier « %1 » n'existe plus ; il est ôté "
                                                 "des fichiers récents.")
                                      .arg(fichier));
        return;
    }
    if (ConfirmerAbandon()) {
        OuvrirFichier(Chemin(fichier));
    }
}

void FenetreEditeur::Aide() {
    // The menus are read from the menu bar at each call; entries of the bar that open no menu are
    // passed over.
    QList<QMenu*> menus;
    for (QAction* action : menuBar()->actions()) {
        if (action->menu() != nullptr) {
            menus << action->menu();
        }
    }
    dialogues_->Aide(this, PageAide(menus));
}

// Replaces the current levels without asking, so callers must have had a yes from
// ConfirmerAbandon. The document reads the file first and the result is judged after: a refusal
// ends with one message, while a damaged file that was opened gets the warning of
// TexteFichierEndommage.
void FenetreEditeur::OuvrirFichier(const std::filesystem::path& fichier) {
    const niveaux::TFichierOuvert ouvert = document_.Ouvrir(fichier);
    if (RefusSansRien(ouvert, fichier)) {
        dialogues_->Avertir(this, QStringLiteral("Le fichier « %1 » n'a pas été ouvert : %2\rLes "
                                                 "niveaux affichés restent ceux d'avant.")
                                      .arg(Texte(fichier), QString::fromStdString(
                                                               ouvert.ErreurLecture.value_or(""))));
        return;
    }
    if (auto texte = TexteFichierEndommage(fichier, ouvert)) {
        dialogues_->Avertir(this, *texte);
    }
}

void FenetreEditeur::Nouveau() {
    if (ConfirmerAbandon()) {
        document_.Nouveau();
    }
}

// The question about unsaved changes comes before the file box. Leaving the box without a choice
// then keeps the current levels.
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

// Returns true only when the levels are in the file, either just written or already there;
// ConfirmerAbandon relies on this before letting them go. Without a path, it becomes "save as".
bool FenetreEditeur::Enregistrer() {
    if (document_.Chemin().empty()) {
        return EnregistrerSous();
    }
    // Tested before Modifie: a damaged file gets the question even when nothing was edited, since
    // writing it would already change what it holds.
    if (const auto& abime = document_.Abime()) {
        switch (dialogues_->DemanderRemplacement(this, TextePertes(document_.Chemin(), *abime))) {
        case Dialogues::TRemplacement::EnregistrerSous:
            return EnregistrerSous();
        case Dialogues::TRemplacement::Remplacer:
            // Leaves the switch for the writing at the end, in the same file; the other two
            // answers return from here.
            break;
        case Dialogues::TRemplacement::Annuler:
            return false;
        }
    } else if (!document_.Modifie()) {
        // The file already holds these levels: writing it again would only turn the backup
        // into a second copy of them.
        statusBar()->showMessage(QStringLiteral("Aucune modification à enregistrer."), 5000);
        return true;
    }
    return EnregistrerVers(document_.Chemin());
}

// False when the box is left without a name or when the writing fails, so a caller about to drop
// the levels keeps them.
bool FenetreEditeur::EnregistrerSous() {
    const QString propose = document_.Chemin().empty() ? QStringLiteral("MesNiveaux.zelvik")
                                                       : Texte(document_.Chemin());
    const QString choisi =
        dialogues_->FichierOuEnregistrer(this, Dialogues::TSorteFichier::Niveaux, propose);
    return !choisi.isEmpty() && EnregistrerVers(Chemin(choisi));
}

// The way to the disk for both save commands. A failure is shown here, so callers need only pass
// the result on.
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
    // No answer from the box leaves the collection's texts as they were.
    if (auto textes = dialogues_->ProprietesRecueil(this, document_.Textes(), edition_.Numero())) {
        document_.ModifierTextes(*textes);
    }
}

// Replaces the level being edited with one read from a text file. The file is fully read and
// understood before the document is touched, so each refusal on the way leaves the level
// unchanged.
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
    // Measured before readAll, so a huge file is never brought into memory. A file of exactly
    // 1048576 bytes still passes.
    if (fichier.size() > TailleTexteMax) {
        refus(QStringLiteral("Le fichier est bien trop grand pour un niveau."));
        return;
    }
    const QByteArray octets = fichier.readAll();
    const auto lu = niveaux::LireSourceNiveau(
        std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    // The reader gives back either a fault or a level. A fault whose line is 0 belongs to no line,
    // and its text is shown alone.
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
    // The number is padded to two digits, so that files sort in the order of the levels: level 3
    // without a known folder gives "./niveau03.txt".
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
    // Each line break in the heading is followed by "; ", so the hint, or a name on several lines,
    // stays a comment and is not read as part of the level. "Niveau 3 : Nom", a break and "Indice"
    // give a second line "; Indice".
    const std::string texte = niveaux::EcrireSourceNiveau(
        document_.Niveau(numero),
        entete.replace(QLatin1Char('\n'), QStringLiteral("\n; ")).toStdString());
    QSaveFile fichier(choisi);
    // QSaveFile writes beside the target and puts the new file in place only at commit. The tests
    // stop at the first failure, so a short write never reaches commit and an older file of that
    // name stays whole.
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
        // The contents are swapped first, then the choice moves with the level: going up from 5,
        // its content lands in 4 and 4 becomes the level being edited. Without the second step the
        // user would be left on the neighbour.
        document_.Echanger(numero, numero - 1, QStringLiteral("Monter le niveau %1").arg(numero));
        edition_.ChoisirNiveau(numero - 1);
    }
}

void FenetreEditeur::DescendreNiveau() {
    const int numero = edition_.Numero();
    // The action is disabled on the last level, but the method keeps the bound itself, as
    // MonterNiveau does, so no swap goes past the last level.
    if (numero < NbNiveaux) {
        document_.Echanger(numero, numero + 1,
                           QStringLiteral("Descendre le niveau %1").arg(numero));
        edition_.ChoisirNiveau(numero + 1);
    }
}

void FenetreEditeur::CopierNiveau() {
    const int source = edition_.Numero();
    const std::optional<int> cible = dialogues_->NiveauCible(this, source);
    // Leaving the box, a number outside the levels, or the source itself all end here without a
    // change, so no step is made for a copy onto itself.
    if (!cible || *cible < 1 || *cible > NbNiveaux || *cible == source) {
        return;
    }
    document_.Modifier(
        *cible, document_.Niveau(source),
        QStringLiteral("Copier le niveau %1 sur le niveau %2").arg(source).arg(*cible));
    // The copy's target becomes the level being edited, so the user sees the result.
    edition_.ChoisirNiveau(*cible);
}

void FenetreEditeur::EffacerNiveau() {
    const int numero = edition_.Numero();
    // Clearing is a change like another: an empty level is given to the document under a step
    // name, and the checks follow from its signal.
    document_.Modifier(numero, niveaux::NiveauVide(),
                       QStringLiteral("Effacer le niveau %1").arg(numero));
}

void FenetreEditeur::VerifierPlusTard() {
    // Starting a timer that is already waiting restarts it: three calls in a row lead to one
    // check.
    verification_.start();
}

// Plays the levels as they are in the editor, saved or not. The level is checked first, and the
// game starts only if AccepterEssai agrees.
void FenetreEditeur::Essayer() {
    // Made at the first try and then kept: its temporary folder holds the files of the games
    // already started, and a new launcher for each try would remove it under them.
    if (!lanceur_) {
        lanceur_ = std::make_unique<LanceurEssai>();
    }
    const int numero = edition_.Numero();
    if (!AccepterEssai(numero)) {
        return;
    }
    const TReglagesEssai reglages = reglages_.Essai();
    if (auto erreur = lanceur_->Essayer(document_.Niveaux(), numero, reglages)) {
        dialogues_->Avertir(this, *erreur);
        return;
    }
    statusBar()->showMessage(QStringLiteral("Le jeu démarre au niveau %1 : %2 adversaire(s), %3.")
                                 .arg(numero)
                                 .arg(reglages.Ennemis)
                                 .arg(TypesDeJeu().value(reglages.TypeDeJeu)),
                             5000);
}

void FenetreEditeur::EssayerAvec() {
    if (const auto reglages = dialogues_->ReglagesEssai(this, reglages_.Essai())) {
        // The settings are kept before the try, so they serve for the next one even if this one is
        // refused. Essayer reads them back from reglages_.
        reglages_.ChoisirEssai(*reglages);
        Essayer();
    }
}

// Decides whether a level with defects may be tried. One defect that the game refuses ends it at
// once with that text alone; the others are gathered into one question, and the user's answer is
// the result. With two small defects and one refusal, only the refusal is shown.
bool FenetreEditeur::AccepterEssai(int numero) {
    const auto problemes = niveaux::DiagnostiquerNiveau(document_.Niveau(numero), numero);
    if (problemes.empty()) {
        return true;
    }
    QStringList textes;
    for (const auto& probleme : problemes) {
        if (probleme.RefusParLeJeu) {
            dialogues_->Avertir(this, QStringLiteral("Le jeu refuse de jouer le niveau %1 :\r%2")
                                          .arg(numero)
                                          .arg(QString::fromStdString(probleme.Texte)));
            return false;
        }
        textes << QStringLiteral("– %1").arg(QString::fromStdString(probleme.Texte));
    }
    return dialogues_->Confirmer(
        this,
        QStringLiteral("Les vérifications trouvent des défauts au niveau %1 :\r%2\rL'essayer "
                       "quand même ?")
            .arg(numero)
            .arg(textes.join(QLatin1Char('\r'))),
        QStringLiteral("Essayer quand même"));
}

// Starts a search on the current level, after stopping the replay of an earlier one. The number
// and the content of the level are noted, because the user can go on editing while the search runs
// and SolutionTrouvee must know what the path was made for.
void FenetreEditeur::Resoudre() {
    ArreterSolution();
    numeroResolu_ = edition_.Numero();
    niveauResolu_ = document_.Niveau(numeroResolu_);
    // One box at a time: that of the previous search goes before a new one is made on the same
    // resolution_.
    delete dialogueResolution_;
    dialogueResolution_ = new DialogueResolution(resolution_, this);
    dialogueResolution_->setAttribute(Qt::WA_DeleteOnClose);
    // Started last, when the box exists and the noted level is in place for the slots that compare
    // with it.
    resolution_.Lancer(niveauResolu_, numeroResolu_);
}

void FenetreEditeur::ArreterSolution() {
    lecture_.Arreter();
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
        (resolution_.LePlusCourt()
             ? QStringLiteral("Chemin le plus court : %1 tours jusqu'à la porte.")
             : QStringLiteral("Chemin trouvé : %1 tours jusqu'à la porte."))
            .arg(chemin.size() - 1),
        5000);
    barreSolution_->show();
    // The path serves only for the count above; the replay runs on the images kept by the search.
    lecture_.Demarrer(resolution_.Images());
}

void FenetreEditeur::SolutionIntrouvable(const QString& raison) {
    dialogues_->Informer(
        this, QStringLiteral("La recherche sur le niveau %1 s'est arrêtée sans chemin.\r%2")
                  .arg(numeroResolu_)
                  .arg(raison));
}

// True when the current levels may be given up: nothing was changed, the user declines to save, or
// the saving succeeded. Choosing to save and then leaving the file box gives false, so the levels
// are not lost through a cancelled save.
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
    // The search and the replay are stopped only once closing is certain; a refusal leaves both
    // running and the window open. The window's layout is kept while it is still in place, before
    // the event is accepted.
    if (ConfirmerAbandon()) {
        resolution_.Annuler();
        ArreterSolution();
        reglages_.GarderFenetre(*this);
        evenement->accept();
    } else {
        evenement->ignore();
    }
}

} // namespace zelvik::editeur
