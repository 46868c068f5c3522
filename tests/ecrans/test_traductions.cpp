// Qt's own dialogs speak French in the game and the editor, which both start through
// InitialiserApplication (as the test program itself does).
#include "ecrans/plateforme/traductions.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zelvik::ecrans {
namespace {

TEST(Traductions, LesBoutonsEtLesDialoguesDeQtSontEnFrancais) {
    QDialogButtonBox boutons(QDialogButtonBox::Open | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Save);
    // Whether a letter is underlined for Alt depends on the platform's theme.
    const auto texte = [&boutons](QDialogButtonBox::StandardButton bouton) {
        return boutons.button(bouton)->text().remove(QLatin1Char('&'));
    };
    EXPECT_EQ(texte(QDialogButtonBox::Cancel), QStringLiteral("Annuler"));
    EXPECT_EQ(texte(QDialogButtonBox::Open), QStringLiteral("Ouvrir"));
    EXPECT_EQ(texte(QDialogButtonBox::Save), QStringLiteral("Enregistrer"));

    // Qt's own file dialog, as the editor opens it.
    QFileDialog dialogue(nullptr, QStringLiteral("Ouvrir des niveaux"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    QStringList textes;
    for (const QLabel* etiquette : dialogue.findChildren<QLabel*>()) {
        textes << etiquette->text();
    }
    EXPECT_FALSE(textes.contains(QStringLiteral("Look in:"))) << textes.join('|').toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("Voir dans :"))) << textes.join('|').toStdString();
}

TEST(Traductions, UnDeuxiemeChargementNeCasseRien) {
    EXPECT_TRUE(TraduireQtEnFrancais(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

} // namespace
} // namespace zelvik::ecrans
