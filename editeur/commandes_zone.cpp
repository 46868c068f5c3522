/*
 * Turns the edit menu's actions into operations on the level being edited. The selected area and
 * the current piece are read from Edition, the cell cursor from VueGrille, and changes go back
 * through Edition or its document. Copy, cut and paste exchange a TMorceau with the system
 * clipboard, while Suivre keeps the actions that need an area in step with the selection.
 */
#include "editeur/commandes_zone.h"

#include "editeur/dialogues.h"
#include "editeur/document.h"
#include "editeur/edition.h"
#include "editeur/pieces.h"
#include "editeur/selection.h"
#include "editeur/vue_grille.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace zelvik::editeur {

namespace {

// A QRect made from two corner points includes both, so the last column and the last row belong to
// it.
const QRect ToutLeNiveau(QPoint(ColonneMin, LigneMin), QPoint(ColonneMax, LigneMax));

// The parent owns the action. A standard key converted to a QKeySequence gives only the platform's
// first binding for it.
QAction* Action(QObject* parent, const QString& texte, const QKeySequence& touches) {
    auto* action = new QAction(texte, parent);
    action->setShortcut(touches);
    return action;
}

} // namespace

// The actions are children of this object, itself a child of the window, so Qt deletes them all
// with the window. The edition, the view and the dialogs are held by reference and must outlive
// it.
CommandesZone::CommandesZone(Edition& edition, VueGrille& vue, Dialogues& dialogues,
                             QWidget* fenetre)
    : QObject(fenetre), edition_(edition), vue_(vue), dialogues_(dialogues), fenetre_(fenetre),
      copier_(Action(this, QStringLiteral("&Copier"), QKeySequence::Copy)),
      couper_(Action(this, QStringLiteral("Co&uper"), QKeySequence::Cut)),
      coller_(Action(this, QStringLiteral("Co&ller"), QKeySequence::Paste)),
      supprimer_(Action(this, QStringLiteral("&Supprimer"), QKeySequence::Delete)),
      toutSelectionner_(
          Action(this, QStringLiteral("&Tout sélectionner"), QKeySequence::SelectAll)),
      deselectionner_(Action(this, QStringLiteral("&Désélectionner"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A))),
      remplacer_(Action(this, QStringLiteral("&Remplacer une sorte de case…"),
                        QKeySequence(Qt::CTRL | Qt::Key_H))) {
    connect(copier_, &QAction::triggered, this, &CommandesZone::Copier);
    connect(couper_, &QAction::triggered, this, &CommandesZone::Couper);
    connect(coller_, &QAction::triggered, this, &CommandesZone::Coller);
    connect(supprimer_, &QAction::triggered, this, &CommandesZone::Supprimer);
    connect(toutSelectionner_, &QAction::triggered, this, &CommandesZone::ToutSelectionner);
    connect(deselectionner_, &QAction::triggered, this, &CommandesZone::Deselectionner);
    connect(remplacer_, &QAction::triggered, this, &CommandesZone::Remplacer);
    connect(&edition_, &Edition::ZoneChoisie, this, &CommandesZone::Suivre);
    // The signal only tells of later changes, and a new action starts enabled: without this call,
    // copy and cut would be offered before anything is selected.
    Suivre();
}

void CommandesZone::AjouterAuMenu(QMenu& menu) {
    menu.addSeparator();
    // The menu does not take ownership of the actions. Their shortcuts work only once they are
    // attached to a widget, which happens here.
    menu.addActions({couper_, copier_, coller_, supprimer_});
    menu.addSeparator();
    menu.addActions({toutSelectionner_, deselectionner_});
    menu.addSeparator();
    menu.addAction(remplacer_);
}

// Paste and delete are left enabled without an area, since both can work at the cell cursor.
void CommandesZone::Suivre() {
    const bool zone = !edition_.Zone().isEmpty();
    copier_->setEnabled(zone);
    couper_->setEnabled(zone);
    deselectionner_->setEnabled(zone);
}

void CommandesZone::Copier() {
    const TMorceau morceau = CopierZone(edition_);
    // An empty piece leaves the clipboard as it was, so an earlier copy is not lost.
    if (morceau.Vide()) {
        return;
    }
    QGuiApplication::clipboard()->setMimeData(DonneesMorceau(morceau));
    emit edition_.Message(
        QStringLiteral("%1 × %2 cases copiées.").arg(morceau.Largeur).arg(morceau.Hauteur));
}

void CommandesZone::Couper() {
    const TMorceau morceau = CopierZone(edition_);
    if (morceau.Vide()) {
        return;
    }
    // The piece was read before anything is cleared, and it reaches the clipboard before
    // SupprimerZone takes the cells away.
    QGuiApplication::clipboard()->setMimeData(DonneesMorceau(morceau));
    SupprimerZone(edition_,
                  QStringLiteral("Couper %1 × %2 cases").arg(morceau.Largeur).arg(morceau.Hauteur));
}

void CommandesZone::Coller() {
    const auto lu = LireDonnees(QGuiApplication::clipboard()->mimeData());
    // The reading gives either the reason why nothing can be pasted or the piece itself; the
    // std::get below relies on this early return.
    if (const auto* raison = std::get_if<QString>(&lu)) {
        emit edition_.Message(QStringLiteral("Rien à coller : %1").arg(*raison));
        return;
    }
    const TMorceau& morceau = std::get<TMorceau>(lu);
    QPoint coin = morceau.Origine;
    // With an area from (3, 2) to (6, 5) and the cursor at (9, 4), the corner is (3, 2). The
    // cursor counts only when the area is empty.
    if (!edition_.Zone().isEmpty()) {
        coin = edition_.Zone().topLeft();
    } else if (vue_.Selection()) {
        coin = *vue_.Selection();
    }
    CollerMorceau(edition_, morceau, coin);
}

void CommandesZone::Supprimer() {
    // A false result means that the area gave nothing to delete, and the cursor's cell is tried
    // instead.
    if (SupprimerZone(edition_, QStringLiteral("Supprimer la sélection"))) {
        return;
    }
    if (const auto curseur = vue_.Selection()) {
        // A new stroke number for each press: the document merges only changes with equal numbers,
        // so two deletions in a row stay two undo steps.
        edition_.Appliquer({*curseur}, true, edition_.Document().NouveauTrait(),
                           QStringLiteral("Clavier"));
    }
}

void CommandesZone::ToutSelectionner() {
    edition_.ChoisirZone(ToutLeNiveau);
}

void CommandesZone::Deselectionner() {
    // An empty rectangle is how "no area" is written, the same state that Suivre and Coller test
    // with isEmpty.
    edition_.ChoisirZone({});
}

void CommandesZone::Remplacer() {
    const TNiveau& niveau = edition_.Document().Niveau(edition_.Numero());
    const bool dansLaZone = !edition_.Zone().isEmpty();
    // What the cursor points at is replaced by the palette's cell kind, unless told otherwise.
    Dialogues::TRemplacementCases propose{tcMur, tcVide};
    // The cursor comes before the area's corner here, the reverse of Coller.
    if (const auto curseur = vue_.Selection()) {
        propose.De = niveau.Plan(curseur->x(), curseur->y());
    } else if (dansLaZone) {
        propose.De = niveau.Plan(edition_.Zone().left(), edition_.Zone().top());
    }
    if (edition_.Piece().Sorte == TSortePiece::Case) {
        propose.Par = edition_.Piece().Kind;
    }
    // Keeps the dialog from opening on a replacement of a kind by itself: tcVide by tcVide becomes
    // tcVide by tcMur, and another kind by itself becomes that kind by tcVide.
    if (propose.Par == propose.De) {
        propose.Par = propose.De == tcVide ? tcMur : tcVide;
    }
    const auto choisi = dialogues_.Remplacement(fenetre_, propose, dansLaZone);
    if (!choisi) {
        return;
    }
    // The work is done on a copy, because niveau refers to the document's own level, which must
    // change only through an undoable command.
    TNiveau nouveau = niveau;
    const int nombre = RemplacerCases(nouveau, dansLaZone ? edition_.Zone() : ToutLeNiveau,
                                      choisi->De, choisi->Par);
    const QString de = NomPiece(PieceCase(choisi->De));
    const QString par = NomPiece(PieceCase(choisi->Par));
    // Stops before Modifier, so that a search without result adds no undo step.
    if (nombre == 0) {
        emit edition_.Message(QStringLiteral("Aucune case « %1 » à remplacer.").arg(de));
        return;
    }
    edition_.Document().Modifier(edition_.Numero(), nouveau,
                                 QStringLiteral("Remplacer %1 par %2 (%3 cases)")
                                     .arg(de.toLower(), par.toLower())
                                     .arg(nombre));
    emit edition_.Message(
        QStringLiteral("%1 cases « %2 » remplacées par « %3 ».").arg(nombre).arg(de, par));
}

} // namespace zelvik::editeur
