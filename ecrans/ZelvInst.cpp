/*
 * Builds the screen that shows the player the rules of the game as one long scrolling text. The
 * text is a constant list of lines, joined into a single string and given to the text widget once,
 * when the form is constructed; nothing here changes it later. The constructor also settles
 * colours, wrapping, scrolling and which keys and clicks the text accepts. Each time the form's
 * display hook runs, it only brings the window forward and hands the keyboard to the text, so that
 * the arrow and page keys work without a click first.
 */
#include "ecrans/ZelvInst.h"

#include "ecrans/plateforme/messages.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zelvik::ecrans {

namespace {

// Goes to the TFiche base with the title; the text widget does not use it, having its own darker
// background below.
const QColor Bleu(0, 0, 255);
// Background of the text area, set through the palette's Base role. It must stay dark enough for
// the yellow letters to be readable on it.
const QColor BleuMarine(0, 0, 128);
const QColor Jaune(255, 255, 0);

// Passed to PoliceSans for the whole text, headings included, since plain text carries no
// formatting of its own. A larger value makes more lines wrap and the text longer to scroll; it
// does not widen the form.
constexpr int TaillePoliceTexte = 16;

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid and later calls cost nothing. An entry must hold no line break of its own, or it
// would show as two lines. Figures are typed into the sentences, not taken from constants: a
// change to NbNiveaux or MaxEnnemis leaves "18 niveaux" or "entre 1 et 4" as they are, and the
// text must be edited by hand. The same goes for the letters: counting from 'a' as 1, 'b' is 2 and
// 'r' is 18, the last level.
const QStringList& LignesInstructions() {
    // clang-format off
    static const QStringList lignes = {
        QStringLiteral("ZELVIK 2.0, un jeu de l'équipe Zelvik"),
        QStringLiteral("Écrit en 2026 en C++, pour Linux, avec Qt, SDL et libjpeg."),
        QStringLiteral("**********************************"),
        QStringLiteral("**********************************"),
        QStringLiteral(""),
        QStringLiteral("But du jeu :"),
        QStringLiteral("------------"),
        QStringLiteral(""),
        QStringLiteral("Zelvik est un jeu de plates-formes."),
        QStringLiteral("Tout au long de 18 niveaux, de plus en plus difficiles,"),
        QStringLiteral("vous devez récolter des boîtes-cadeaux disséminées sur l'écran,"),
        QStringLiteral("sans vous faire capturer par des adversaires partis à votre poursuite."),
        QStringLiteral("Lorsque vous aurez récolté toutes les boîtes-cadeaux d'un niveau,"),
        QStringLiteral("une porte, jusque là fermée, s'ouvre. Il ne vous reste plus qu'à vous"),
        QStringLiteral("y rendre pour passer au niveau suivant."),
        QStringLiteral(""),
        QStringLiteral("Configuration minimale :"),
        QStringLiteral("------------------------"),
        QStringLiteral(""),
        QStringLiteral("'Zelvik' tourne sous Windows 95 ou 98, et demande une résolution"),
        QStringLiteral("au moins égale à 800 x 600 pixels, ainsi qu'un minimum de 256 couleurs."),
        QStringLiteral("Il est par ailleurs suggéré de ne pas éteindre le son de votre machine;"),
        QStringLiteral("même si le jeu est jouable sans sons, ceux-ci vous aideront à comprendre"),
        QStringLiteral("plus facilement les événements qui se passent (par exemple"),
        QStringLiteral("si vous êtes capturé, si la porte de sortie s'est ouverte, etc...)."),
        QStringLiteral(""),
        QStringLiteral("L'écran d'accueil :"),
        QStringLiteral("-------------------"),
        QStringLiteral(""),
        QStringLiteral("Il présente les options suivantes :"),
        QStringLiteral(""),
        QStringLiteral("- bouton 'Instructions' : puisque vous les lisez,"),
        QStringLiteral("vous avez déjà découvert ce bouton !"),
        QStringLiteral("- vitesse du jeu : vous avez le choix entre 5 degrés de rapidité du jeu."),
        QStringLiteral("La vitesse moyenne, proposée par défaut par l'auteur du programme,"),
        QStringLiteral("a été déterminée sur base d'un Pentium tournant à 450 Mhz."),
        QStringLiteral("- nombre d'adversaires : entre 1 et 4."),
        QStringLiteral("- type de jeu : faites votre choix entre un jeu facile, normal ou ardu."),
        QStringLiteral("La différence entre ces 3 types de jeux réside dans le degré d'intelligence"),
        QStringLiteral("de vos poursuivants.  En niveau facile, ils passent parfois à côté de vous"),
        QStringLiteral("sans vous apercevoir; en niveau ardu, ils sont nettement plus à vos trousses."),
        QStringLiteral("- bouton 'Jouer' : pour démarrer le jeu proprement dit."),
        QStringLiteral("- cliquer sur la croix en haut à droite de la page d'accueil vous fait"),
        QStringLiteral("quitter le programme."),
        QStringLiteral(""),
        QStringLiteral("L'écran de jeu :"),
        QStringLiteral("----------------"),
        QStringLiteral(""),
        QStringLiteral("Il se subdivise comme suit :"),
        QStringLiteral(""),
        QStringLiteral("- le décor du jeu lui-même."),
        QStringLiteral("- l'indication du nombre de cadeaux qu'il vous faut encore ramasser"),
        QStringLiteral("avant que la porte ne s'ouvre (ce nombre varie d'un niveau à l'autre)."),
        QStringLiteral("- l'indication du niveau en cours."),
        QStringLiteral("- l'indication du nombre de vies qu'il vous reste"),
        QStringLiteral("(vous en possédez 5 au départ du jeu)."),
        QStringLiteral("- cliquer sur la croix en haut à droite de cet écran vous"),
        QStringLiteral("ramène, SANS CONFIRMATION, à l'écran d'accueil."),
        QStringLiteral(""),
        QStringLiteral("Déplacement du joueur :"),
        QStringLiteral("-----------------------"),
        QStringLiteral(""),
        QStringLiteral("Votre personnage se déplace tout simplement à l'aide des quatre 'flèches'"),
        QStringLiteral("de votre clavier. Les directions diagonales ne sont pas gérées dans ce jeu;"),
        QStringLiteral("appuyer sur deux touches en même temps générera donc un effet imprévisible."),
        QStringLiteral(""),
        QStringLiteral("Flèche du haut = monter une échelle, grimper une corde, sauter,"),
        QStringLiteral("                 nager vers la surface."),
        QStringLiteral("                 Le saut n'est pas possible partout ; il est par exemple"),
        QStringLiteral("                 impossible lorsque vous vous trouvez sur une échelle,"),
        QStringLiteral("                 des marches d'escalier,..."),
        QStringLiteral("Flèche du bas  = descendre une échelle ou une corde, se laisser tomber,"),
        QStringLiteral("                 nager vers la profondeur."),
        QStringLiteral("Flèche gauche = marcher ou nager ou se suspendre à une barre"),
        QStringLiteral("                en direction de la gauche de l'écran,"),
        QStringLiteral("                monter ou descendre un escalier se présentant à votre gauche."),
        QStringLiteral("Flèche droite = marcher ou nager ou se suspendre à une barre"),
        QStringLiteral("                en direction de la droite de l'écran,"),
        QStringLiteral("                monter ou descendre un escalier se présentant à votre droite."),
        QStringLiteral(""),
        QStringLiteral("On voit donc qu'un escalier ne se monte et descend PAS par les flèches"),
        QStringLiteral("haut et bas, mais toujours par les flèches gauche et droite !"),
        QStringLiteral(""),
        QStringLiteral("Attraper un cadeau se fait en passant simplement dessus."),
        QStringLiteral("Pénétrer une porte ouverte se fait simplement en s'y rendant."),
        QStringLiteral(""),
        QStringLiteral("La situation la plus complexe à décrire est la sortie d'un plan d'eau."),
        QStringLiteral("Soit une corde ou une échelle se présente au-dessus de l'eau,"),
        QStringLiteral("et il suffit alors de s'y suspendre."),
        QStringLiteral("Soit un escalier montant se présente au bord du plan d'eau;"),
        QStringLiteral("dans cette situation, deux cas de figure peuvent exister :"),
        QStringLiteral("- si le plan d'eau ne passe pas sous l'escalier,"),
        QStringLiteral("nagez jusqu'à vous trouver, toujours dans l'eau, au bord de l'escalier,"),
        QStringLiteral("et appuyez ensuite sur la flèche gauche ou droite, selon le cas."),
        QStringLiteral("- si le plan d'eau passe sous l'escalier,"),
        QStringLiteral("nagez jusqu'à vous trouver, toujours dans l'eau, sous les premières"),
        QStringLiteral("marches de l'escalier, puis appuyez sur la flèche du haut; ceci vous amènera"),
        QStringLiteral("sur lesdites marches, et de là, si l'escalier continue à monter,"),
        QStringLiteral("vous poursuivrez votre progression avec la flèche gauche ou droite,"),
        QStringLiteral("selon le cas."),
        QStringLiteral(""),
        QStringLiteral("Destruction d'éléments du décor :"),
        QStringLiteral("---------------------------------"),
        QStringLiteral(""),
        QStringLiteral("Ceci est une nouveauté de la version 2.0 par rapport à la version 1.0."),
        QStringLiteral("Vous pouvez tenter de faire tomber vos ennemis en détruisant des éléments"),
        QStringLiteral("du décor. Pour cela, il suffit d'appuyer sur la barre d'espacement,"),
        QStringLiteral("et l'élément de décor situé sous vos pieds se mettra à brûler"),
        QStringLiteral("(éloignez-vous vite si vous ne voulez pas tomber vous aussi"),
        QStringLiteral("dans le trou ainsi formé - sauf si c'est volontaire -)."),
        QStringLiteral("Un élément de décor détruit se reconstruit cependant après quelques"),
        QStringLiteral("secondes de jeu."),
        QStringLiteral("Notez toutefois qu'il n'est possible de faire brûler ni un plan d'eau"),
        QStringLiteral("ni la porte de sortie."),
        QStringLiteral(""),
        QStringLiteral("Hélas pour vous, vos adversaires ont également la possibilité de faire"),
        QStringLiteral("brûler des éléments du décor (mais pas tous : eux ne peuvent détruire"),
        QStringLiteral("que les murs, fenêtres, tourelles et plaques de béton, mais pas les"),
        QStringLiteral("échelles, cordes, etc...). Plus le type de jeu choisi est difficile,"),
        QStringLiteral("plus ils utiliseront cette possibilité."),
        QStringLiteral(""),
        QStringLiteral("Points particuliers :"),
        QStringLiteral("---------------------"),
        QStringLiteral(""),
        QStringLiteral("- chaque niveau de jeu possède un lieu spécifique pour le départ de votre"),
        QStringLiteral("personnage, celui des opposants, et pour la porte de sortie."),
        QStringLiteral("- si vous perdez une vie, vous pouvez rester au niveau déjà atteint,"),
        QStringLiteral("mais vous devez à nouveau tenter de ramasser tous les cadeaux propres à"),
        QStringLiteral("ce niveau."),
        QStringLiteral("- Les niveaux dont le numéro est divisible par 3 sont des niveaux BONUS."),
        QStringLiteral("Leur réussite vous redonne toutes vos vies initiales."),
        QStringLiteral(""),
        QStringLiteral("Mode triche :"),
        QStringLiteral("-------------"),
        QStringLiteral(""),
        QStringLiteral("OUI, il existe un mode triche dans ce jeu."),
        QStringLiteral("Sur l'écran d'accueil, appuyez sur une touche entre le 'b' MINUSCULE"),
        QStringLiteral("(donc sans Shift ou Caps Lock) et le 'r' MINUSCULE."),
        QStringLiteral("Ceci vous permet de démarrer le jeu par le niveau de votre choix"),
        QStringLiteral("('b'=niveau 2, 'c'=niveau 3,...,'r'=niveau 18) et de ne pas devoir"),
        QStringLiteral("recommencer toujours au niveau 1."),
        QStringLiteral("Si vous avez enclenché le mode triche par erreur,"),
        QStringLiteral("désenclenchez-le en appuyant sur 'a' MINUSCULE,"),
        QStringLiteral("puisque la touche 'a' équivaut au niveau 1."),
        QStringLiteral("Le mode triche est également désactivé automatiquement lors d'un retour"),
        QStringLiteral("à l'écran d'accueil, après une phase de jeu."),
        QStringLiteral(""),
        QStringLiteral("BON AMUSEMENT !"),
        QStringLiteral(""),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
    };
    // clang-format on
    return lignes;
}

// TFiche is constructed before the member, so the form can already serve as the parent of the text
// widget. That parent link also settles ownership: Qt deletes the widget along with the form, and
// the public pointer must not be deleted by anyone else.
TFormInst::TFormInst() : TFiche(TitreProgramme, Bleu), Instructions(new QPlainTextEdit(this)) {
    // Given the form as parent, the layout installs itself there and is owned by it. From then on
    // it resizes the text with the form, so no size is set by hand.
    auto* disposition = new QVBoxLayout(this);
    // Layouts have margins by default; at zero the text area reaches all four edges of the form.
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(Instructions);

    // Works on a copy of the widget's current palette, so the roles not named here, such as the
    // selection colours, keep their values. Setting a colour without naming a group applies it to
    // the active, inactive and disabled states alike: the text looks the same when the window
    // loses the focus.
    QPalette palette = Instructions->palette();
    palette.setColor(QPalette::Base, BleuMarine);
    palette.setColor(QPalette::Text, Jaune);
    Instructions->setPalette(palette);
    Instructions->setFont(PoliceSans(TaillePoliceTexte));
    // The default frame would draw a border around the text, inside the edges the layout has just
    // freed.
    Instructions->setFrameShape(QFrame::NoFrame);
    // Lines follow the width of the widget, and the next call lets them break between words only.
    // An entry wider than the view therefore takes two or more rows on screen, while each entry
    // still starts on a new row.
    Instructions->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Instructions->setWordWrapMode(QTextOption::WordWrap);
    // A bar that is always there keeps the width available to the text constant, so the wrapping
    // does not depend on whether the bar is needed. The horizontal one can be left out because
    // lines wrap at the width of the view.
    Instructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Instructions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The separator goes between entries and not after the last: "a", "" and "b" become "a\n\nb",
    // three lines with the middle one blank. Empty entries thus make the spacing between sections,
    // and the entries holding one space at the end of the list leave blank rows under the closing
    // words. Spaces at the start of an entry are kept, which indents the explanations of the arrow
    // keys.
    Instructions->setPlainText(LignesInstructions().join(QLatin1Char('\n')));
    // Bars the user from editing, not the program: setPlainText would still work after it. It also
    // resets the interaction flags to its own choice, so it has to come before the next call; in
    // the other order, selection by keyboard would be lost.
    Instructions->setReadOnly(true);
    // Keyboard selection gives the text a cursor that the arrow keys move, with the view following
    // it, and lets a passage be selected and copied without the mouse.
    Instructions->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Accepts the focus both by Tab and by a click.
    Instructions->setFocusPolicy(Qt::StrongFocus);
    // Focus given to the form itself is passed on to the text, so code that knows only the form
    // and calls setFocus on it still gets working scroll keys.
    setFocusProxy(Instructions);
}

// Holds only what has to be done again at each display; the content and look set in the
// constructor last as long as the form. The scroll position is not touched either, so a form shown
// a second time is not sent back to the top from here.
void TFormInst::SurAffichage() {
    // Keys reach a widget only while its window is the active one, so the window is asked for
    // first. If activation comes later, Qt remembers the widget chosen below and gives it the
    // focus then.
    activateWindow();
    Instructions->setFocus();
}

} // namespace zelvik::ecrans
