// The grid's size: it fits the window by default, ring included, at the sizes of the usual
// screens; Ctrl++, Ctrl+-, the wheel with Ctrl change it, Ctrl+0 fits it again; the mouse finds
// its cells at every size.
#include "editeur/edition.h"
#include "editeur/fenetre.h"
#include "editeur/vue_grille.h"
#include "editeur/zone_grille.h"
#include "support_editeur.h"

#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace zelvik::editeur {
namespace {

class ZoomTest : public test::TestFenetre {
  protected:
    // The whole grid lies within the part of the area that shows it.
    bool ToutVisible() {
        ZoneGrille& zone = fenetre.Zone();
        const QRect montre = zone.viewport()->rect();
        const QRect grille(fenetre.Vue().mapTo(zone.viewport(), QPoint(0, 0)),
                           fenetre.Vue().size());
        return montre.contains(grille);
    }
    void Molette(int cran) {
        QWheelEvent molette(QPointF(20, 20), QPointF(20, 20), QPoint(), QPoint(0, cran),
                            Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fenetre.Vue().parentWidget(), &molette);
    }
};

TEST_F(ZoomTest, LaGrilleTientEntiereAuxTaillesDEcranCourantes) {
    // Maximised on 1280×1024 and 1366×768 under a window manager, and a small window.
    for (const QSize taille : {QSize(1280, 1005), QSize(1366, 749), QSize(900, 600)}) {
        SCOPED_TRACE(taille.width());
        fenetre.resize(taille);
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        QCoreApplication::processEvents();
        EXPECT_TRUE(fenetre.Zone().Ajustee());
        EXPECT_TRUE(ToutVisible()) << fenetre.Vue().TaillePixels();
        EXPECT_FALSE(fenetre.Zone().horizontalScrollBar()->isVisible());
        EXPECT_GE(fenetre.Vue().TaillePixels(), ZoneGrille::TailleMin);
        // The status bar is within the window.
        EXPECT_TRUE(fenetre.rect().contains(fenetre.statusBar()->geometry()));
    }
}

TEST_F(ZoomTest, LesTouchesEtLaMoletteChangentLaTailleEtCtrl0LAjuste) {
    fenetre.resize(1280, 1005);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    const int ajustee = fenetre.Vue().TaillePixels();
    QTest::keyClick(&fenetre, Qt::Key_Plus, Qt::ControlModifier);
    const int agrandie = fenetre.Vue().TaillePixels();
    EXPECT_GT(agrandie, ajustee);
    EXPECT_FALSE(fenetre.Zone().Ajustee());
    EXPECT_EQ(fenetre.Vue().size(), VueGrille::TaillePour(agrandie));
    QTest::keyClick(&fenetre, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&fenetre, Qt::Key_Plus, Qt::ControlModifier);
    // Larger than the area: it scrolls.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ToutVisible());
    QTest::keyClick(&fenetre, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(fenetre.Vue().TaillePixels(), fenetre.Zone().TailleAjustee() * 3);
    Molette(-120);
    const int reduite = fenetre.Vue().TaillePixels();
    Molette(120);
    EXPECT_GT(fenetre.Vue().TaillePixels(), reduite);
    // Zoomed, a new size of window keeps the chosen size.
    const int choisie = fenetre.Vue().TaillePixels();
    fenetre.resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(fenetre.Vue().TaillePixels(), choisie);
    QTest::keyClick(&fenetre, Qt::Key_0, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fenetre.Zone().Ajustee());
    EXPECT_TRUE(ToutVisible());
    // Down to the smallest, and no further.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(&fenetre, Qt::Key_Minus, Qt::ControlModifier);
    }
    EXPECT_EQ(fenetre.Vue().TaillePixels(), ZoneGrille::TailleMin);
}

TEST_F(ZoomTest, LaSourisTrouveSesCasesATouteTaille) {
    fenetre.resize(1280, 1005);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    VueGrille& vue = fenetre.Vue();
    for (const int taille : {13, 27, 40, 61}) {
        SCOPED_TRACE(taille);
        vue.ChoisirTaillePixels(taille);
        for (const QPoint cellule : {QPoint(ColonneMin, LigneMin), QPoint(7, 5), QPoint(19, 11),
                                     QPoint(ColonneMax, LigneMax)}) {
            const QRect rectangle = vue.RectangleEcran(cellule);
            EXPECT_EQ(rectangle.size(), QSize(taille, taille));
            EXPECT_EQ(vue.CaseSousEcran(rectangle.topLeft()), cellule);
            EXPECT_EQ(vue.CaseSousEcran(rectangle.bottomRight()), cellule);
        }
        // A click paints the cell under it.
        const QPoint cellule(7, 5);
        TNiveau vide = fenetre.Document().Niveau(1);
        vide.Plan.Ecrire(cellule.x(), cellule.y(), tcVide);
        fenetre.Document().Modifier(1, vide, QStringLiteral("vider"));
        QTest::mouseClick(&vue, Qt::LeftButton, {}, vue.RectangleEcran(cellule).center());
        EXPECT_EQ(fenetre.Document().Niveau(1).Plan(cellule.x(), cellule.y()), tcMur);
    }
}

} // namespace
} // namespace zelvik::editeur
