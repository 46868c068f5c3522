/*
 * Draws the level being edited, or one image of a solution, and turns mouse and keys into calls on
 * the current tool and the edition. Places exist in three forms: cells counted from ColonneMin and
 * LigneMin, pixels at the game's size (TailleCase a cell), and screen pixels (taille_ a cell).
 * Painting works at the game's size under a scaled painter, while mouse positions and repaint
 * requests use screen pixels. Tools change the shared Edition, and its signals and the document's
 * come back here as repaints. Previews send no signal here, so each call on the tool is bracketed
 * by reading its preview before and RedessinerApercu after.
 */
#include "editeur/vue_grille.h"

#include "editeur/document.h"
#include "editeur/edition.h"
#include "editeur/images.h"
#include "editeur/outils.h"
#include "editeur/selection.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zelvik::editeur {

namespace {

// Both ends count: -1 to 20 makes 22 columns.
constexpr int NbColonnesStockees = ColonneMax - ColonneMin + 1;

QRect Cellules(const QRect& zone) {
    // Without this, a default QRect, whose corners are (0, 0) and (-1, -1), would come out as a
    // block of four cells.
    if (zone.isEmpty()) {
        return {};
    }
    const QRect debut = VueGrille::RectangleCase(zone.topLeft());
    const QRect fin = VueGrille::RectangleCase(zone.bottomRight());
    return debut.united(fin);
}

} // namespace

// The view starts with a brush because outil_ is dereferenced without a check when painting and on
// mouse events.
VueGrille::VueGrille(Edition& edition, const ImagesEditeur& images, QWidget* parent)
    : QWidget(parent), edition_(edition), images_(images), outil_(std::make_unique<Pinceau>()) {
    setFixedSize(sizeHint());
    // Moves must arrive with no button held too, for CaseSurvolee.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover every pixel it is asked for;
    // drawing the ring's cells as well does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    connect(&edition_.Document(), &DocumentNiveaux::CasesChangees, this,
            &VueGrille::RedessinerCases);
    connect(&edition_.Document(), &DocumentNiveaux::NiveauxRemplaces, this, [this] { update(); });
    connect(&edition_, &Edition::ZoneChoisie, this, [this](const QRect& avant, const QRect& apres) {
        update(VersEcran(Cellules(avant)));
        update(VersEcran(Cellules(apres)));
    });
    connect(&edition_, &Edition::NiveauChoisi, this, [this] {
        Selectionner(std::nullopt);
        update();
    });
}

// Defined here, where Outil is a complete type: the header only declares it, and unique_ptr needs
// the whole type to delete it.
VueGrille::~VueGrille() = default;

QSize VueGrille::sizeHint() const {
    return TaillePour(taille_);
}

QSize VueGrille::TaillePour(int taille) {
    return {NbColonnesStockees * taille, NbLignesStockees * taille};
}

void VueGrille::ChoisirTaillePixels(int taille) {
    // The size is a divisor in CaseSousEcran, so it must not reach 0.
    taille = std::max(taille, 1);
    if (taille == taille_) {
        return;
    }
    taille_ = taille;
    setFixedSize(sizeHint());
    update();
}

// Left and top round down, right and bottom round up, so that no partly covered pixel keeps an old
// picture. The + 1 and - 1 are there because QRect's right and bottom are the last pixels inside.
// If TailleCase were 10 and taille_ 7, pixels 5 to 14 would span 3.5 to 10.5 on the screen and
// give 3 to 10.
QRect VueGrille::VersEcran(const QRect& zone) const {
    if (zone.isEmpty()) {
        return {};
    }
    const auto ecran = [this](int v) { return v * taille_ / TailleCase; };
    const auto ecranHaut = [this](int v) { return (v * taille_ + TailleCase - 1) / TailleCase; };
    return QRect(QPoint(ecran(zone.left()), ecran(zone.top())),
                 QPoint(ecranHaut(zone.right() + 1) - 1, ecranHaut(zone.bottom() + 1) - 1));
}

QRect VueGrille::RectangleEcran(QPoint cellule) const {
    return {(cellule.x() - ColonneMin) * taille_, (cellule.y() - LigneMin) * taille_, taille_,
            taille_};
}

QPoint VueGrille::CaseSousEcran(QPoint pixel) const {
    // Rounds down for negative pixels too, which a drag past the left or top edge delivers. With
    // cells of 32 pixels, -1 gives (-1 - 32 + 1) / 32 = -1, a column off the grid; plain division
    // would give 0 and take it for the ring.
    const auto division = [this](int a) {
        return a >= 0 ? a / taille_ : (a - taille_ + 1) / taille_;
    };
    return {division(pixel.x()) + ColonneMin, division(pixel.y()) + LigneMin};
}

QRect VueGrille::RectangleCase(QPoint cellule) {
    return {(cellule.x() - ColonneMin) * TailleCase, (cellule.y() - LigneMin) * TailleCase,
            TailleCase, TailleCase};
}

QPoint VueGrille::CaseSous(QPoint pixel) {
    const auto division = [](int a) {
        return a >= 0 ? a / TailleCase : (a - TailleCase + 1) / TailleCase;
    };
    return {division(pixel.x()) + ColonneMin, division(pixel.y()) + LigneMin};
}

// The new tool must not be null. The old preview is read before its tool is destroyed, since its
// cells still need a repaint. Clearing boutonTenu_ cuts short any drag under way: the new tool
// gets no move or release for a press it never saw.
void VueGrille::ChoisirOutil(std::unique_ptr<Outil> outil) {
    const QRect avant = outil_->Apercu();
    outil_ = std::move(outil);
    boutonTenu_ = false;
    RedessinerApercu(avant);
}

void VueGrille::MontrerGrille(bool montrer) {
    if (grille_ != montrer) {
        grille_ = montrer;
        update();
    }
}

void VueGrille::Selectionner(std::optional<QPoint> cellule) {
    // Asked for before selection_ changes, or the old frame would stay on the screen.
    RedessinerCase(selection_);
    selection_ = cellule;
    RedessinerCase(selection_);
}

void VueGrille::MontrerImage(std::optional<niveaux::TImageRejeu> image, QList<QPoint> trace) {
    // No image before and none now: nothing to repaint. In the other cases the whole view is
    // redrawn, as the cells that differ between two images are not tracked.
    if (!image && !image_) {
        return;
    }
    image_ = std::move(image);
    trace_ = std::move(trace);
    update();
}

void VueGrille::RedessinerCase(std::optional<QPoint> cellule) {
    if (cellule) {
        update(RectangleEcran(*cellule));
    }
}

void VueGrille::RedessinerCases(int numero, const QList<QPoint>& cases) {
    // The document reports changes by level number, and only the edition's current level is on the
    // screen.
    if (numero != edition_.Numero()) {
        return;
    }
    for (const QPoint& cellule : cases) {
        update(RectangleEcran(cellule));
    }
}

// `avant` has to be read before the call that changes the tool's preview; afterwards the old
// rectangle can no longer be known.
void VueGrille::RedessinerApercu(const QRect& avant) {
    const QRect apres = outil_->Apercu();
    if (avant != apres) {
        update(VersEcran(Cellules(avant)));
        update(VersEcran(Cellules(apres)));
    }
}

void VueGrille::paintEvent(QPaintEvent* evenement) {
    const TNiveau& niveau = edition_.Document().Niveau(edition_.Numero());
    QPainter peintre(this);
    // Drawn at the game's size, scaled to the cells' size on the screen.
    const double echelle = static_cast<double>(taille_) / TailleCase;
    peintre.scale(echelle, echelle);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform, taille_ < TailleCase);
    // The area to repaint, taken back to the game's size and rounded outwards, so that a cell
    // touched by a single pixel is still drawn.
    const QRect zone =
        peintre.transform().inverted().mapRect(QRectF(evenement->rect())).toAlignedRect();
    const QPoint premiere = CaseSous(zone.topLeft());
    const QPoint derniere = CaseSous(zone.bottomRight());
    // Spares drawing pieces outside the repainted cells. The fires and the replayed player skip
    // this test, as Qt clips the painting anyway.
    const auto aDessiner = [&](int x, int y) {
        return x >= premiere.x() && x <= derniere.x() && y >= premiere.y() && y <= derniere.y();
    };
    // A solution being played shows the cells as they stand at its tick.
    const TGrilleCases& plan = image_ ? image_->Plan : niveau.Plan;
    // Held to the stored grid, because the outward rounding can reach a cell beyond it.
    for (int x = std::max(premiere.x(), ColonneMin); x <= std::min(derniere.x(), ColonneMax); ++x) {
        for (int y = std::max(premiere.y(), LigneMin); y <= std::min(derniere.y(), LigneMax); ++y) {
            const QPoint coin = RectangleCase({x, y}).topLeft();
            images_.DessinerCase(peintre, coin, plan(x, y));
            if (image_ && image_->PorteOuverte && plan(x, y) == tcPorteFer) {
                images_.DessinerPorteOuverte(peintre, coin);
            }
        }
    }
    const auto coin = [](TPosition p) { return RectangleCase({p.X, p.Y}).topLeft(); };
    if (image_) {
        for (const TPosition feu : image_->Feux) {
            images_.DessinerFeu(peintre, coin(feu));
        }
    }
    // Gifts over the cells, then the player, then the enemies, as the game stacks them.
    for (int j = 1; j <= NbCadeauxUtilises(niveau); ++j) {
        if (aDessiner(niveau.Cadeaux[j].X, niveau.Cadeaux[j].Y) &&
            !(image_ && image_->CadeauPris(j))) {
            images_.DessinerCadeau(peintre, coin(niveau.Cadeaux[j]));
        }
    }
    if (image_) {
        // Before the player, so that the path runs under the picture.
        DessinerTrace(peintre);
        images_.DessinerJoueur(peintre, coin(image_->Joueur),
                               plan(image_->Joueur.X, image_->Joueur.Y));
    } else {
        const TPosition joueur = niveau.DepartJoueur;
        if (aDessiner(joueur.X, joueur.Y)) {
            images_.DessinerJoueur(peintre, coin(joueur), plan(joueur.X, joueur.Y));
        }
        for (int i = 1; i <= MaxEnnemis; ++i) {
            const TPosition depart = niveau.DepartEnnemis[i];
            if (aDessiner(depart.X, depart.Y)) {
                images_.DessinerEnnemi(peintre, coin(depart), plan(depart.X, depart.Y), i);
            }
        }
    }
    // The ring is stored and read by the rules but never shown by the game: shaded here.
    const QColor ombre(0, 0, 0, 110);
    const int droite = (ColonneMax - ColonneMin) * TailleCase;
    const int bas = (LigneMax - LigneMin) * TailleCase;
    const int largeur = NbColonnesStockees * TailleCase;
    const int hauteur = NbLignesStockees * TailleCase;
    peintre.fillRect(QRect(0, 0, largeur, TailleCase), ombre);
    peintre.fillRect(QRect(0, bas, largeur, TailleCase), ombre);
    // The side bands leave out the corners: the shade is translucent and would be twice as dark
    // where two bands overlap. With 14 rows, they cover the 12 between the top and bottom bands.
    peintre.fillRect(QRect(0, TailleCase, TailleCase, bas - TailleCase), ombre);
    peintre.fillRect(QRect(droite, TailleCase, TailleCase, bas - TailleCase), ombre);
    if (grille_) {
        peintre.setPen(QColor(255, 255, 255, 70));
        // Lines run only between cells, so 22 columns take 21 of them.
        for (int x = 1; x < NbColonnesStockees; ++x) {
            peintre.drawLine(x * TailleCase, 0, x * TailleCase, hauteur);
        }
        for (int y = 1; y < NbLignesStockees; ++y) {
            peintre.drawLine(0, y * TailleCase, largeur, y * TailleCase);
        }
    }
    peintre.setPen(QPen(QColor(0, 255, 255), 2));
    peintre.drawRect(QRect(TailleCase, TailleCase, NbColonnesVisibles * TailleCase,
                           NbLignesVisibles * TailleCase));
    if (const QRect zone = Cellules(edition_.Zone()); !zone.isEmpty()) {
        // Dashes of white over black: seen on every cell kind.
        peintre.setPen(QPen(Qt::black, 2));
        // Pulled in by one pixel so that the 2-pixel pen stays inside the area's cells at the
        // game's size. ZoneChoisie repaints just those cells, and a line outside them would be
        // left behind.
        peintre.drawRect(zone.adjusted(1, 1, -1, -1));
        peintre.setPen(QPen(Qt::white, 2, Qt::DashLine));
        peintre.drawRect(zone.adjusted(1, 1, -1, -1));
    }
    if (const QRect apercu = Cellules(outil_->Apercu()); !apercu.isEmpty()) {
        // The tint goes on the cells the tool names, while the dashes frame the whole preview
        // rectangle.
        for (const QPoint& cellule : outil_->CasesApercu()) {
            peintre.fillRect(RectangleCase(cellule), QColor(255, 255, 0, 60));
        }
        peintre.setPen(QPen(QColor(255, 255, 0), 2, Qt::DashLine));
        peintre.drawRect(apercu.adjusted(1, 1, -1, -1));
    }
    if (selection_) {
        peintre.setPen(QPen(QColor(255, 255, 0), 3));
        // With a 3-pixel pen, this inset keeps the frame inside its cell: for a 32-pixel cell the
        // lines lie at 1 and 30 and cover 0 to 2 and 29 to 31. RedessinerCase can then erase it by
        // repainting that one cell.
        peintre.drawRect(RectangleCase(*selection_).adjusted(1, 1, -2, -2));
    }
}

void VueGrille::DessinerTrace(QPainter& peintre) const {
    // A line needs two points.
    if (trace_.size() < 2) {
        return;
    }
    QPolygon ligne;
    for (const QPoint& cellule : trace_) {
        ligne << RectangleCase(cellule).center();
    }
    // paintEvent goes on with the same painter: without save and restore, the smoothing would
    // spread to all that is drawn after the path.
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor(255, 230, 0, 200), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.drawPolyline(ligne);
    peintre.restore();
}

void VueGrille::mousePressEvent(QMouseEvent* evenement) {
    const bool gauche = evenement->button() == Qt::LeftButton;
    const bool droite = evenement->button() == Qt::RightButton;
    const bool milieu = evenement->button() == Qt::MiddleButton;
    // One gesture at a time: a second button pressed during a drag is ignored.
    if ((!gauche && !droite && !milieu) || boutonTenu_) {
        return;
    }
    const QPoint cellule = CaseSousEcran(evenement->position().toPoint());
    // Most desktops move the window on Alt+click: the middle button picks everywhere.
    if (milieu || (gauche && (evenement->modifiers() & Qt::AltModifier))) {
        // A passing eyedropper: outil_ stays the current tool and boutonTenu_ stays false, so the
        // moves and the release that follow do not reach it.
        Pipette().Appuyer(edition_, cellule, false);
        return;
    }
    const QRect avant = outil_->Apercu();
    boutonTenu_ = true;
    outil_->Appuyer(edition_, cellule, droite);
    RedessinerApercu(avant);
}

void VueGrille::mouseMoveEvent(QMouseEvent* evenement) {
    const QPoint cellule = CaseSousEcran(evenement->position().toPoint());
    // Only stored cells count as hovered, which keeps survolee_ a valid start for the keyboard's
    // cursor. The tool below gets cells off the grid as well, since Qt keeps sending moves to the
    // view while a button is held.
    if (EstStockee(cellule.x(), cellule.y())) {
        survolee_ = cellule;
        emit CaseSurvolee(cellule);
    }
    if (!boutonTenu_) {
        return;
    }
    const QRect avant = outil_->Apercu();
    outil_->Deplacer(edition_, cellule);
    RedessinerApercu(avant);
}

void VueGrille::mouseReleaseEvent(QMouseEvent* evenement) {
    // Releasing the middle button in the middle of a drag leaves the drag going.
    if (!boutonTenu_ ||
        (evenement->button() != Qt::LeftButton && evenement->button() != Qt::RightButton)) {
        return;
    }
    boutonTenu_ = false;
    const QRect avant = outil_->Apercu();
    outil_->Relacher(edition_, CaseSousEcran(evenement->position().toPoint()));
    RedessinerApercu(avant);
    // Once the click is whole, so that the next press already goes to the tool taking over.
    if (evenement->button() == Qt::LeftButton &&
        dynamic_cast<const Pipette*>(outil_.get()) != nullptr) {
        // Stays last: a receiver may call ChoisirOutil, which destroys the tool that has just been
        // used, so nothing after this may touch the old one.
        emit PieceReprise();
    }
}

void VueGrille::keyPressEvent(QKeyEvent* evenement) {
    const bool etendre = evenement->modifiers() & Qt::ShiftModifier;
    switch (evenement->key()) {
    case Qt::Key_Left:
        DeplacerCurseur({-1, 0}, etendre);
        return;
    case Qt::Key_Right:
        DeplacerCurseur({1, 0}, etendre);
        return;
    case Qt::Key_Up:
        DeplacerCurseur({0, -1}, etendre);
        return;
    case Qt::Key_Down:
        DeplacerCurseur({0, 1}, etendre);
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Not while a mouse button is held, so that a key does not edit in the middle of a drag.
        // Each press asks the document for a new stroke.
        if (selection_ && !boutonTenu_) {
            edition_.Appliquer({*selection_}, false, edition_.Document().NouveauTrait(),
                               QStringLiteral("Clavier"));
        }
        return;
    case Qt::Key_Escape:
        // An empty rectangle stands for no selected area.
        edition_.ChoisirZone({});
        return;
    default:
        // The base class ignores keys it does not use, which lets them go on to the parent widget.
        QWidget::keyPressEvent(evenement);
    }
}

// With the mouse last over (4, 3), a first Right shows the cursor at (4, 3) and a second moves it
// to (5, 3). A step that would leave the stored grid does nothing at all: cursor, anchor and area
// stay as they are.
void VueGrille::DeplacerCurseur(QPoint pas, bool etendre) {
    // The first press shows the cursor where the mouse last was, the next ones move it.
    const QPoint depart = selection_.value_or(survolee_);
    const QPoint cellule = selection_ ? depart + pas : depart;
    if (!EstStockee(cellule.x(), cellule.y())) {
        return;
    }
    if (etendre) {
        // The anchor holds as long as it and the cursor are both in the selected area; if the area
        // was dropped or chosen elsewhere, a new one starts at the cursor. From (4, 3),
        // Shift+Right twice selects columns 4 to 5, then 4 to 6, and Shift+Left brings it back to
        // 4 to 5.
        if (!edition_.Zone().contains(ancre_) || !edition_.Zone().contains(depart)) {
            ancre_ = depart;
        }
        edition_.ChoisirZone(RectangleEntre(ancre_, cellule));
    } else {
        // A plain move leaves the selected area alone but puts the anchor under the cursor, so the
        // next Shift+arrow stretches from there.
        ancre_ = cellule;
    }
    // Before the signals, so that a receiver asking for Selection() gets the new cell.
    Selectionner(cellule);
    emit CaseSurvolee(cellule);
    emit CurseurDeplace(cellule);
}

} // namespace zelvik::editeur
