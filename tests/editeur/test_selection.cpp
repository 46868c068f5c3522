// The selected area: copy, cut, paste, clear and move within a level, across levels and through
// the clipboard's text, each one undo step; the gifts' cap, the starts never doubled, pasting at
// the grid's edge and over the ring.
#include "editeur/document.h"
#include "editeur/edition.h"
#include "editeur/outil_ligne.h"
#include "editeur/outil_selection.h"
#include "editeur/pieces.h"
#include "editeur/selection.h"
#include "support/niveaux_test.h"
#include "tools/niveaux/fichier_niveaux.h"
#include "tools/niveaux/source_niveau.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>

namespace zelvik::editeur {
namespace {

// The coordinates are stored as 8-bit integers, and braces refuse to narrow an int without the
// casts.
TPosition P(int x, int y) {
    return {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
}

// The gifts of a level, in order.
std::vector<TPosition> Cadeaux(const TNiveau& n) {
    std::vector<TPosition> cadeaux;
    // Gifts are numbered from 1; slot 0 is not one of them.
    for (int j = 1; j <= NbCadeauxUtilises(n); ++j) {
        cadeaux.push_back(n.Cadeaux[j]);
    }
    return cadeaux;
}

// NiveauSimple with gifts on row 5 from column 0, `nombre` of them.
TNiveau AvecCadeaux(int nombre) {
    TNiveau n = zelvik::test::NiveauSimple();
    // The count and the positions must agree. Gift j sits in column j - 1, so 20 gifts fill
    // columns 0 to 19 and replace the one NiveauSimple had.
    n.NbCadeaux = static_cast<std::uint8_t>(nombre);
    for (int j = 1; j <= nombre; ++j) {
        n.Cadeaux[j] = P(j - 1, 5);
    }
    return n;
}

// A document and its editing state without a window. The table's cases leave their results in the
// fixture's fields, where the loop picks them up.
class ZoneTest : public ::testing::Test {
  public: // the table's cases act through the fixture
    // Level 2 is edited; level 3 is another level to paste into.
    void Prendre(const TNiveau& niveau) {
        // Loads the levels the way an opened file would be. The table calls this again for each
        // case and then expects exactly one step on the pile, so taking levels has to leave the
        // pile empty.
        TNiveaux niveaux = niveaux::NiveauxVides();
        niveaux[2] = niveau;
        niveaux[3] = niveaux::NiveauVide();
        niveaux::TFichierOuvert ouvert;
        ouvert.Niveaux = niveaux;
        ouvert.NiveauxLus = NbNiveaux;
        document.Prendre(ouvert, "Niveaux.Dat", TailleNiveau * NbNiveaux);
        // Chosen after the levels are in place, so copies and pastes start from level 2.
        edition.ChoisirNiveau(2);
    }
    TCollage CollerCopie(const QRect& zone, QPoint coin) {
        // Copies from the level being edited and pastes into the same one, with the copy's top
        // left cell landing on coin.
        edition.ChoisirZone(zone);
        const TMorceau morceau = CopierZone(edition);
        return CollerMorceau(edition, morceau, coin);
    }

    // Must stay before edition, which is built from a reference to it.
    DocumentNiveaux document;
    Edition edition{document};
    TMorceau morceau;
    TCollage collage;
};

// NiveauSimple: the player at (1, 1), the enemies at (2..5, 1), one gift at (6, 1), the door at
// (10, 1), a wall along row 2, the ring walled.
TEST_F(ZoneTest, LesOperationsSurUneZoneSontChacuneUnPas) {
    // One operation and its expected result. Agir works through the fixture; Verifier receives the
    // changed level and the paste's report, which stays blank when the case pastes nothing.
    struct TCas {
        const char* Quoi;
        TNiveau Depart;
        std::function<void(ZoneTest&)> Agir;
        int Niveau; // the level the step changes
        std::function<void(const TNiveau&, const TCollage&)> Verifier;
    };
    const std::vector<TCas> cas = {
        {"copier puis coller : cases, cadeau et départ ; le départ est déplacé, pas doublé",
         zelvik::test::NiveauSimple(),
         [](ZoneTest& t) {
             // Takes columns 5 to 7 of rows 1 and 2: enemy 4, the gift and three wall cells.
             // Everything shifts by (5, 4), so the enemy lands on (10, 5), the gift on (11, 5) and
             // the wall on row 6.
             t.collage = t.CollerCopie(QRect(5, 1, 3, 2), {10, 5});
         },
         2,
         [](const TNiveau& n, const TCollage& c) {
             EXPECT_EQ(c.Zone, QRect(10, 5, 3, 2));
             EXPECT_EQ(n.Plan(10, 6), tcMur);
             EXPECT_EQ(n.Plan(12, 6), tcMur);
             EXPECT_EQ(n.Plan(10, 5), tcVide);
             // The gift now exists twice, while the enemy's start has only one slot and so has
             // moved.
             EXPECT_EQ(Cadeaux(n), (std::vector{P(6, 1), P(11, 5)}));
             EXPECT_EQ(n.DepartEnnemis[4], P(10, 5));
             EXPECT_EQ(n.DepartEnnemis[3], P(4, 1));
             EXPECT_EQ(n.DepartJoueur, P(1, 1));
         }},
        {"couper vide les cases et ôte les cadeaux ; les départs restent",
         zelvik::test::NiveauSimple(),
         [](ZoneTest& t) {
             t.edition.ChoisirZone(QRect(5, 1, 2, 2));
             t.morceau = CopierZone(t.edition);
             SupprimerZone(t.edition, QStringLiteral("Couper"));
         },
         2,
         [](const TNiveau& n, const TCollage&) {
             EXPECT_EQ(n.Plan(5, 2), tcVide);
             EXPECT_EQ(n.Plan(6, 2), tcVide);
             EXPECT_EQ(n.Plan(7, 2), tcMur);
             EXPECT_EQ(n.NbCadeaux, 0);
             // The start stays although its cell was cut, unlike the gift.
             EXPECT_EQ(n.DepartEnnemis[4], P(5, 1));
         }},
        {"déplacer emporte les cases, les cadeaux et les départs", zelvik::test::NiveauSimple(),
         [](ZoneTest& t) {
             // Columns 1 to 6 of row 1 hold the player, the enemies and the gift. A shift of (2,
             // 6) takes the player from (1, 1) to (3, 7) and the gift from (6, 1) to (8, 7).
             t.edition.ChoisirZone(QRect(1, 1, 6, 1));
             DeplacerZone(t.edition, {2, 6});
         },
         2,
         [](const TNiveau& n, const TCollage&) {
             EXPECT_EQ(n.DepartJoueur, P(3, 7));
             for (int i = 1; i <= MaxEnnemis; ++i) {
                 // Enemy i began in column 1 + i, and two more make 3 + i.
                 EXPECT_EQ(n.DepartEnnemis[i], P(3 + i, 7));
             }
             EXPECT_EQ(Cadeaux(n), (std::vector{P(8, 7)}));
             EXPECT_EQ(n.Plan(10, 1), tcPorteFer);
         }},
        {"déplacer par-dessus son ancienne place", zelvik::test::NiveauSimple(),
         [](ZoneTest& t) {
             t.edition.ChoisirZone(QRect(8, 1, 3, 2)); // the door and the wall under it
             // The area covers columns 8 to 10 and its target 9 to 11. Columns 9 and 10 belong to
             // both, so the cells must be taken before the old place is emptied, or the door would
             // be lost.
             DeplacerZone(t.edition, {1, 0});
         },
         2,
         [](const TNiveau& n, const TCollage&) {
             // Only column 8 is left uncovered by the target, so only there does the wall
             // disappear.
             EXPECT_EQ(n.Plan(8, 2), tcVide);
             EXPECT_EQ(n.Plan(9, 2), tcMur);
             EXPECT_EQ(n.Plan(11, 2), tcMur);
             // The door's old cell receives what was at (9, 1), an empty cell.
             EXPECT_EQ(n.Plan(10, 1), tcVide);
             EXPECT_EQ(n.Plan(11, 1), tcPorteFer);
         }},
        {"coller dans un autre niveau : seul celui-là change", zelvik::test::NiveauSimple(),
         [](ZoneTest& t) {
             t.edition.ChoisirZone(QRect(0, 1, 7, 2));
             const TMorceau morceau = CopierZone(t.edition);
             t.edition.ChoisirNiveau(3);
             // Pasted at its own origin, (0, 1), the piece keeps its coordinates. It was copied
             // before the level changed, so it must not depend on the level being edited.
             t.collage = CollerMorceau(t.edition, morceau, morceau.Origine);
         },
         3,
         [](const TNiveau& n, const TCollage&) {
             EXPECT_EQ(n.DepartJoueur, P(1, 1));
             EXPECT_EQ(n.DepartEnnemis[2], P(3, 1));
             EXPECT_EQ(Cadeaux(n), (std::vector{P(6, 1)}));
             EXPECT_EQ(n.Plan(6, 2), tcMur);
             // Column 7 lies just outside the copied area, and level 3 was empty before. The loop
             // below checks that level 2 has not moved.
             EXPECT_EQ(n.Plan(7, 2), tcVide);
         }},
        {"pas de 21e cadeau : ceux de trop restent dehors", AvecCadeaux(19),
         [](ZoneTest& t) {
             // Three gifts are copied but 19 exist already, so there is room for one: the first
             // becomes gift 20 at (0, 8) and the other two are counted as too many.
             t.collage = t.CollerCopie(QRect(0, 5, 3, 1), {0, 8});
         },
         2,
         [](const TNiveau& n, const TCollage& c) {
             EXPECT_EQ(n.NbCadeaux, 20);
             EXPECT_EQ(n.Cadeaux[20], P(0, 8));
             EXPECT_EQ(c.TropDeCadeaux, 2);
         }},
        {"les cadeaux recouverts partent avant que les collés viennent", AvecCadeaux(20),
         [](ZoneTest& t) {
             // The target covers gifts 17 to 19, in columns 16 to 18. Removing them leaves 17, so
             // the three pasted ones fit exactly; adding first would find the level full.
             t.collage = t.CollerCopie(QRect(0, 5, 3, 1), {16, 5});
         },
         2,
         [](const TNiveau& n, const TCollage& c) {
             EXPECT_EQ(n.NbCadeaux, 20);
             EXPECT_EQ(c.TropDeCadeaux, 0);
             // The former gift 20 closes the gap and becomes number 17; the pasted ones follow it
             // as 18 to 20.
             EXPECT_EQ(n.Cadeaux[17], P(19, 5));
             EXPECT_EQ(n.Cadeaux[18], P(16, 5));
             EXPECT_EQ(n.Cadeaux[20], P(18, 5));
         }},
        {"au bord : coupé à la grille, ce qui tombe dehors ou dans l'anneau est laissé",
         zelvik::test::NiveauSimple(),
         [](ZoneTest& t) {
             // The shift is (14, 11), so row 1 of the copy falls on row 12 and its last column on
             // column 20, both in the ring.
             t.collage = t.CollerCopie(QRect(4, 0, 3, 2), {18, 11});
         },
         2,
         [](const TNiveau& n, const TCollage& c) {
             EXPECT_EQ(c.Zone, QRect(18, 11, 3, 2));
             // Both enemies would land on row 12, the ring's: they stay; so does the gift.
             EXPECT_EQ(n.DepartEnnemis[3], P(4, 1));
             EXPECT_EQ(n.DepartEnnemis[4], P(5, 1));
             EXPECT_EQ(Cadeaux(n), (std::vector{P(6, 1)}));
             // Two enemies and one gift were refused.
             EXPECT_EQ(c.HorsDuJeu, 3);
             EXPECT_EQ(n.Plan(18, 11), tcVide);
             EXPECT_EQ(n.Plan(20, 12), tcVide); // the ring's cell takes the pasted kind
         }},
        {"dans l'anneau : les cases seules", zelvik::test::NiveauSimple(),
         [](ZoneTest& t) {
             // The copied cells hold the player and enemy 1; their target is the ring's top left
             // corner, where neither may stand.
             t.collage = t.CollerCopie(QRect(1, 1, 2, 1), {-1, -1});
         },
         2,
         [](const TNiveau& n, const TCollage& c) {
             EXPECT_EQ(c.Zone, QRect(-1, -1, 2, 1));
             EXPECT_EQ(n.Plan(-1, -1), tcVide);
             EXPECT_EQ(n.Plan(0, -1), tcVide);
             EXPECT_EQ(n.DepartJoueur, P(1, 1));
             EXPECT_EQ(c.HorsDuJeu, 2);
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        Prendre(c.Depart);
        // A copy, compared again after the undo, so it must not follow the document's changes.
        const TNiveaux avant = document.Niveaux();
        // Clears the previous case's report, so that a case without a paste cannot be judged on an
        // old one.
        collage = {};
        c.Agir(*this);
        // A move clears one place and fills another, yet it must count as a single step too.
        ASSERT_EQ(document.Pile().count(), 1) << "one undo step";
        const TNiveaux apres = document.Niveaux();
        for (int numero = 1; numero <= NbNiveaux; ++numero) {
            if (numero != c.Niveau) {
                EXPECT_EQ(apres[numero], avant[numero]) << "level " << numero;
            }
        }
        c.Verifier(apres[c.Niveau], collage);
        document.Pile().undo();
        // Undo and redo are compared over all the levels, not just the changed one.
        EXPECT_EQ(document.Niveaux(), avant);
        document.Pile().redo();
        EXPECT_EQ(document.Niveaux(), apres);
    }
}

TEST_F(ZoneTest, LOutilDeSelectionTracePuisDeplace) {
    Prendre(zelvik::test::NiveauSimple());
    OutilSelection outil;
    outil.Appuyer(edition, {1, 1}, false);
    outil.Deplacer(edition, {3, 2});
    EXPECT_EQ(outil.Apercu(), QRect(1, 1, 3, 2));
    // The release point decides, not the last drag. From (1, 1) back to (0, 0) the corners are put
    // in order, giving two columns and two rows.
    outil.Relacher(edition, {0, 0}); // released up and left of where it started
    EXPECT_EQ(edition.Zone(), QRect(0, 0, 2, 2));
    EXPECT_EQ(document.Pile().count(), 0) << "selecting changes nothing";

    outil.Appuyer(edition, {1, 1}, false); // inside: a move
    outil.Deplacer(edition, {1, 4});
    // The pointer went from row 1 to row 4, so the area from row 0 is previewed at row 3.
    EXPECT_EQ(outil.Apercu(), QRect(0, 3, 2, 2));
    outil.Relacher(edition, {1, 4});
    EXPECT_EQ(edition.Zone(), QRect(0, 3, 2, 2));
    EXPECT_EQ(document.Niveau(2).DepartJoueur, P(1, 4));
    // Dragging only moves the preview; the step comes with the release.
    EXPECT_EQ(document.Pile().count(), 1);

    outil.Appuyer(edition, {9, 9}, true); // a right click drops the area
    EXPECT_TRUE(edition.Zone().isEmpty());
}

TEST_F(ZoneTest, LaLignePoseLesCasesEntreLesDeuxBouts) {
    Prendre(zelvik::test::NiveauSimple());
    edition.ChoisirPiece(PieceCase(tcEchelle));
    Ligne ligne;
    ligne.Appuyer(edition, {3, 3}, false);
    ligne.Deplacer(edition, {6, 9});
    // The line spans 3 columns and 6 rows; the longer side sets the count, 6 + 1 = 7 cells.
    EXPECT_EQ(ligne.CasesApercu().size(), 7);
    ligne.Relacher(edition, {6, 9});
    EXPECT_EQ(document.Pile().count(), 1);
    for (const QPoint& c : CasesEntre({3, 3}, {6, 9})) {
        EXPECT_EQ(document.Niveau(2).Plan(c.x(), c.y()), tcEchelle) << c.x() << ", " << c.y();
    }
    // A corner of the box around the line but not on it, so filling the whole rectangle would fail
    // here.
    EXPECT_EQ(document.Niveau(2).Plan(6, 3), tcVide);
    EXPECT_TRUE(ligne.CasesApercu().isEmpty());
}

TEST(Morceau, LeTexteDuPressePapiers) {
    TNiveau niveau = zelvik::test::NiveauSimple();
    // Columns 4 to 7 of rows 0 to 2. Positions in the piece count from its corner, so the gift at
    // (6, 1) becomes (2, 1).
    const TMorceau morceau = Extraire(niveau, QRect(4, 0, 4, 3));
    EXPECT_EQ(morceau.Origine, QPoint(4, 0));
    EXPECT_EQ(morceau.Cadeaux, QList<QPoint>{QPoint(2, 1)});
    // Enemies count from 0 in the piece but from 1 in the level: this is enemy 3, from (4, 1).
    EXPECT_EQ(morceau.Ennemis[2], QPoint(0, 1));
    EXPECT_FALSE(morceau.Joueur);
    const QString texte = TexteMorceau(morceau);
    // The heading gives width, height, then the column and row of origin. Gifts and starts are not
    // drawn in the plan, so row 1 appears empty.
    EXPECT_TRUE(texte.contains(QStringLiteral("morceau 4 3 4 0\n"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("plan\n....\n....\n####\n"))) << texte.toStdString();

    // Through the clipboard's data, and through its text alone (another program's clipboard).
    std::unique_ptr<QMimeData> donnees(DonneesMorceau(morceau));
    const auto lu = LireDonnees(donnees.get());
    // The message is built only if the check fails, when the result does hold a QString; otherwise
    // std::get would throw.
    ASSERT_TRUE(std::holds_alternative<TMorceau>(lu)) << std::get<QString>(lu).toStdString();
    EXPECT_EQ(std::get<TMorceau>(lu), morceau);
    QMimeData texteSeul;
    texteSeul.setText(texte);
    EXPECT_EQ(std::get<TMorceau>(LireDonnees(&texteSeul)), morceau);

    // A whole level as Exporter writes it comes back in its own place; bare rows are cells only.
    const auto entier = LireMorceau(QString::fromStdString(niveaux::EcrireSourceNiveau(niveau)));
    ASSERT_TRUE(std::holds_alternative<TMorceau>(entier));
    TNiveau vide = niveaux::NiveauVide();
    // A reference into entier, which has to outlive it.
    const TMorceau& tout = std::get<TMorceau>(entier);
    Coller(vide, tout, tout.Origine);
    // Compares the whole level, so the ring, the starts and the gift count must all survive the
    // text.
    EXPECT_EQ(vide, niveau);
    const auto rangees = LireMorceau(QStringLiteral("H.H\n#D#\n"));
    ASSERT_TRUE(std::holds_alternative<TMorceau>(rangees));
    EXPECT_EQ(std::get<TMorceau>(rangees).Largeur, 3);
    // The middle of the second row, since cells count from 0 here.
    EXPECT_EQ(std::get<TMorceau>(rangees).Case(1, 1), tcPorteFer);
    EXPECT_TRUE(std::get<TMorceau>(rangees).Cadeaux.isEmpty());
}

TEST(Morceau, UnTexteQuiNEnEstPasUnDitPourquoi) {
    const struct {
        QString Texte;
        QString Raison;
    } cas[] = {
        {QStringLiteral("morceau 2 1 0 0\nplan\n#Z\n"),
         QStringLiteral("Ligne 3 : caractère inconnu « Z »")},
        {QStringLiteral("morceau 2 2 0 0\nplan\n##\n"),
         QStringLiteral("Ligne 4 : il manque des lignes au plan (2 attendues)")},
        {QStringLiteral("morceau 30 1 0 0\n"),
         QStringLiteral("Ligne 1 : un morceau a de 1 × 1 à 22 × 14 cases")},
        {QStringLiteral("morceau 2 1 0 0\ncadeau 5 0\nplan\n##\n"),
         QStringLiteral("Ligne 2 : case (5, 0) hors du morceau")},
        {QStringLiteral("morceau 2 1 0 0\nennemi 5 0 0\nplan\n##\n"),
         QStringLiteral(
             "Ligne 2 : attendu « joueur X Y », « ennemi N X Y », « cadeau X Y » ou « plan »")},
        {QStringLiteral("morceau 2 1 0 0\n"), QStringLiteral("pas de plan")},
        {QStringLiteral("joueur 1 1\nplan\n"),
         QStringLiteral("Ligne 2 : le plan doit avoir 14 lignes")},
        {QStringLiteral("Zut"), QStringLiteral("Ligne 1 : caractère inconnu « Z »")},
        {QString(), QStringLiteral("ni un morceau, ni un niveau, ni des lignes de cases")},
        {QString(100'000, QLatin1Char('#')),
         QStringLiteral("le texte est bien trop long pour un morceau de niveau")},
    };
    for (const auto& c : cas) {
        // Shortened because the last text is 100,000 characters long.
        SCOPED_TRACE(c.Texte.left(80).toStdString());
        const auto lu = LireMorceau(c.Texte);
        // Must stop here on failure, as std::get below would throw if the text had been accepted.
        ASSERT_TRUE(std::holds_alternative<QString>(lu));
        EXPECT_EQ(std::get<QString>(lu).toStdString(), c.Raison.toStdString());
    }
}

TEST(Morceau, RemplacerUneSorteDeCase) {
    TNiveau niveau = zelvik::test::NiveauSimple();
    // Both corners are included, so this is the stored grid of 22 by 14 cells, whose ring counts 2
    // × 22 + 2 × 12 = 68.
    const QRect tout(QPoint(ColonneMin, LigneMin), QPoint(ColonneMax, LigneMax));
    // The return value is the number of cells changed: columns 0 to 4 of row 2 are all wall.
    // Column 5, just outside, must stay as it was.
    EXPECT_EQ(RemplacerCases(niveau, QRect(0, 2, 5, 1), tcMur, tcBeton), 5);
    EXPECT_EQ(niveau.Plan(5, 2), tcMur);
    // The ring is part of the level's cells: its 68, and the 15 left on row 2.
    EXPECT_EQ(RemplacerCases(niveau, tout, tcMur, tcBeton), 68 + 15);
    // Replacing a kind by itself changes nothing and so counts nothing, though the level is now
    // full of that kind.
    EXPECT_EQ(RemplacerCases(niveau, tout, tcBeton, tcBeton), 0);
    EXPECT_EQ(niveau.Plan(10, 1), tcPorteFer);
}

} // namespace
} // namespace zelvik::editeur
