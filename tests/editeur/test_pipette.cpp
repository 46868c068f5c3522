// Taking the piece under the cursor: the middle button with any tool, and the eyedropper tool,
// which gives the hand back to the tool used before it.
#include "editeur/edition.h"
#include "editeur/fenetre.h"
#include "editeur/outils.h"
#include "editeur/vue_grille.h"
#include "support_editeur.h"

#include <QActionGroup>
#include <QTest>

#include <gtest/gtest.h>

namespace zelvik::editeur {
namespace {

// Every test gets a shown window with a file already open, since clicks are aimed from the grid's
// laid-out geometry.
class PipetteTest : public test::TestFenetre {
  protected:
    PipetteTest() {
        fenetre.OuvrirFichier(test::FichierLivre());
        fenetre.resize(1280, 1005);
        fenetre.show();
        // An ASSERT_ macro returns from its function, which a constructor does not allow, so this
        // failure is only recorded and the test body still runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    }
    void Clic(Qt::MouseButton bouton, QPoint cellule) {
        QTest::mouseClick(&fenetre.Vue(), bouton, {},
                          fenetre.Vue().RectangleEcran(cellule).center());
        QCoreApplication::processEvents();
    }
    // Read from the document at each call, so it follows any change to level 1.
    TPosition Joueur() { return fenetre.Document().Niveau(1).DepartJoueur; }
};

TEST_F(PipetteTest, LeBoutonDuMilieuPrendLaPieceSansChangerDOutil) {
    QTest::keyClick(&fenetre, Qt::Key_R);
    ASSERT_EQ(fenetre.Vue().OutilCourant().Nom(), QStringLiteral("Rectangle"));
    // The player's start lies over a cell of the plan: the start must be taken, not the cell's
    // kind.
    Clic(Qt::MiddleButton, {Joueur().X, Joueur().Y});
    EXPECT_EQ(fenetre.EditionCourante().Piece(), PieceJoueur());
    EXPECT_EQ(fenetre.Vue().OutilCourant().Nom(), QStringLiteral("Rectangle"));
    EXPECT_FALSE(fenetre.Document().Modifie());
}

TEST_F(PipetteTest, LaPipetteRendLaMainALOutilDAvant) {
    const QPoint corde(2, 2);
    const QPoint vide(4, 4);
    TNiveau niveau = fenetre.Document().Niveau(1);
    niveau.Plan.Ecrire(corde.x(), corde.y(), tcCorde);
    niveau.Plan.Ecrire(vide.x(), vide.y(), tcVide);
    fenetre.Document().Modifier(1, niveau, QStringLiteral("préparer"));
    for (const auto& [touche, nom] :
         {std::pair{Qt::Key_B, "Pinceau"}, {Qt::Key_F, "Pot de peinture"}}) {
        SCOPED_TRACE(nom);
        QTest::keyClick(&fenetre, touche);
        // On the second pass the rope is still the chosen piece, so without another choice here
        // the check after the click would pass even if nothing was taken.
        fenetre.EditionCourante().ChoisirPiece(PieceCase(tcEchelle));
        QTest::keyClick(&fenetre, Qt::Key_I);
        ASSERT_EQ(fenetre.Vue().OutilCourant().Nom(), QStringLiteral("Pipette"));
        Clic(Qt::LeftButton, corde);
        EXPECT_EQ(fenetre.EditionCourante().Piece(), PieceCase(tcCorde));
        EXPECT_EQ(fenetre.Vue().OutilCourant().Nom(), QString::fromUtf8(nom));
        // The tool's button follows.
        const QList<QAction*> outils = fenetre.findChild<QActionGroup*>()->actions();
        const auto coche = std::find_if(outils.begin(), outils.end(),
                                        [](const QAction* a) { return a->isChecked(); });
        ASSERT_NE(coche, outils.end());
        EXPECT_EQ((*coche)->text(), QString::fromUtf8(nom));
        // The next click paints with the piece taken.
        Clic(Qt::LeftButton, vide);
        // Only the clicked cell is compared, which holds for both tools however many cells they
        // paint.
        EXPECT_EQ(fenetre.Document().Niveau(1).Plan(vide.x(), vide.y()), tcCorde);
        // Empties the cell again for the next tool; the step that placed the rope lies below on
        // the pile and stays.
        fenetre.Document().Pile().undo();
    }
}

} // namespace
} // namespace zelvik::editeur
