/*
 * Checks the rules text of the instructions form. The first test reads the document of a form that
 * is not shown, since the words need no window. The second shows it at 500 by 400, because
 * wrapping and scroll bars depend on a laid-out window, and tries to edit it.
 */
#include "ecrans/ZelvInst.h"
#include "support/donnees.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace zelvik::ecrans::test {
namespace {

TEST(Instructions, TheMemoHoldsTheRulesLineByLine) {
    TFormInst formInst;
    const QTextDocument* document = formInst.Instructions->document();
    ASSERT_EQ(document->blockCount(), 155);
    // Text lines are numbered from 1 here, as in an editor, and blocks from 0.
    const auto ligne = [&](int numero) { return document->findBlockByNumber(numero - 1).text(); };
    EXPECT_TRUE(ligne(1).startsWith("ZELVIK 2.0"));
    EXPECT_EQ(ligne(3), QString(34, '*'));
    EXPECT_EQ(ligne(4), QString(34, '*'));
    EXPECT_EQ(ligne(6), "But du jeu :");
    EXPECT_EQ(ligne(20), "'Zelvik' tourne sous Windows 95 ou 98, et demande une résolution");
    EXPECT_EQ(ligne(40),
              "de vos poursuivants.  En niveau facile, ils passent parfois à côté de vous");
    EXPECT_EQ(ligne(68), QString(17, ' ') + "nager vers la surface.");
    EXPECT_EQ(ligne(75), QString(16, ' ') + "en direction de la gauche de l'écran,");
    EXPECT_EQ(ligne(148), "BON AMUSEMENT !");
    for (int numero : {5, 8, 16, 147, 149}) {
        EXPECT_TRUE(ligne(numero).isEmpty()) << numero;
    }
    // The last six lines hold one space each, unlike the empty ones above.
    for (int numero = 150; numero <= 155; ++numero) {
        EXPECT_EQ(ligne(numero), " ") << numero;
    }
}

TEST(Instructions, TheTextIsReadOnlyWrappedAndScrolledVertically) {
    TFormInst formInst;
    formInst.resize(500, 400);
    formInst.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&formInst));
    // Compared after typing and deleting: in an editable memo these keys would change the text.
    const QString avant = formInst.Instructions->toPlainText();
    formInst.Instructions->setFocus();
    QTest::keyClicks(formInst.Instructions, "xyz");
    QTest::keyClick(formInst.Instructions, Qt::Key_Delete);
    QTest::keyClick(formInst.Instructions, Qt::Key_Backspace);
    EXPECT_EQ(formInst.Instructions->toPlainText(), avant);

    EXPECT_EQ(formInst.Instructions->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(formInst.Instructions->verticalScrollBar()->isVisible());
    // A maximum of 0 means no text lies beyond the right edge, where the missing bar would hide
    // it.
    EXPECT_EQ(formInst.Instructions->horizontalScrollBar()->maximum(), 0);
    // Line 12, near the top and so laid out, is wider than 500 pixels at 16 pixels high.
    const QTextBlock longue = formInst.Instructions->document()->findBlockByNumber(11);
    EXPECT_GT(longue.layout()->lineCount(), 1) << "a long line wraps at this width";
    EXPECT_EQ(formInst.Instructions->geometry(), formInst.rect()) << "the memo fills the screen";
    formInst.close();
}

} // namespace
} // namespace zelvik::ecrans::test
