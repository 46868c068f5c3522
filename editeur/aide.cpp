/*
 * Builds the help page as one HTML string: fixed instructions, a shortcuts heading, one table for
 * each menu that has keys, then a fixed table of mouse and grid keys. PageAide puts the parts in
 * that order and asks Raccourcis for each menu's rows. Menu text goes through Echapper before it
 * enters the page, while the fixed strings are already HTML and go in as they are.
 */
#include "editeur/aide.h"

#include <QAction>
#include <QMenu>

namespace zelvik::editeur {

namespace {

// The limits of 18 levels and 20 gifts are plain words here, not read from constants: if a limit
// changes, this text must be changed by hand.
const QString CommentFaire = QStringLiteral(
    "<h2>Faire un niveau</h2>"
    "<ol>"
    "<li>Choisissez le niveau dans la liste de gauche (un fichier en a toujours 18).</li>"
    "<li>Prenez une pièce dans la palette de droite : une sorte de case, un cadeau (20 au plus "
    "par niveau), le départ du joueur ou celui d'un adversaire.</li>"
    "<li>Posez-la avec un outil : le pinceau case par case, la ligne, le rectangle, le pot de "
    "peinture (les cases voisines d'une même sorte). Le clic droit vide la case ou ôte son "
    "cadeau. Un départ se déplace, il n'est jamais en double.</li>"
    "<li>Pour reprendre un morceau, prenez la sélection : tirez un rectangle, puis copiez, "
    "coupez, collez ou supprimez-le ; tirez-le depuis l'intérieur pour le déplacer. Le "
    "presse-papiers garde les cases avec leurs cadeaux et leurs départs : on colle dans un "
    "autre niveau ou dans un autre fichier, ouvert dans un autre éditeur. On colle au coin "
    "de la sélection, ou au curseur du clavier.</li>"
    "<li>Lisez les vérifications sous la grille : une erreur fait refuser le niveau par le "
    "jeu, un avertissement le rend mauvais à jouer. Un clic sur une ligne montre sa case.</li>"
    "<li>« Résoudre » cherche un chemin qui prend tous les cadeaux ; « Essayer » lance le jeu "
    "sur le niveau, avec le nombre d'adversaires et le type de jeu choisis par « Essayer "
    "avec… », et revient à l'éditeur à la fin de la partie.</li>"
    "<li>Enregistrez : l'ancien fichier reste à côté, « .bak » ajouté à son nom.</li>"
    "</ol>"
    "<p>Chaque changement s'annule et se rétablit, une opération à la fois.</p>");

// Unlike the menus' shortcuts, these gestures are typed by hand, so a change in how the grid
// answers the mouse or the keys must be copied here.
const QString Gestes = QStringLiteral(
    "<h3>Souris et clavier sur la grille</h3>"
    "<table cellpadding='2'>"
    "<tr><td><b>Clic gauche, glissé</b></td><td>poser la pièce avec l'outil</td></tr>"
    "<tr><td><b>Clic droit</b></td><td>vider la case, ôter le cadeau (avec la sélection : "
    "ne plus rien sélectionner)</td></tr>"
    "<tr><td><b>Flèches</b></td><td>déplacer le curseur de case</td></tr>"
    "<tr><td><b>Maj+flèches</b></td><td>étendre la sélection depuis le curseur</td></tr>"
    "<tr><td><b>Espace, Entrée</b></td><td>poser la pièce sous le curseur</td></tr>"
    "<tr><td><b>Échap</b></td><td>ne plus rien sélectionner</td></tr>"
    "</table>");

QString Echapper(const QString& texte) {
    return texte.toHtmlEscaped();
}

// The menu's entries that have keys, as rows of a table; nothing when none has.
QString Raccourcis(const QMenu& menu) {
    // Holds the rows alone; the title and the table are put around them at the end, so an empty
    // string means that no entry had a key.
    QString lignes;
    for (const QAction* action : menu.actions()) {
        // Only the menu's direct entries are seen: a submenu's own entries are listed only if that
        // submenu is passed to PageAide too.
        if (action->isSeparator() || action->shortcuts().isEmpty()) {
            continue;
        }
        QStringList touches;
        for (const QKeySequence& touche : action->shortcuts()) {
            touches << touche.toString(QKeySequence::NativeText);
        }
        // Where no icon text was set, Qt derives it from the entry's text without the mnemonic
        // mark: "Co&uper" gives "Couper".
        const QString nom = action->iconText();
        lignes += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                      .arg(Echapper(touches.join(QStringLiteral(", "))), Echapper(nom));
    }
    if (lignes.isEmpty()) {
        return {};
    }
    // The mark must go before the escaping, which would turn it into a visible "&amp;" in the
    // heading.
    QString titre = menu.title();
    titre.remove(QLatin1Char('&'));
    return QStringLiteral("<h3>%1</h3><table cellpadding='2'>%2</table>")
        .arg(Echapper(titre), lignes);
}

} // namespace

QString PageAide(const QList<QMenu*>& menus) {
    QString page = CommentFaire + QStringLiteral("<h2>Raccourcis</h2>");
    // The sections follow the order of the list, and each pointer is dereferenced unchecked, so
    // none may be null.
    for (const QMenu* menu : menus) {
        page += Raccourcis(*menu);
    }
    return page + Gestes;
}

} // namespace zelvik::editeur
