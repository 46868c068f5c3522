// The editor's document and tools: the palette's rules, strokes as undo steps, fills, reorders.
#include "editeur/document.h"
#include "editeur/edition.h"
#include "editeur/outils.h"
#include "editeur/pieces.h"
#include "support/niveaux_test.h"
#include "tools/niveaux/fichier_niveaux.h"

#include <gtest/gtest.h>

#include <functional>

namespace zelvik::editeur {
namespace {

// Positions are stored in 8 bits; the casts are needed because braces refuse to narrow an int.
TPosition P(int x, int y) {
    return {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
}

// NiveauSimple: the player at (1, 1), the enemies at (2..5, 1), one gift at (6, 1).
TEST(Palette, LesReglesDesPieces) {
    // One placement and its expected result. Preparer alters the simple level first and Verifier
    // looks at it afterwards; either may be left empty and is then skipped.
    struct TCas {
        const char* Quoi;
        std::function<void(TNiveau&)> Preparer;
        TPiece Piece;
        int X, Y;
        TPose Attendu;
        std::function<void(const TNiveau&)> Verifier;
    };
    // Puts gifts in row 5 from column 0, slot j at column j - 1, replacing the simple level's own
    // gift in slot 1. With 20 the row is full up to column 19, while (9, 9), where the cases add
    // one more, stays free.
    const auto remplir = [](int nombre) {
        return [nombre](TNiveau& n) {
            n.NbCadeaux = static_cast<std::uint8_t>(nombre);
            for (int j = 1; j <= nombre; ++j) {
                n.Cadeaux[j] = P(j - 1, 5);
            }
        };
    };
    // Columns 0 to 19 are the playing field. Columns -1 and 20 belong to the ring, which is stored
    // and can be painted but takes neither gifts nor starts. Column 21 is not stored at all.
    const std::vector<TCas> cas = {
        {"le départ du joueur est déplacé, pas doublé",
         {},
         PieceJoueur(),
         7,
         3,
         TPose::Faite,
         [](const TNiveau& n) {
             EXPECT_EQ(n.DepartJoueur, P(7, 3));
             // The cell left behind shows its own kind again, which proves that no second start
             // remains there.
             EXPECT_EQ(PieceSous(n, 1, 1), PieceCase(tcVide));
         }},
        {"un ennemi est déplacé, les autres restent",
         {},
         PieceEnnemi(3),
         8,
         8,
         TPose::Faite,
         [](const TNiveau& n) {
             EXPECT_EQ(n.DepartEnnemis[3], P(8, 8));
             EXPECT_EQ(n.DepartEnnemis[2], P(3, 1));
             EXPECT_EQ(n.DepartEnnemis[4], P(5, 1));
         }},
        {"un départ à sa place ne change rien", {}, PieceJoueur(), 1, 1, TPose::Inchangee, {}},
        {"un cadeau s'ajoute après les autres",
         {},
         PieceCadeau(),
         9,
         9,
         TPose::Faite,
         [](const TNiveau& n) {
             EXPECT_EQ(n.NbCadeaux, 2);
             EXPECT_EQ(n.Cadeaux[2], P(9, 9));
         }},
        {"un second cadeau dans la même case n'est pas ajouté",
         {},
         PieceCadeau(),
         6,
         1,
         TPose::Inchangee,
         [](const TNiveau& n) { EXPECT_EQ(n.NbCadeaux, 1); }},
        {"le 20e cadeau est posé", remplir(19), PieceCadeau(), 9, 9, TPose::Faite,
         [](const TNiveau& n) { EXPECT_EQ(n.NbCadeaux, 20); }},
        {"pas de 21e cadeau", remplir(20), PieceCadeau(), 9, 9, TPose::TropDeCadeaux,
         [](const TNiveau& n) {
             EXPECT_EQ(n.NbCadeaux, 20);
             EXPECT_EQ(CadeauEn(n, 9, 9), 0);
         }},
        {"un compte abîmé au-delà de 20 compte pour plein",
         [&](TNiveau& n) {
             remplir(20)(n);
             // The slots are filled properly and only the count is wrong. A rule that refused at
             // exactly 20 would let this level through and write beyond the list.
             n.NbCadeaux = 200;
         },
         PieceCadeau(),
         9,
         9,
         TPose::TropDeCadeaux,
         {}},
        {"pas de cadeau dans l'anneau", {}, PieceCadeau(), -1, 4, TPose::HorsDuJeu, {}},
        {"pas de départ dans l'anneau",
         {},
         PieceEnnemi(1),
         20,
         4,
         TPose::HorsDuJeu,
         [](const TNiveau& n) { EXPECT_EQ(n.DepartEnnemis[1], P(2, 1)); }},
        {"une case de l'anneau se peint",
         {},
         PieceCase(tcVide),
         20,
         4,
         TPose::Faite,
         [](const TNiveau& n) { EXPECT_EQ(n.Plan(20, 4), tcVide); }},
        {"rien hors de la grille stockée", {}, PieceCase(tcVide), 21, 4, TPose::HorsDuJeu, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        // Each case starts from a fresh level, so none depends on the one before.
        TNiveau niveau = zelvik::test::NiveauSimple();
        if (c.Preparer) {
            c.Preparer(niveau);
        }
        // Taken after the preparation, so that the comparison sees only what Poser did.
        const TNiveau avant = niveau;
        EXPECT_EQ(Poser(niveau, c.Piece, c.X, c.Y), c.Attendu);
        // Refused or without effect, a placement must leave the whole level as it was. This covers
        // the cases that have no check of their own.
        if (c.Attendu != TPose::Faite) {
            EXPECT_EQ(niveau, avant);
        }
        if (c.Verifier) {
            c.Verifier(niveau);
        }
    }
}

TEST(Palette, LeClicDroitOteLeCadeauOuVideLaCase) {
    TNiveau niveau = zelvik::test::NiveauSimple();
    niveau.NbCadeaux = 3;
    niveau.Cadeaux[2] = P(7, 1);
    niveau.Cadeaux[3] = P(8, 1);
    // Puts a ladder under the first gift, so that one cell holds two things to remove, one click
    // at a time.
    niveau.Plan.Ecrire(6, 1, tcEchelle);
    ASSERT_TRUE(Effacer(niveau, 6, 1)); // the gift goes, the ladder under it stays
    EXPECT_EQ(niveau.NbCadeaux, 2);
    // The gifts behind the removed one move down a slot, keeping their order and leaving no gap:
    // slots 2 and 3 become 1 and 2, and the freed slot 3 is zeroed.
    EXPECT_EQ(niveau.Cadeaux[1], P(7, 1));
    EXPECT_EQ(niveau.Cadeaux[2], P(8, 1));
    EXPECT_EQ(niveau.Cadeaux[3], P(0, 0));
    EXPECT_EQ(niveau.Plan(6, 1), tcEchelle);
    ASSERT_TRUE(Effacer(niveau, 6, 1));
    EXPECT_EQ(niveau.Plan(6, 1), tcVide);
    // With the gift and then the ladder gone, a third click has nothing to remove and says so.
    EXPECT_FALSE(Effacer(niveau, 6, 1));
    const TNiveau avant = niveau;
    EXPECT_FALSE(Effacer(niveau, 1, 1)); // a start is moved, never taken away
    EXPECT_EQ(niveau, avant);

    niveau.NbCadeaux = 3; // a file may hold two gifts in one cell: one click takes both
    niveau.Cadeaux[1] = P(4, 4);
    niveau.Cadeaux[2] = P(9, 9);
    niveau.Cadeaux[3] = P(4, 4);
    ASSERT_TRUE(Effacer(niveau, 4, 4));
    // Slots 1 and 3 both match, so the count drops from 3 to 1 and the survivor in slot 2 moves to
    // the front. Removing must not skip a slot when the list closes up.
    EXPECT_EQ(niveau.NbCadeaux, 1);
    EXPECT_EQ(niveau.Cadeaux[1], P(9, 9));
}

class EditionTest : public ::testing::Test {
  protected:
    // Opens a full set of blank levels with the simple one in second place, as if read from a file
    // of the full size. Level 2 has a neighbour on both sides, which the exchange test uses.
    EditionTest() {
        TNiveaux niveaux = niveaux::NiveauxVides();
        niveaux[2] = zelvik::test::NiveauSimple();
        niveaux::TFichierOuvert ouvert;
        ouvert.Niveaux = niveaux;
        ouvert.NiveauxLus = NbNiveaux;
        document.Prendre(ouvert, "Niveaux.Dat", TailleNiveau * NbNiveaux);
        edition.ChoisirNiveau(2);
    }
    // Reads the document afresh at each call, so it shows the state after the latest stroke, undo
    // or redo.
    TTypeCase Kind(int x, int y) const { return document.Niveau(2).Plan(x, y); }

    // Declared before the edition, which is built on it and must be destroyed first.
    DocumentNiveaux document;
    Edition edition{document};
};

TEST_F(EditionTest, UnTraitDePinceauEstUnSeulPas) {
    edition.ChoisirPiece(PieceCase(tcEchelle));
    Pinceau pinceau;
    pinceau.Appuyer(edition, {1, 3}, false);
    pinceau.Deplacer(edition, {4, 3}); // a quick move: the cells between are painted too
    pinceau.Deplacer(edition, {4, 5});
    pinceau.Relacher(edition, {4, 5});
    for (const QPoint c :
         {QPoint(1, 3), QPoint(2, 3), QPoint(3, 3), QPoint(4, 3), QPoint(4, 4), QPoint(4, 5)}) {
        EXPECT_EQ(Kind(c.x(), c.y()), tcEchelle) << c.x() << ", " << c.y();
    }
    // Six cells painted over several calls make a single undo step, from the press to the release.
    EXPECT_EQ(document.Pile().count(), 1);
    EXPECT_TRUE(document.Modifie());

    pinceau.Appuyer(edition, {9, 9}, false);
    pinceau.Relacher(edition, {9, 9});
    EXPECT_EQ(document.Pile().count(), 2); // a new stroke, a new step

    document.Pile().undo();
    EXPECT_EQ(Kind(9, 9), tcVide);
    EXPECT_EQ(Kind(4, 5), tcEchelle);
    document.Pile().undo();
    EXPECT_EQ(document.Niveau(2), zelvik::test::NiveauSimple());
    // Undoing back to the state that was opened also clears the modified mark; the document does
    // not merely remember that something was once done.
    EXPECT_FALSE(document.Modifie());
    // A single redo brings back the first stroke only, so (9, 9) is still empty.
    document.Pile().redo();
    EXPECT_EQ(Kind(2, 3), tcEchelle);
    EXPECT_EQ(Kind(9, 9), tcVide);
}

TEST_F(EditionTest, UnTraitQuiNeChangeRienNeLaissePasDePas) {
    // The cells crossed are empty already, so the stroke paints over them with what they hold. A
    // step kept for it would give the user an undo with no visible effect.
    edition.ChoisirPiece(PieceCase(tcVide));
    Pinceau pinceau;
    pinceau.Appuyer(edition, {3, 3}, false);
    pinceau.Deplacer(edition, {8, 3});
    pinceau.Relacher(edition, {8, 3});
    EXPECT_EQ(document.Pile().count(), 0);
    EXPECT_FALSE(document.Modifie());
}

TEST_F(EditionTest, LeDepartSuitLeTraitEtSAnnuleDUnCoup) {
    edition.ChoisirPiece(PieceJoueur());
    Pinceau pinceau;
    pinceau.Appuyer(edition, {3, 3}, false);
    pinceau.Deplacer(edition, {6, 3});
    pinceau.Relacher(edition, {6, 3});
    EXPECT_EQ(document.Niveau(2).DepartJoueur, P(6, 3));
    EXPECT_EQ(document.Pile().count(), 1);
    // One undo goes back to where the start was before the press, not to a cell crossed on the way
    // such as (3, 3).
    document.Pile().undo();
    EXPECT_EQ(document.Niveau(2).DepartJoueur, P(1, 1));
}

TEST_F(EditionTest, LeVingtEtUniemeCadeauEstRefuseAvecUnMot) {
    QStringList messages;
    QObject::connect(&edition, &Edition::Message, [&](const QString& m) { messages << m; });
    edition.ChoisirPiece(PieceCadeau());
    Rectangle rectangle;
    rectangle.Appuyer(edition, {0, 5}, false);
    // The simple level has one gift already, so 19 of the 40 cells are served and 21 refused. The
    // refusals of one fill must give one message, not 21, and the gifts placed stay as a single
    // step.
    rectangle.Relacher(edition, {19, 6}); // 40 cells for 19 free places
    EXPECT_EQ(document.Niveau(2).NbCadeaux, MaxCadeaux);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Un niveau a au plus 20 cadeaux.")});
    EXPECT_EQ(document.Pile().count(), 1);
}

TEST_F(EditionTest, RemplissagesEtPipette) {
    // Row 2 is a wall; a wall down column 10 cuts the rows below in two: the bucket fills the
    // connected empty cells of its side only.
    for (int y = 0; y < NbLignesVisibles; ++y) {
        // The level is changed on a copy and handed back through Modifier, so the document knows
        // of each change.
        TNiveau n = document.Niveau(2);
        n.Plan.Ecrire(10, y, tcMur);
        document.Modifier(2, n, QStringLiteral("mur"));
    }
    edition.ChoisirPiece(PieceCase(tcPlanDEau));
    PotDePeinture pot;
    // From (0, 4) the water spreads to the cells joined to it: as far as column 9 beside the new
    // wall, and up to row 3 below the existing one. Row 1 and column 11 are empty too, but cut
    // off.
    pot.Appuyer(edition, {0, 4}, false);
    EXPECT_EQ(Kind(9, 11), tcPlanDEau);
    EXPECT_EQ(Kind(0, 3), tcPlanDEau);
    EXPECT_EQ(Kind(0, 1), tcVide);
    EXPECT_EQ(Kind(10, 4), tcMur);
    EXPECT_EQ(Kind(11, 4), tcVide);
    EXPECT_EQ(Kind(-1, 4), tcMur); // the ring is another kind: not reached

    Rectangle rectangle;
    edition.ChoisirPiece(PieceCase(tcBeton));
    rectangle.Appuyer(edition, {15, 8}, false);
    rectangle.Deplacer(edition, {12, 6});
    // The preview is put in order whichever way the mouse goes: pressed at (15, 8) and now at (12,
    // 6), it runs from (12, 6) to (15, 8), both corners included.
    EXPECT_EQ(rectangle.Apercu(), QRect(QPoint(12, 6), QPoint(15, 8)));
    rectangle.Relacher(edition, {12, 6}); // drawn backwards, filled all the same
    EXPECT_EQ(Kind(12, 6), tcBeton);
    EXPECT_EQ(Kind(15, 8), tcBeton);
    EXPECT_EQ(Kind(16, 8), tcVide);
    // The preview ends with the release, or the outline would stay on the screen.
    EXPECT_TRUE(rectangle.Apercu().isEmpty());

    rectangle.Appuyer(edition, {12, 6}, true); // the right button clears
    rectangle.Relacher(edition, {13, 6});
    // Only (12, 6) and (13, 6) are cleared; (14, 6) next to them keeps the concrete of the earlier
    // fill.
    EXPECT_EQ(Kind(12, 6), tcVide);
    EXPECT_EQ(Kind(14, 6), tcBeton);

    // A start is in one cell: a fill puts it where it was clicked.
    edition.ChoisirPiece(PieceEnnemi(4));
    pot.Appuyer(edition, {2, 9}, false);
    EXPECT_EQ(document.Niveau(2).DepartEnnemis[4], P(2, 9));
    // For a rectangle, the start goes to the corner where the button was pressed, (11, 10), and
    // not to the one where it was let go.
    rectangle.Appuyer(edition, {11, 10}, false);
    rectangle.Relacher(edition, {13, 11});
    EXPECT_EQ(document.Niveau(2).DepartEnnemis[4], P(11, 10));

    Pipette pipette;
    pipette.Appuyer(edition, {15, 8}, false);
    EXPECT_EQ(edition.Piece(), PieceCase(tcBeton));
    // The pipette takes what lies on top: a start or a gift comes before the kind of the cell. The
    // enemies stand in columns 2 to 5, so column 3 gives the second.
    pipette.Appuyer(edition, {3, 1}, false);
    EXPECT_EQ(edition.Piece(), PieceEnnemi(2));
    pipette.Appuyer(edition, {6, 1}, false);
    EXPECT_EQ(edition.Piece(), PieceCadeau());
}

TEST_F(EditionTest, UnEchangeDeNiveauxSAnnule) {
    // A copy of all the levels, so that the undo is checked on the whole set and not only on the
    // two exchanged.
    const TNiveaux avant = document.Niveaux();
    document.Echanger(2, 3, QStringLiteral("Descendre"));
    EXPECT_EQ(document.Niveau(3), avant[2]);
    EXPECT_EQ(document.Niveau(2), avant[3]);
    EXPECT_TRUE(document.Modifie());
    document.Pile().undo();
    EXPECT_EQ(document.Niveaux(), avant);
    EXPECT_FALSE(document.Modifie());
    document.Pile().redo();
    EXPECT_EQ(document.Niveau(3), avant[2]);
}

TEST_F(EditionTest, LesCasesSignaleesSontCellesQuiOntChange) {
    QList<QPoint> signalees;
    QObject::connect(&document, &DocumentNiveaux::CasesChangees,
                     [&](int, const QList<QPoint>& cases) { signalees += cases; });
    edition.ChoisirPiece(PieceEnnemi(1));
    Pinceau pinceau;
    pinceau.Appuyer(edition, {2, 7}, false);
    pinceau.Relacher(edition, {2, 7});
    // Moving a start changes two cells, and both must be reported: without the old one, a view
    // that redraws only these cells would still show the enemy there.
    EXPECT_EQ(signalees.size(), 2);
    EXPECT_TRUE(signalees.contains(QPoint(2, 1))); // where the enemy was
    EXPECT_TRUE(signalees.contains(QPoint(2, 7))); // where it is now
}

} // namespace
} // namespace zelvik::editeur
