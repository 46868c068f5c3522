/*
 * Holds the levels being edited and sends every edit through the undo stack. Modifier, Echanger
 * and ModifierTextes compare or check, then push a command; the push runs its redo, which comes
 * back to Remplacer, Permuter or RemplacerTextes to change the data and emit the signals. Nouveau
 * and Prendre bypass the stack and empty it, since they replace the whole set. The unsaved state
 * joins the stack's clean mark with incomplet_, and SignalerModifie announces it.
 */
#include "editeur/document.h"

#include "editeur/commandes.h"
#include "editeur/ouverture.h"
#include "editeur/proprietes.h"
#include "tools/niveaux/niveaux_ouverts.h"

#include <algorithm>

namespace zelvik::editeur {

namespace {

// The visible cells where a gift or a start stands, with repeats.
QList<QPoint> CasesDesPieces(const TNiveau& niveau) {
    // Repeats are kept on purpose: CasesDifferentes compares how many pieces stand on a cell, not
    // just whether one does.
    QList<QPoint> cases{{niveau.DepartJoueur.X, niveau.DepartJoueur.Y}};
    for (int i = 1; i <= MaxEnnemis; ++i) {
        cases.append({niveau.DepartEnnemis[i].X, niveau.DepartEnnemis[i].Y});
    }
    // The count is capped at MaxCadeaux so that a level announcing more gifts does not read past
    // the table; entries are used from 1.
    for (int j = 1; j <= std::min<int>(niveau.NbCadeaux, MaxCadeaux); ++j) {
        cases.append({niveau.Cadeaux[j].X, niveau.Cadeaux[j].Y});
    }
    return cases;
}

void AjouterUneFois(QList<QPoint>& cases, QPoint cellule) {
    if (!cases.contains(cellule)) {
        cases.append(cellule);
    }
}

} // namespace

QList<QPoint> CasesDifferentes(const TNiveau& a, const TNiveau& b) {
    QList<QPoint> cases;
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            if (a.Plan(x, y) != b.Plan(x, y)) {
                cases.append({x, y});
            }
        }
    }
    // The usual case while painting: only cell kinds changed, and the comparison of pieces is
    // skipped.
    if (a.DepartJoueur == b.DepartJoueur && a.DepartEnnemis == b.DepartEnnemis &&
        a.NbCadeaux == b.NbCadeaux && a.Cadeaux == b.Cadeaux) {
        return cases;
    }
    // A piece that moved leaves its old cell and reaches its new one; both are redrawn.
    const QList<QPoint> avant = CasesDesPieces(a);
    const QList<QPoint> apres = CasesDesPieces(b);
    for (const QPoint& cellule : avant) {
        // Two gifts on (4, 4) before and one after give 2 against 1, so the cell is redrawn; equal
        // counts leave it out.
        if (avant.count(cellule) != apres.count(cellule)) {
            AjouterUneFois(cases, cellule);
        }
    }
    for (const QPoint& cellule : apres) {
        if (avant.count(cellule) != apres.count(cellule)) {
            AjouterUneFois(cases, cellule);
        }
    }
    // The same cells in another order: which enemy stands where changed.
    for (int i = 1; i <= MaxEnnemis; ++i) {
        // If enemies 1 and 2 trade places, each cell still counts one piece and the loops above
        // miss it; comparing by number adds both cells.
        if (!(a.DepartEnnemis[i] == b.DepartEnnemis[i])) {
            AjouterUneFois(cases, {a.DepartEnnemis[i].X, a.DepartEnnemis[i].Y});
            AjouterUneFois(cases, {b.DepartEnnemis[i].X, b.DepartEnnemis[i].Y});
        }
    }
    if (!(a.DepartJoueur == b.DepartJoueur)) {
        AjouterUneFois(cases, {a.DepartJoueur.X, a.DepartJoueur.Y});
        AjouterUneFois(cases, {b.DepartJoueur.X, b.DepartJoueur.Y});
    }
    return cases;
}

DocumentNiveaux::DocumentNiveaux(QObject* parent) : QObject(parent) {
    // The stack tells only of its own half of the unsaved state. A change of incomplet_ emits
    // nothing, so the methods that set it call SignalerModifie themselves.
    connect(&pile_, &QUndoStack::cleanChanged, this, [this] { SignalerModifie(); });
    Nouveau();
}

void DocumentNiveaux::Nouveau() {
    // Old commands must not survive the change of levels: undoing one would put a level of the
    // former file into the new set.
    pile_.clear();
    niveaux_ = niveaux::NiveauxVides();
    textes_ = {};
    chemin_.clear();
    incomplet_ = false;
    emit NiveauxRemplaces();
    emit CheminChange();
    SignalerModifie();
}

niveaux::TFichierOuvert DocumentNiveaux::Ouvrir(const std::filesystem::path& fichier) {
    niveaux::TNiveauxOuverts ouverts = niveaux::OuvrirNiveaux(fichier);
    // Set before Prendre, whose signals may make a listener read the texts.
    textes_ = ouverts.Textes;
    // A pack gives its levels whole or not at all; one whose lines could not be read is shown
    // empty, to be drawn again, and the document is unsaved until it is.
    bool illisible = false;
    for (int i = 1; i <= NbNiveaux; ++i) {
        if (ouverts.Illisibles[i]) {
            ouverts.Fichier.Niveaux[i] = niveaux::NiveauVide();
            illisible = true;
        }
    }
    std::error_code erreur;
    // The error_code form does not throw; when the size cannot be read, 0 is passed on, as for a
    // pack.
    const std::uintmax_t taille =
        ouverts.EstRecueil ? 0 : std::filesystem::file_size(fichier, erreur);
    Prendre(ouverts.Fichier, fichier, erreur ? 0 : taille);
    // Must follow Prendre, which overwrites incomplet_ with the reading error alone; the state is
    // then announced again.
    incomplet_ = incomplet_ || illisible;
    SignalerModifie();
    return ouverts.Fichier;
}

void DocumentNiveaux::Prendre(const niveaux::TFichierOuvert& ouvert,
                              const std::filesystem::path& fichier, std::uintmax_t taille) {
    pile_.clear();
    niveaux_ = NiveauxMontres(ouvert, taille);
    chemin_ = fichier;
    incomplet_ = ouvert.ErreurLecture.has_value();
    emit NiveauxRemplaces();
    emit CheminChange();
    SignalerModifie();
}

std::optional<std::string> DocumentNiveaux::Enregistrer(const std::filesystem::path& fichier) {
    // On failure nothing has changed: the path, the undo stack and the unsaved state are as
    // before.
    if (auto erreur = niveaux::EnregistrerNiveaux(fichier, {textes_, niveaux_})) {
        return erreur;
    }
    chemin_ = fichier;
    // Cleared before setClean, which can emit cleanChanged at once and so report Modifie() with
    // the old flag.
    incomplet_ = false;
    pile_.setClean();
    emit CheminChange();
    // setClean emits nothing if the stack was already clean, as after saving a partly read file
    // without an edit; this call covers that case.
    SignalerModifie();
    return std::nullopt;
}

void DocumentNiveaux::Modifier(int numero, const TNiveau& nouveau, const QString& texte,
                               int trait) {
    if (nouveau == niveaux_[numero]) {
        return;
    }
    // The stack owns the command, which copies both levels, so the current one can be overwritten
    // during the push.
    pile_.push(new CommandeModifierNiveau(*this, numero, niveaux_[numero], nouveau, texte, trait));
}

void DocumentNiveaux::Echanger(int a, int b, const QString& texte) {
    // Levels are numbered from 1 to NbNiveaux; a move up from the first or down from the last ends
    // here, without an undo step.
    if (a == b || a < 1 || b < 1 || a > NbNiveaux || b > NbNiveaux) {
        return;
    }
    pile_.push(new CommandeEchangerNiveaux(*this, a, b, texte));
}

void DocumentNiveaux::ModifierTextes(const niveaux::TTextesRecueil& nouveaux) {
    if (nouveaux == textes_) {
        return;
    }
    pile_.push(new CommandeTextesRecueil(*this, textes_, nouveaux));
}

void DocumentNiveaux::RemplacerTextes(const niveaux::TTextesRecueil& textes) {
    textes_ = textes;
    emit TextesChanges();
}

void DocumentNiveaux::Remplacer(int numero, const TNiveau& niveau) {
    // The difference must be taken before the assignment; afterwards both sides would be equal and
    // no cell would be redrawn.
    const QList<QPoint> cases = CasesDifferentes(niveaux_[numero], niveau);
    niveaux_[numero] = niveau;
    emit CasesChangees(numero, cases);
    emit NiveauChange(numero);
}

void DocumentNiveaux::Permuter(int a, int b) {
    std::swap(niveaux_[a], niveaux_[b]);
    // A level's name and hint go with it.
    std::swap(textes_.Niveaux[a], textes_.Niveaux[b]);
    emit TextesChanges();
    // After the swap, niveaux_[b] holds what stood at a, so this compares the old and the new
    // content of a; the next line does the same for b.
    emit CasesChangees(a, CasesDifferentes(niveaux_[b], niveaux_[a]));
    emit CasesChangees(b, CasesDifferentes(niveaux_[a], niveaux_[b]));
    emit NiveauChange(a);
    emit NiveauChange(b);
}

// Sends the present state even when it has not changed, so a listener may get the same value
// twice.
void DocumentNiveaux::SignalerModifie() {
    emit ModifieChange(Modifie());
}

} // namespace zelvik::editeur
