/*
 * Cuts, copies, moves and pastes rectangles of a level. Extraire turns a zone into a TMorceau
 * whose gifts and starts are counted from its own corner; Coller puts one back at a given corner,
 * clipping it to the stored grid and counting the gifts and starts it left out. TexteMorceau and
 * LireMorceau carry a piece through text, DonneesMorceau and LireDonnees through the clipboard.
 * The functions that change an Edition's level work on a copy and hand it whole to Modifier; a
 * move or a paste then selects the cells written.
 */
#include "editeur/selection.h"

#include "editeur/document.h"
#include "editeur/edition.h"
#include "editeur/pieces.h"
#include "tools/niveaux/source_niveau.h"
#include "tools/plan_texte.h"

#include <QMimeData>
#include <QStringList>

namespace zelvik::editeur {

namespace {

const QRect GrilleStockee(QPoint(ColonneMin, LigneMin), QPoint(ColonneMax, LigneMax));

// The coordinates must already be within the grid, as int8_t cannot hold larger ones.
TPosition Position(QPoint p) {
    return {static_cast<std::int8_t>(p.x()), static_cast<std::int8_t>(p.y())};
}

QPoint Point(TPosition p) {
    return {p.X, p.Y};
}

// The start's place in the morceau when it stands in `zone`.
std::optional<QPoint> DepartDans(TPosition depart, const QRect& zone) {
    if (!zone.contains(Point(depart))) {
        return std::nullopt;
    }
    return Point(depart) - zone.topLeft();
}

// Moves a start of the morceau to its pasted cell; false when that cell is not in play.
bool PoserDepart(TPosition& depart, const std::optional<QPoint>& place, QPoint coin,
                 const QRect& zone) {
    // A piece without this start leaves nothing out, so this counts as a success.
    if (!place) {
        return true;
    }
    const QPoint cellule = coin + *place;
    if (!zone.contains(cellule) || !EstVisible(cellule.x(), cellule.y())) {
        return false;
    }
    depart = Position(cellule);
    return true;
}

void OterCadeaux(TNiveau& niveau, const QRect& zone) {
    for (int x = zone.left(); x <= zone.right(); ++x) {
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            // Effacer would empty a cell that has no gift, so it is called just where there is
            // one; the cell kinds stay.
            if (CadeauEn(niveau, x, y) != 0) {
                Effacer(niveau, x, y);
            }
        }
    }
}

// The status bar's word on what a paste left out.
void DireCollage(Edition& edition, const TCollage& collage) {
    QStringList mots;
    if (collage.TropDeCadeaux > 0) {
        mots << QStringLiteral("%1 cadeau(x) de trop : un niveau a au plus %2 cadeaux.")
                    .arg(collage.TropDeCadeaux)
                    .arg(MaxCadeaux);
    }
    if (collage.HorsDuJeu > 0) {
        mots << QStringLiteral("%1 cadeau(x) ou départ(s) hors du jeu laissé(s) de côté.")
                    .arg(collage.HorsDuJeu);
    }
    if (!mots.isEmpty()) {
        emit edition.Message(mots.join(QLatin1Char(' ')));
    }
}

QString Erreur(int ligne, const QString& texte) {
    return ligne > 0 ? QStringLiteral("Ligne %1 : %2").arg(ligne).arg(texte) : texte;
}

// "X Y" read from `mots` starting at `premier`.
std::optional<QPoint> LirePoint(const QStringList& mots, int premier) {
    // The pair must end the line: with `premier` at 1, « joueur 3 4 » passes and « joueur 3 4 5 »
    // does not.
    if (mots.size() != premier + 2) {
        return std::nullopt;
    }
    bool bonX = false;
    bool bonY = false;
    const QPoint p(mots[premier].toInt(&bonX), mots[premier + 1].toInt(&bonY));
    if (!bonX || !bonY) {
        return std::nullopt;
    }
    return p;
}

// Reads rows of cell characters into the morceau's cells; why not, with the line.
std::optional<QString> LireRangees(TMorceau& morceau, const QStringList& lignes, int premiere) {
    morceau.Cases.clear();
    for (int dy = 0; dy < morceau.Hauteur; ++dy) {
        const int numero = premiere + dy;
        if (numero > lignes.size()) {
            return Erreur(
                numero,
                QStringLiteral("il manque des lignes au plan (%1 attendues)").arg(morceau.Hauteur));
        }
        const QString& rangee = lignes[numero - 1];
        if (rangee.size() != morceau.Largeur) {
            return Erreur(numero, QStringLiteral("une ligne du plan a %1 caractères, pas %2")
                                      .arg(morceau.Largeur)
                                      .arg(rangee.size()));
        }
        for (const QChar c : rangee) {
            // Beyond ASCII the cast to char would lose bits and could pass for another cell, so
            // such characters are refused first.
            const auto kind =
                c.unicode() < 128 ? CaseDeCaractere(static_cast<char>(c.unicode())) : std::nullopt;
            if (!kind) {
                return Erreur(numero, QStringLiteral("caractère inconnu « %1 »").arg(c));
            }
            morceau.Cases.push_back(*kind);
        }
    }
    return std::nullopt;
}

bool DansLeMorceau(const TMorceau& morceau, QPoint p) {
    return QRect(0, 0, morceau.Largeur, morceau.Hauteur).contains(p);
}

// Reads the form TexteMorceau writes: the « morceau » line first, then the places in any order,
// then the plan. Blank lines and comments are skipped up to « plan »; from there each line is a
// row, and whatever follows the last row is ignored.
std::variant<TMorceau, QString> LireTexteMorceau(const QStringList& lignes) {
    TMorceau morceau;
    bool entete = false;
    for (int i = 0; i < lignes.size(); ++i) {
        const int numero = i + 1;
        const QStringList mots = lignes[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (mots.isEmpty() || mots[0].startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (!entete) {
            // LirePoint wants its pair at the end, so the size is read from the first three words
            // alone: « morceau 4 3 10 2 » gives a size of 4 × 3 and the origin (10, 2).
            const auto taille = mots.size() == 5 ? LirePoint(mots.mid(0, 3), 1) : std::nullopt;
            const auto origine = mots.size() == 5 ? LirePoint(mots, 3) : std::nullopt;
            if (mots[0] != QStringLiteral("morceau") || !taille || !origine) {
                return Erreur(numero, QStringLiteral("attendu « morceau L H X Y »"));
            }
            // The size is tested as a point: a rectangle from (1, 1) with the grid's size holds
            // the widths and heights from 1 to the grid's own.
            if (!QRect(QPoint(1, 1), GrilleStockee.size()).contains(*taille)) {
                return Erreur(numero, QStringLiteral("un morceau a de 1 × 1 à %1 × %2 cases")
                                          .arg(GrilleStockee.width())
                                          .arg(GrilleStockee.height()));
            }
            morceau.Largeur = taille->x();
            morceau.Hauteur = taille->y();
            morceau.Origine = *origine;
            entete = true;
            continue;
        }
        if (mots[0] == QStringLiteral("plan") && mots.size() == 1) {
            if (auto erreur = LireRangees(morceau, lignes, numero + 1)) {
                return *erreur;
            }
            return morceau;
        }
        const bool ennemi = mots[0] == QStringLiteral("ennemi");
        // An enemy has its number before the place: « ennemi 2 5 1 » gives n = 2 and the point (5,
        // 1). A number that cannot be read becomes 0 and is refused.
        const auto place = LirePoint(mots, ennemi ? 2 : 1);
        const int n = ennemi && mots.size() > 1 ? mots[1].toInt() : 0;
        if (!place || (ennemi && (n < 1 || n > MaxEnnemis))) {
            return Erreur(numero, QStringLiteral("attendu « joueur X Y », « ennemi N X Y », "
                                                 "« cadeau X Y » ou « plan »"));
        }
        if (!DansLeMorceau(morceau, *place)) {
            return Erreur(
                numero,
                QStringLiteral("case (%1, %2) hors du morceau").arg(place->x()).arg(place->y()));
        }
        // A player or enemy given twice keeps its last place, while gifts add up in the order
        // read.
        if (mots[0] == QStringLiteral("joueur")) {
            morceau.Joueur = place;
        } else if (ennemi) {
            morceau.Ennemis[static_cast<std::size_t>(n - 1)] = place;
        } else if (mots[0] == QStringLiteral("cadeau")) {
            morceau.Cadeaux.append(*place);
        } else {
            return Erreur(numero, QStringLiteral("mot inconnu « %1 »").arg(mots[0]));
        }
    }
    return Erreur(0, QStringLiteral("pas de plan"));
}

// Lines of cell characters alone, as a plan is drawn in the level sources: the cells only, meant
// for the visible area's corner.
std::variant<TMorceau, QString> LireRangeesSeules(const QStringList& lignes) {
    TMorceau morceau;
    morceau.Largeur = lignes.isEmpty() ? 0 : static_cast<int>(lignes.first().size());
    morceau.Hauteur = static_cast<int>(lignes.size());
    if (morceau.Vide() || morceau.Largeur > GrilleStockee.width() ||
        morceau.Hauteur > GrilleStockee.height()) {
        return Erreur(0, QStringLiteral("ni un morceau, ni un niveau, ni des lignes de cases"));
    }
    if (auto erreur = LireRangees(morceau, lignes, 1)) {
        return *erreur;
    }
    return morceau;
}

} // namespace

// Reversed corners are put in order first, and a zone wholly off the grid comes out empty, so
// loops over it do nothing.
QRect DansLaGrille(const QRect& zone) {
    return zone.normalized().intersected(GrilleStockee);
}

TMorceau Extraire(const TNiveau& niveau, const QRect& zone) {
    const QRect cases = DansLaGrille(zone);
    TMorceau morceau;
    if (cases.isEmpty()) {
        return morceau;
    }
    morceau.Largeur = cases.width();
    morceau.Hauteur = cases.height();
    morceau.Origine = cases.topLeft();
    // Row by row, the order in which LireRangees fills Cases as well.
    for (int y = cases.top(); y <= cases.bottom(); ++y) {
        for (int x = cases.left(); x <= cases.right(); ++x) {
            morceau.Cases.push_back(niveau.Plan(x, y));
        }
    }
    // Gifts are numbered from 1 and taken in that order, which a paste keeps, since Poser adds
    // each after the others.
    for (int j = 1; j <= NbCadeauxUtilises(niveau); ++j) {
        if (const auto place = DepartDans(niveau.Cadeaux[j], cases)) {
            morceau.Cadeaux.append(*place);
        }
    }
    morceau.Joueur = DepartDans(niveau.DepartJoueur, cases);
    for (int i = 1; i <= MaxEnnemis; ++i) {
        morceau.Ennemis[static_cast<std::size_t>(i - 1)] =
            DepartDans(niveau.DepartEnnemis[i], cases);
    }
    return morceau;
}

TCollage Coller(TNiveau& niveau, const TMorceau& morceau, QPoint coin) {
    TCollage collage;
    if (morceau.Vide()) {
        return collage;
    }
    collage.Zone = DansLaGrille(QRect(coin, QSize(morceau.Largeur, morceau.Hauteur)));
    // Done before the piece's gifts are placed, so that those replaced free their share of the 20
    // and do not hold back the new ones.
    OterCadeaux(niveau, collage.Zone);
    // The piece is read from `coin`, not from the clipped zone: with a corner two columns left of
    // the grid, the grid's first column takes the piece's column 2.
    for (int y = collage.Zone.top(); y <= collage.Zone.bottom(); ++y) {
        for (int x = collage.Zone.left(); x <= collage.Zone.right(); ++x) {
            // The byte as it was, a damaged one too: a move leaves the level as it found it.
            niveau.Plan.Ecrire(x, y,
                               static_cast<TTypeCase>(morceau.Case(x - coin.x(), y - coin.y())));
        }
    }
    for (const QPoint& place : morceau.Cadeaux) {
        const QPoint cellule = coin + place;
        // A gift clipped off counts as left out, like one Poser refuses because its cell is not in
        // the visible area.
        if (!collage.Zone.contains(cellule)) {
            ++collage.HorsDuJeu;
            continue;
        }
        switch (Poser(niveau, PieceCadeau(), cellule.x(), cellule.y())) {
        case TPose::TropDeCadeaux:
            ++collage.TropDeCadeaux;
            break;
        case TPose::HorsDuJeu:
            ++collage.HorsDuJeu;
            break;
        case TPose::Faite:
        case TPose::Inchangee:
            break;
        }
    }
    // The negated bool adds 1 for a start that had a place in the piece and could not take its new
    // one; the level then keeps its former start.
    collage.HorsDuJeu += !PoserDepart(niveau.DepartJoueur, morceau.Joueur, coin, collage.Zone);
    for (int i = 1; i <= MaxEnnemis; ++i) {
        collage.HorsDuJeu +=
            !PoserDepart(niveau.DepartEnnemis[i], morceau.Ennemis[static_cast<std::size_t>(i - 1)],
                         coin, collage.Zone);
    }
    return collage;
}

// Starts inside the zone are left where they are.
void Vider(TNiveau& niveau, const QRect& zone) {
    const QRect cases = DansLaGrille(zone);
    OterCadeaux(niveau, cases);
    for (int y = cases.top(); y <= cases.bottom(); ++y) {
        for (int x = cases.left(); x <= cases.right(); ++x) {
            niveau.Plan.Ecrire(x, y, tcVide);
        }
    }
}

// Counts the cells changed; with `de` equal to `par` nothing is written and the count is 0.
int RemplacerCases(TNiveau& niveau, const QRect& zone, TTypeCase de, TTypeCase par) {
    const QRect cases = DansLaGrille(zone);
    int nombre = 0;
    for (int y = cases.top(); y <= cases.bottom(); ++y) {
        for (int x = cases.left(); x <= cases.right(); ++x) {
            if (de != par && niveau.Plan(x, y) == de) {
                niveau.Plan.Ecrire(x, y, par);
                ++nombre;
            }
        }
    }
    return nombre;
}

// The order matters to LireTexteMorceau: the size first, since places are checked against it, and
// the plan last, since reading stops there.
QString TexteMorceau(const TMorceau& morceau) {
    QStringList lignes;
    lignes << QStringLiteral("; Zelvik : morceau de niveau de %1 × %2 cases")
                  .arg(morceau.Largeur)
                  .arg(morceau.Hauteur);
    lignes << QStringLiteral("morceau %1 %2 %3 %4")
                  .arg(morceau.Largeur)
                  .arg(morceau.Hauteur)
                  .arg(morceau.Origine.x())
                  .arg(morceau.Origine.y());
    const auto point = [](QPoint p) { return QStringLiteral("%1 %2").arg(p.x()).arg(p.y()); };
    if (morceau.Joueur) {
        lignes << QStringLiteral("joueur ") + point(*morceau.Joueur);
    }
    for (int i = 1; i <= MaxEnnemis; ++i) {
        if (const auto& place = morceau.Ennemis[static_cast<std::size_t>(i - 1)]) {
            lignes << QStringLiteral("ennemi %1 ").arg(i) + point(*place);
        }
    }
    for (const QPoint& cadeau : morceau.Cadeaux) {
        lignes << QStringLiteral("cadeau ") + point(cadeau);
    }
    lignes << QStringLiteral("plan");
    for (int y = 0; y < morceau.Hauteur; ++y) {
        QString rangee;
        for (int x = 0; x < morceau.Largeur; ++x) {
            rangee += QLatin1Char(CaractereDeCase(static_cast<TTypeCase>(morceau.Case(x, y))));
        }
        lignes << rangee;
    }
    return lignes.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The first word that is neither blank nor a comment decides the form: « morceau » for a piece, a
// word of the level sources for a whole level, anything else for bare rows.
std::variant<TMorceau, QString> LireMorceau(const QString& texte) {
    // A whole level's text is a few hundred characters; a clipboard may hold anything.
    constexpr qsizetype TailleMax = 64 * 1024;
    if (texte.size() > TailleMax) {
        return Erreur(0, QStringLiteral("le texte est bien trop long pour un morceau de niveau"));
    }
    QStringList lignes = texte.split(QLatin1Char('\n'));
    for (QString& ligne : lignes) {
        // A carriage return would count as a character of the row and spoil its width.
        if (ligne.endsWith(QLatin1Char('\r'))) {
            ligne.chop(1);
        }
    }
    // TexteMorceau ends with a line break, which leaves an empty last line; bare rows would count
    // it in their height.
    while (!lignes.isEmpty() && lignes.last().isEmpty()) {
        lignes.removeLast();
    }
    for (const QString& ligne : lignes) {
        const QString mot = ligne.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (mot.isEmpty() || mot.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (mot == QStringLiteral("morceau")) {
            return LireTexteMorceau(lignes);
        }
        if (mot == QStringLiteral("joueur") || mot == QStringLiteral("ennemi") ||
            mot == QStringLiteral("cadeau") || mot == QStringLiteral("plan")) {
            // The source reader gets the text as it came, so its line numbers match what was
            // pasted.
            const QByteArray octets = texte.toUtf8();
            const auto lu = niveaux::LireSourceNiveau(
                std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
            if (const auto* faute = std::get_if<niveaux::TErreurSource>(&lu)) {
                return Erreur(faute->Ligne, QString::fromStdString(faute->Texte));
            }
            return Extraire(std::get<TNiveau>(lu), GrilleStockee);
        }
        break;
    }
    return LireRangeesSeules(lignes);
}

// The caller owns the result until it hands it on, for instance to the clipboard.
QMimeData* DonneesMorceau(const TMorceau& morceau) {
    auto* donnees = new QMimeData;
    const QString texte = TexteMorceau(morceau);
    // The same text goes out twice, so that other programs, which don't know TypeMorceau, can
    // still paste it.
    donnees->setData(QString::fromLatin1(TypeMorceau), texte.toUtf8());
    donnees->setText(texte);
    return donnees;
}

std::variant<TMorceau, QString> LireDonnees(const QMimeData* donnees) {
    if (donnees == nullptr) {
        return QStringLiteral("Le presse-papiers est vide.");
    }
    if (donnees->hasFormat(QString::fromLatin1(TypeMorceau))) {
        return LireMorceau(QString::fromUtf8(donnees->data(QString::fromLatin1(TypeMorceau))));
    }
    if (donnees->hasText()) {
        return LireMorceau(donnees->text());
    }
    return QStringLiteral("Le presse-papiers ne contient pas de texte.");
}

TMorceau CopierZone(const Edition& edition) {
    if (edition.Zone().isEmpty()) {
        return {};
    }
    return Extraire(edition.Document().Niveau(edition.Numero()), edition.Zone());
}

bool SupprimerZone(Edition& edition, const QString& texte) {
    if (edition.Zone().isEmpty()) {
        return false;
    }
    TNiveau niveau = edition.Document().Niveau(edition.Numero());
    Vider(niveau, edition.Zone());
    edition.Document().Modifier(edition.Numero(), niveau, texte);
    return true;
}

void DeplacerZone(Edition& edition, QPoint decalage) {
    const QRect zone = edition.Zone();
    if (zone.isEmpty() || decalage.isNull()) {
        return;
    }
    TNiveau niveau = edition.Document().Niveau(edition.Numero());
    // The piece is lifted before the zone is emptied and pasted after, so the two places may
    // overlap: moving three columns right by one leaves just the first one empty.
    const TMorceau morceau = Extraire(niveau, zone);
    Vider(niveau, zone);
    // Vider does not touch the starts, so one that would land out of play remains at its old cell.
    const TCollage collage = Coller(niveau, morceau, zone.topLeft() + decalage);
    edition.Document().Modifier(edition.Numero(), niveau, QStringLiteral("Déplacer la sélection"));
    edition.ChoisirZone(collage.Zone);
    DireCollage(edition, collage);
}

TCollage CollerMorceau(Edition& edition, const TMorceau& morceau, QPoint coin) {
    TNiveau niveau = edition.Document().Niveau(edition.Numero());
    const TCollage collage = Coller(niveau, morceau, coin);
    // With the piece wholly off the grid the copy is unchanged, so the document gets no change and
    // the selection stays.
    if (collage.Zone.isEmpty()) {
        emit edition.Message(QStringLiteral("Rien à coller à cet endroit."));
        return collage;
    }
    edition.Document().Modifier(edition.Numero(), niveau,
                                QStringLiteral("Coller %1 × %2 cases")
                                    .arg(collage.Zone.width())
                                    .arg(collage.Zone.height()));
    edition.ChoisirZone(collage.Zone);
    DireCollage(edition, collage);
    return collage;
}

} // namespace zelvik::editeur
