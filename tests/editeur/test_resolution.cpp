// « Résoudre »: the search in the background, followed, stopped mid-way, and the path walked.
#include "editeur/lecture_solution.h"
#include "editeur/resolution.h"

#include "ecrans/ZelvMain.h"
#include "support/niveaux_test.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zelvik::editeur {
namespace {

using test::NiveauSimple;

// Generous: the outcome of a search stopped comes within milliseconds.
constexpr int AttenteMs = 10'000;

// A search that runs long, so that it can be followed and stopped.
TNiveau NiveauSansIssue() {
    return test::NiveauDeLongueRecherche();
}

struct TIssues {
    explicit TIssues(Resolution& r)
        : Trouvee(&r, &Resolution::Trouvee), Introuvable(&r, &Resolution::Introuvable),
          Annulee(&r, &Resolution::Annulee), Progression(&r, &Resolution::Progression) {}
    qsizetype Toutes() const { return Trouvee.size() + Introuvable.size() + Annulee.size(); }
    // Waits for the one outcome of a search.
    bool Attendre() {
        return QTest::qWaitFor([this] { return Toutes() > 0; }, AttenteMs);
    }
    QSignalSpy Trouvee, Introuvable, Annulee, Progression;
};

TEST(Resolution, TrouveLeCheminDUnPetitNiveau) {
    Resolution resolution;
    TIssues issues(resolution);
    const TNiveau niveau = NiveauSimple();
    resolution.Lancer(niveau);
    EXPECT_TRUE(resolution.EnCours());
    ASSERT_TRUE(issues.Attendre());
    ASSERT_EQ(issues.Trouvee.size(), 1)
        << issues.Introuvable.value(0).value(0).toString().toStdString();
    EXPECT_FALSE(resolution.EnCours());
    const auto chemin = issues.Trouvee[0][0].value<QList<QPoint>>();
    ASSERT_GE(chemin.size(), 2);
    // Stored-grid cells: the start (1, 1), the door (10, 1), one column and one row further.
    EXPECT_EQ(chemin.front(), QPoint(2, 2));
    EXPECT_EQ(chemin.back(), QPoint(11, 2));
    EXPECT_TRUE(resolution.LePlusCourt()) << "a walk along one floor is searched to the end";
    QTest::qWait(50);
    EXPECT_EQ(issues.Toutes(), 1);

    // Twenty gifts: a way is found, but not every shorter one is tried within the limits.
    resolution.Lancer(NiveauSansIssue());
    ASSERT_TRUE(QTest::qWaitFor([&] { return issues.Toutes() == 2; }, AttenteMs));
    ASSERT_EQ(issues.Trouvee.size(), 2);
    EXPECT_FALSE(resolution.LePlusCourt());
}

TEST(Resolution, DitPourquoiIlNYAPasDeChemin) {
    struct TCas {
        const char* Quoi;
        TNiveau Niveau;
        const char* Debut;
    };
    TNiveau refuse = NiveauSimple();
    refuse.Plan.Octets[50] = TTypeCase{200};
    const TCas cas[] = {
        {"au-delà des limites", NiveauSansIssue(),
         "Aucun chemin trouvé dans les limites du solveur : au plus 10 feux allumés à la fois et "
         "10 positions"},
        {"refusé par le jeu", refuse, "Le jeu refuse ce niveau : Niveau 7 endommagé"},
        {"cadeau muré", test::NiveauDessine({"........#.D.", "############"}, {0, 0}, {{11, 0}}),
         "Ce niveau ne peut pas être fini : le cadeau 1 est hors d'atteinte"},
    };
    niveaux::TLimitesRecherche peu;
    peu.EtatsEnTout = 10;
    for (const auto& [quoi, niveau, debut] : cas) {
        SCOPED_TRACE(quoi);
        Resolution resolution(nullptr, peu);
        TIssues issues(resolution);
        resolution.Lancer(niveau, 7);
        ASSERT_TRUE(issues.Attendre());
        ASSERT_EQ(issues.Introuvable.size(), 1);
        // Figures are grouped by thousands with whichever space the locale prefers.
        QString raison = issues.Introuvable[0][0].toString();
        raison.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0xA0), QLatin1Char(' '));
        EXPECT_TRUE(raison.startsWith(QString::fromUtf8(debut))) << raison.toStdString();
    }
}

TEST(Resolution, SAnnuleEnCoursDeRecherche) {
    Resolution resolution;
    TIssues issues(resolution);
    resolution.Lancer(NiveauSansIssue());
    // Under way: its progress has been told at least once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !issues.Progression.isEmpty(); }, AttenteMs));
    ASSERT_EQ(issues.Toutes(), 0);
    resolution.Annuler();
    ASSERT_TRUE(issues.Attendre());
    EXPECT_EQ(issues.Annulee.size(), 1);
    EXPECT_EQ(issues.Toutes(), 1);
    EXPECT_FALSE(resolution.EnCours());
    // Another search runs after it as if nothing had happened.
    resolution.Lancer(NiveauSimple());
    ASSERT_TRUE(QTest::qWaitFor([&] { return issues.Toutes() == 2; }, AttenteMs));
    EXPECT_EQ(issues.Trouvee.size(), 1);
}

TEST(Resolution, UneNouvelleRechercheFaitTaireLaPrecedente) {
    Resolution resolution;
    TIssues issues(resolution);
    resolution.Lancer(NiveauSansIssue());
    resolution.Lancer(NiveauSimple());
    ASSERT_TRUE(issues.Attendre());
    QTest::qWait(50);
    EXPECT_EQ(issues.Trouvee.size(), 1);
    EXPECT_EQ(issues.Toutes(), 1);
}

TEST(Resolution, SeDetruitSansRisqueEnCoursDeRecherche) {
    auto resolution = std::make_unique<Resolution>();
    TIssues issues(*resolution);
    resolution->Lancer(NiveauSansIssue());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !issues.Progression.isEmpty(); }, AttenteMs));
    resolution.reset();
    // Whatever the thread had posted goes with the object.
    QTest::qWait(50);
    EXPECT_EQ(issues.Toutes(), 0);
}

TEST(DialogueResolution, SonBoutonAnnulerArreteLaRechercheEtLaBoiteSeFerme) {
    QWidget fenetre;
    fenetre.show();
    Resolution resolution;
    TIssues issues(resolution);
    DialogueResolution boite(resolution, &fenetre);
    resolution.Lancer(NiveauSansIssue());
    boite.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !issues.Progression.isEmpty(); }, AttenteMs));
    auto* annuler = boite.findChild<QPushButton*>();
    ASSERT_NE(annuler, nullptr);
    EXPECT_EQ(annuler->text(), QStringLiteral("Annuler"));
    QTest::mouseClick(annuler, Qt::LeftButton);
    ASSERT_TRUE(issues.Attendre());
    EXPECT_EQ(issues.Annulee.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boite.isVisible(); }, AttenteMs));

    // Found: the box closes by itself.
    resolution.Lancer(NiveauSimple());
    boite.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return issues.Toutes() == 2; }, AttenteMs));
    EXPECT_EQ(issues.Trouvee.size(), 1);
    EXPECT_FALSE(boite.isVisible());
}

TEST(LectureSolution, JoueAuPasDuJeuSArreteAvanceReculeEtChangeDeVitesse) {
    const TNiveau niveau = zelvik::test::NiveauSimple();
    const auto solution = niveaux::Resoudre(niveau);
    ASSERT_TRUE(solution);
    const auto images = niveaux::RejouerEnImages(niveau, solution->Actions);
    LectureSolution lecture;
    EXPECT_EQ(lecture.Intervalle(), ecrans::IntervalleHorloge(ecrans::PositionVitesseDepart));
    QSignalSpy changees(&lecture, &LectureSolution::ImageChangee);
    QSignalSpy finie(&lecture, &LectureSolution::Finie);
    lecture.ChoisirVitesse(800);
    EXPECT_EQ(lecture.Intervalle(), ecrans::IntervalleHorloge(ecrans::PositionVitesseDepart) / 8);
    lecture.Demarrer(images);
    ASSERT_EQ(changees.size(), 1); // the start at once
    EXPECT_EQ(lecture.Tour(), 0);
    ASSERT_TRUE(finie.wait(AttenteMs));
    EXPECT_EQ(changees.size(), static_cast<qsizetype>(images.size()));
    EXPECT_EQ(lecture.Tour(), lecture.DernierTour());
    EXPECT_TRUE(lecture.EnPause());
    // The path walked, without standing still.
    const QList<QPoint> trace = lecture.Trace();
    EXPECT_EQ(trace.first(), QPoint(images.front().Joueur.X, images.front().Joueur.Y));
    EXPECT_EQ(trace.last(), QPoint(10, 1));
    for (qsizetype k = 1; k < trace.size(); ++k) {
        EXPECT_NE(trace[k], trace[k - 1]);
    }

    // Stepped by hand, paused, it stays where it is put.
    lecture.Reculer();
    lecture.Reculer();
    EXPECT_EQ(lecture.Tour(), lecture.DernierTour() - 2);
    lecture.Avancer();
    EXPECT_EQ(lecture.Tour(), lecture.DernierTour() - 1);
    QTest::qWait(3 * lecture.Intervalle());
    EXPECT_EQ(lecture.Tour(), lecture.DernierTour() - 1);
    // Played at the end, it starts over.
    lecture.Avancer();
    lecture.Basculer();
    EXPECT_EQ(lecture.Tour(), 0);
    EXPECT_FALSE(lecture.EnPause());
    lecture.Basculer();
    EXPECT_TRUE(lecture.EnPause());

    QSignalSpy arretee(&lecture, &LectureSolution::Arretee);
    lecture.Arreter();
    EXPECT_EQ(arretee.size(), 1);
    EXPECT_FALSE(lecture.EnCours());
    lecture.Avancer(); // nothing to step
    lecture.Demarrer({});
    EXPECT_EQ(finie.size(), 2);
}

} // namespace
} // namespace zelvik::editeur
