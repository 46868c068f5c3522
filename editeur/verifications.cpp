/*
 * Shows what a diagnosis finds wrong with a level, as a summary line over a list of entries.
 * Afficher runs the diagnosis and rebuilds both, unless the level and number equal the pair kept
 * in affiche_ from the last run. An entry whose problem names a cell carries that cell as item
 * data. A click on it reaches SurEntree, which reads the cell back and emits CaseChoisie.
 */
#include "editeur/verifications.h"

#include "tools/niveaux/diagnostic.h"

#include <QLabel>
#include <QListWidget>
#include <QPoint>
#include <QStyle>
#include <QVBoxLayout>

namespace zelvik::editeur {

namespace {

// Afficher writes the cell under this role and SurEntree reads it: both must use the same one.
constexpr int RoleCase = Qt::UserRole;

// The library's texts of bad-to-play levels start in lower case, as parts of a sentence.
QString EnPhrase(const std::string& texte) {
    QString phrase = QString::fromStdString(texte);
    // An empty text has no first character to index.
    if (!phrase.isEmpty()) {
        phrase[0] = phrase[0].toUpper();
    }
    return phrase;
}

// The two counts are disjoint, and only the second is spelled out: 2 and 1 give "Le jeu refuse ce
// niveau. 1 défaut le rend mauvais à jouer."
QString Resume(int refus, int defauts) {
    if (refus == 0 && defauts == 0) {
        return QStringLiteral("Aucun problème : le niveau est prêt à jouer.");
    }
    QStringList parties;
    if (refus > 0) {
        parties << QStringLiteral("Le jeu refuse ce niveau.");
    }
    if (defauts > 0) {
        parties << (defauts == 1
                        ? QStringLiteral("1 défaut le rend mauvais à jouer.")
                        : QStringLiteral("%1 défauts le rendent mauvais à jouer.").arg(defauts));
    }
    return parties.join(QLatin1Char(' '));
}

} // namespace

PanneauVerifications::PanneauVerifications(QWidget* parent)
    : QWidget(parent), resume_(new QLabel(this)), liste_(new QListWidget(this)) {
    resume_->setObjectName(QStringLiteral("resume"));
    resume_->setWordWrap(true);
    liste_->setObjectName(QStringLiteral("problemes"));
    liste_->setWordWrap(true);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(resume_);
    disposition->addWidget(liste_, 1);
    connect(liste_, &QListWidget::itemClicked, this, &PanneauVerifications::SurEntree);
}

void PanneauVerifications::Afficher(const TNiveau& niveau, int numero) {
    // The number counts too, since the texts may name it.
    if (affiche_ && affiche_->first == niveau && affiche_->second == numero) {
        return;
    }
    affiche_.emplace(niveau, numero);
    const auto problemes = niveaux::DiagnostiquerNiveau(niveau, numero);
    const QIcon refus = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon defaut = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    liste_->clear();
    int nbRefus = 0;
    for (const auto& probleme : problemes) {
        nbRefus += probleme.RefusParLeJeu ? 1 : 0;
        // Giving the list as parent appends the entry and hands it over, so the next clear()
        // deletes it.
        auto* entree = new QListWidgetItem(probleme.RefusParLeJeu ? refus : defaut,
                                           EnPhrase(probleme.Texte), liste_);
        entree->setToolTip(
            probleme.RefusParLeJeu
                ? QStringLiteral("Le jeu refuse de jouer ce niveau.")
                : QStringLiteral("Le jeu joue ce niveau, mais il est mauvais à jouer."));
        if (probleme.Case) {
            // From the level's coordinates to stored-grid ones, which start at 0 on the ring: cell
            // (0, 0) becomes (1, 1).
            entree->setData(RoleCase,
                            QPoint(probleme.Case->X - ColonneMin, probleme.Case->Y - LigneMin));
            entree->setToolTip(entree->toolTip() +
                               QStringLiteral(" Cliquer pour choisir la case."));
        }
    }
    resume_->setText(Resume(nbRefus, static_cast<int>(problemes.size()) - nbRefus));
}

void PanneauVerifications::SurEntree(QListWidgetItem* entree) {
    const QVariant position = entree->data(RoleCase);
    // Validity is the test, not the point's value: (0, 0) is a real cell, the ring's corner.
    if (position.isValid()) {
        const QPoint p = position.toPoint();
        emit CaseChoisie(p.x(), p.y());
    }
}

} // namespace zelvik::editeur
