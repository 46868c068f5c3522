// The checks panel beside the grid: what the game refuses, what is bad to play, and the cell of
// each entry selected on a click.
#include "editeur/verifications.h"
#include "support/niveaux_test.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// Texts shown as text when a check fails.
inline void PrintTo(const QString& texte, std::ostream* flux) {
    *flux << '"' << texte.toStdString() << '"';
}

namespace zelvik::editeur {
namespace {

using test::NiveauSimple;

// One row of the list as the tests compare it. Cellule counts from the ring's corner, so it is the
// level's cell plus one each way: cell (4, 7) gives (5, 8) and ring cell (-1, 1) gives (0, 2).
struct TEntree {
    QString Texte;
    bool Refus;
    std::optional<QPoint> Cellule;
};

// googletest builds a new fixture for each test, so no list or selection carries over from one
// test to the next; within a test the same panel is reused.
class Verifications : public testing::Test {
  protected:
    std::vector<TEntree> Entrees() const {
        std::vector<TEntree> entrees;
        for (int k = 0; k < Liste()->count(); ++k) {
            const QListWidgetItem* entree = Liste()->item(k);
            // An entry without a cell has no data under this role. toPoint() on an invalid variant
            // would give (0, 0), which is also a ring corner, so validity is tested first.
            const QVariant cellule = entree->data(Qt::UserRole);
            // A refusal is told apart only by the start of its tooltip: rewording that tooltip
            // makes Refus false here.
            entrees.push_back(
                {entree->text(), entree->toolTip().startsWith(QStringLiteral("Le jeu refuse")),
                 cellule.isValid() ? std::optional(cellule.toPoint()) : std::nullopt});
        }
        return entrees;
    }
    // Found by object name, so a renamed widget still compiles and findChild then returns null.
    QListWidget* Liste() const {
        return panneau.findChild<QListWidget*>(QStringLiteral("problemes"));
    }
    QString Resume() const { return panneau.findChild<QLabel*>(QStringLiteral("resume"))->text(); }
    // Clicks entry k where the user would, and returns the cells asked for.
    QList<QList<QVariant>> Cliquer(int k) {
        // The spy records only what is emitted while it exists, so it comes before the click. It
        // holds one argument list per signal.
        QSignalSpy cases(&panneau, &PanneauVerifications::CaseChoisie);
        const QRect ou = Liste()->visualItemRect(Liste()->item(k));
        // visualItemRect gives viewport coordinates, so the click goes to the viewport rather than
        // to the list itself.
        QTest::mouseClick(Liste()->viewport(), Qt::LeftButton, {}, ou.center());
        return cases;
    }

    PanneauVerifications panneau;
};

TEST_F(Verifications, ChaqueProblemeEstListeAvecSaCase) {
    struct TCas {
        const char* Quoi;
        std::function<void(TNiveau&)> Abimer;
        TEntree Attendue; // the first entry
        const char* Resume;
    };
    const TCas cas[] = {
        {"case inconnue, refusée par le jeu",
         [](TNiveau& n) { n.Plan.Octets[IndiceCase(4, 7)] = TTypeCase{15}; },
         {QStringLiteral("Niveau 5 endommagé : type de case 15 inconnu."), true, QPoint(5, 8)},
         "Le jeu refuse ce niveau."},
        {"deux portes",
         [](TNiveau& n) { n.Plan.Ecrire(12, 1, tcPorteFer); },
         {QStringLiteral("2 portes de sortie dans le décor au lieu d'une : (10, 1)"), false,
          QPoint(11, 2)},
         "2 défauts le rendent mauvais à jouer."},
        {"cadeau dans un mur",
         [](TNiveau& n) {
             n.Cadeaux[1] = {6, 2};
         },
         {QStringLiteral("Cadeau 1 (6, 2) dans une case bloquante"), false, QPoint(7, 3)},
         "1 défaut le rend mauvais à jouer."},
        {"pas de porte",
         [](TNiveau& n) { n.Plan.Ecrire(10, 1, tcVide); },
         {QStringLiteral("0 portes de sortie dans le décor au lieu d'une"), false, std::nullopt},
         "1 défaut le rend mauvais à jouer."},
        {"une figure peut entrer dans l'anneau",
         [](TNiveau& n) { n.Plan.Ecrire(-1, 1, tcVide); },
         {QStringLiteral("Une figure peut entrer dans l'anneau en (-1, 1) depuis (0, 1)"), false,
          QPoint(0, 2)},
         "1 défaut le rend mauvais à jouer."},
    };
    for (const auto& [quoi, abimer, attendue, resume] : cas) {
        SCOPED_TRACE(quoi);
        // Each case damages a fresh level, but the panel still holds the previous case's entries,
        // which Afficher must replace.
        TNiveau niveau = NiveauSimple();
        abimer(niveau);
        panneau.Afficher(niveau, 5);
        const auto entrees = Entrees();
        // Stops the test before front() is called on an empty vector, which would be undefined.
        ASSERT_FALSE(entrees.empty());
        EXPECT_EQ(entrees.front().Texte, attendue.Texte);
        EXPECT_EQ(entrees.front().Refus, attendue.Refus);
        EXPECT_EQ(entrees.front().Cellule, attendue.Cellule);
        EXPECT_EQ(Resume(), QString::fromUtf8(resume));
    }
}

TEST_F(Verifications, UnBonNiveauNeListeRienEtLeDit) {
    TNiveau niveau = NiveauSimple();
    // A second door, as in the two doors case above, gives more than one entry, so row 1 can be
    // selected below.
    niveau.Plan.Ecrire(12, 1, tcPorteFer);
    panneau.Afficher(niveau, 1);
    ASSERT_FALSE(Entrees().empty());
    // Shown again unchanged, the list keeps the entry the user is on.
    Liste()->setCurrentRow(1);
    panneau.Afficher(niveau, 1);
    EXPECT_EQ(Liste()->currentRow(), 1);
    // The same level under another number is refused under that number.
    niveau.Plan.Octets[IndiceCase(4, 7)] = TTypeCase{15};
    // Only the number differs between these two calls, so the text must follow the number even
    // when the level has not changed.
    panneau.Afficher(niveau, 2);
    panneau.Afficher(niveau, 3);
    ASSERT_FALSE(Entrees().empty());
    EXPECT_EQ(Entrees().front().Texte,
              QStringLiteral("Niveau 3 endommagé : type de case 15 inconnu."));
    // The level mended: the old entries go.
    panneau.Afficher(NiveauSimple(), 1);
    EXPECT_TRUE(Entrees().empty());
    EXPECT_EQ(Resume(), QStringLiteral("Aucun problème : le niveau est prêt à jouer."));
}

TEST_F(Verifications, UnClicChoisitLaCaseDeLEntree) {
    // The rows need a real layout for Cliquer to find the middle of one.
    panneau.resize(400, 300);
    panneau.show();
    TNiveau niveau = NiveauSimple();
    niveau.Plan.Ecrire(15, 1, tcPorteFer); // two doors: an entry for each
    panneau.Afficher(niveau, 1);
    const auto entrees = Entrees();
    ASSERT_GE(entrees.size(), 2u);
    // Entry 0 is for the door at (10, 1); the one added at (15, 1) comes second, as cell (16, 2).
    ASSERT_EQ(entrees[1].Cellule, QPoint(16, 2));
    const auto cases = Cliquer(1);
    ASSERT_EQ(cases.size(), 1);
    // The signal carries the column, then the row, in the same shifted coordinates as the entry.
    EXPECT_EQ(cases[0][0].toInt(), 16);
    EXPECT_EQ(cases[0][1].toInt(), 2);

    // An entry with no cell asks for none.
    niveau.Plan.Ecrire(10, 1, tcVide);
    // With both doors gone the complaint is about a missing door, which has no place to point to.
    niveau.Plan.Ecrire(15, 1, tcVide);
    panneau.Afficher(niveau, 1);
    ASSERT_FALSE(Entrees().empty());
    ASSERT_FALSE(Entrees().front().Cellule);
    EXPECT_TRUE(Cliquer(0).isEmpty());
}

} // namespace
} // namespace zelvik::editeur
