/*
 * Shows each level as a named miniature and keeps the list in step with the edition and its
 * document. Row r stands for level r + 1 throughout. A selection travels both ways between the
 * list and the edition, while the document's signals redraw one item or all of them.
 */
#include "editeur/liste_niveaux.h"

#include "editeur/document.h"
#include "editeur/edition.h"
#include "editeur/miniature.h"

namespace zelvik::editeur {

ListeNiveaux::ListeNiveaux(Edition& edition, const ImagesEditeur& images, QWidget* parent)
    : QListWidget(parent), edition_(edition), images_(images) {
    constexpr int largeur = (ColonneMax - ColonneMin + 1) * TailleCaseMiniature;
    constexpr int hauteur = NbLignesStockees * TailleCaseMiniature;
    setIconSize({largeur, hauteur});
    // One column of small pictures, each named below it, so the grid keeps the room it needs.
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setSpacing(4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    for (int numero = 1; numero <= NbNiveaux; ++numero) {
        // The item has to be in the list before Rafraichir, which looks it up by row.
        addItem(new QListWidgetItem(QStringLiteral("Niveau %1").arg(numero)));
        Rafraichir(numero);
    }
    setMinimumWidth(largeur + 2 * frameWidth() + 40);
    // Equal minimum and maximum fix the width.
    setMaximumWidth(minimumWidth());
    // Selected before the connections below, so this first choice is not sent back to the edition.
    setCurrentRow(edition_.Numero() - 1);
    connect(this, &QListWidget::currentRowChanged, this,
            [this](int ligne) { edition_.ChoisirNiveau(ligne + 1); });
    // The two connections do not loop: setting the row that is already current emits no
    // currentRowChanged.
    connect(&edition_, &Edition::NiveauChoisi, this,
            [this](int numero) { setCurrentRow(numero - 1); });
    connect(&edition_.Document(), &DocumentNiveaux::NiveauChange, this, &ListeNiveaux::Rafraichir);
    connect(&edition_.Document(), &DocumentNiveaux::TextesChanges, this, [this] {
        for (int numero = 1; numero <= NbNiveaux; ++numero) {
            Rafraichir(numero);
        }
    });
    connect(&edition_.Document(), &DocumentNiveaux::NiveauxRemplaces, this, [this] {
        for (int numero = 1; numero <= NbNiveaux; ++numero) {
            Rafraichir(numero);
        }
    });
}

// numero must lie between 1 and NbNiveaux, as the item found is used unchecked. Level 3 named
// Grotte becomes "3. Grotte" in row 2. The name is filled in last, so a "%1" inside it stays as
// typed.
void ListeNiveaux::Rafraichir(int numero) {
    // A level of a pack is named; the full name shows on hovering when it is cut.
    const std::string& nom = edition_.Document().Textes().Niveaux[numero].Nom;
    const QString texte =
        nom.empty() ? QStringLiteral("Niveau %1").arg(numero)
                    : QStringLiteral("%1. %2").arg(numero).arg(QString::fromStdString(nom));
    item(numero - 1)->setText(texte);
    item(numero - 1)->setToolTip(texte);
    item(numero - 1)
        ->setIcon(
            QIcon(QPixmap::fromImage(Miniature(edition_.Document().Niveau(numero), images_))));
}

} // namespace zelvik::editeur
