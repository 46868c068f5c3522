/*
 * Runs the level solver on a thread and brings its news back to the object's own thread as
 * signals. Lancer stops any earlier search and starts the thread with copies of its inputs; the
 * thread posts progress, then one outcome, through queued calls. Each launch has a generation
 * number, and a post bearing an old one is dropped. The members change on the object's thread, and
 * the cancel flag is what the worker shares with it. DialogueResolution listens to the same
 * signals and calls Annuler.
 */
#include "editeur/resolution.h"

#include "ecrans/ZelvMain.h"

#include <QLocale>

#include <new>
#include <utility>

namespace zelvik::editeur {

namespace {

// Shifts by the stored grid's first column and row, so the ring's top left corner becomes (0, 0)
// and the level's cell (0, 0) becomes (1, 1).
QPoint EnCellule(TPosition p) {
    return {p.X - ColonneMin, p.Y - LigneMin};
}

QString RaisonIntrouvable(const TNiveau& niveau, int numero,
                          const niveaux::TLimitesRecherche& limites) {
    // The game's own refusal comes first, as it tells more than the limits the search ran into.
    if (auto refus = VerifierNiveau(niveau, numero)) {
        return QStringLiteral("Le jeu refuse ce niveau : %1").arg(QString::fromStdString(*refus));
    }
    const QLocale francais(QLocale::French, QLocale::France);
    return QStringLiteral("Aucun chemin trouvé dans les limites du solveur : au plus %1 feux "
                          "allumés à la fois et %2 positions essayées.")
        .arg(limites.FeuxSimultanes)
        .arg(francais.toString(static_cast<qulonglong>(limites.EtatsEnTout)));
}

} // namespace

Resolution::Resolution(QObject* parent, niveaux::TLimitesRecherche limites)
    : QObject(parent), limites_(limites) {}

Resolution::~Resolution() {
    Arreter();
}

// The flag is set before the join, or this would wait for the whole search; travail_ goes after
// it, as the thread holds a pointer to the flag inside. Posts already queued are not taken back:
// Lancer's new generation makes them void.
void Resolution::Arreter() {
    if (travail_ == nullptr) {
        return;
    }
    travail_->Annuler = true;
    travail_->Fil.join();
    travail_.reset();
}

void Resolution::Lancer(const TNiveau& niveau, int numero) {
    Arreter();
    const unsigned generation = ++generation_;
    pourcent_ = -1;
    travail_ = std::make_unique<TTravail>();
    // The thread only reads what it was given and posts its news back to this object's thread;
    // the object waits for the thread before it goes, so the posts never outlive it.
    travail_->Fil = std::thread([this, niveau, numero, generation, limites = limites_,
                                 annuler = &travail_->Annuler] {
        niveaux::TSuiviRecherche suivi;
        suivi.Annuler = annuler;
        suivi.Progres = [this, generation](std::size_t explores, std::size_t maximum) {
            // Capped at 100 when more states were explored than the bound: 300 of 400 gives 75,
            // 500 of 400 gives 100, and a bound of 0 gives 0.
            const int pourcent =
                maximum == 0
                    ? 0
                    : static_cast<int>(std::min<std::size_t>(explores, maximum) * 100 / maximum);
            QMetaObject::invokeMethod(
                this,
                [this, generation, pourcent] {
                    if (generation == generation_ && pourcent != pourcent_) {
                        pourcent_ = pourcent;
                        emit Progression(pourcent);
                    }
                },
                Qt::QueuedConnection);
        };
        niveaux::TRecherche recherche;
        std::vector<niveaux::TImageRejeu> images;
        QList<QPoint> chemin;
        QString raison;
        // Nothing may leave the thread: the editor would end with it.
        try {
            recherche = niveaux::Rechercher(niveau, limites, suivi);
            if (recherche.Issue == niveaux::TIssueRecherche::Trouvee) {
                images = niveaux::RejouerEnImages(niveau, recherche.Solution->Actions);
                for (const niveaux::TImageRejeu& image : images) {
                    chemin.append(EnCellule(image.Joueur));
                }
            } else if (recherche.Issue == niveaux::TIssueRecherche::Introuvable) {
                raison = RaisonIntrouvable(niveau, numero, limites);
            } else if (recherche.Issue == niveaux::TIssueRecherche::Impossible) {
                raison = QStringLiteral("Ce niveau ne peut pas être fini : %1.")
                             .arg(QString::fromStdString(recherche.Raison));
            }
        } catch (const std::bad_alloc&) {
            recherche = {};
            images.clear();
            chemin.clear();
            raison = QStringLiteral("La recherche a manqué de mémoire avant de trouver un chemin.");
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation, issue = recherche.Issue, plusCourt = recherche.Complete,
             chemin = std::move(chemin), images = std::move(images),
             raison = std::move(raison)]() mutable {
                if (generation != generation_) {
                    return;
                }
                // The thread is joined before the signal, so EnCours() is already false in the
                // slots and one of them may call Lancer again.
                Terminer(generation);
                switch (issue) {
                case niveaux::TIssueRecherche::Trouvee:
                    // Set before the signal so that a slot can read Images() and LePlusCourt().
                    // The other outcomes leave the last solution in place.
                    images_ = std::move(images);
                    plusCourt_ = plusCourt;
                    emit Trouvee(chemin);
                    return;
                case niveaux::TIssueRecherche::Introuvable:
                case niveaux::TIssueRecherche::Impossible:
                    emit Introuvable(raison);
                    return;
                case niveaux::TIssueRecherche::Annulee:
                    emit Annulee();
                    return;
                }
            },
            Qt::QueuedConnection);
    });
}

void Resolution::Terminer(unsigned generation) {
    if (generation == generation_ && travail_ != nullptr) {
        travail_->Fil.join();
        travail_.reset();
    }
}

// Asks and returns without a join. The thread's last post still brings the outcome, which may be
// another than Annulee if the search had ended by then.
void Resolution::Annuler() {
    if (travail_ != nullptr) {
        travail_->Annuler = true;
    }
}

DialogueResolution::DialogueResolution(Resolution& resolution, QWidget* parent)
    : QProgressDialog(QStringLiteral("Recherche d'un chemin à travers le niveau…"),
                      QStringLiteral("Annuler"), 0, 0, parent) {
    setWindowTitle(QStringLiteral("Résoudre"));
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(300);
    // Reaching 100 must not close or reset the box: the outcome signals close it.
    setAutoClose(false);
    setAutoReset(false);
    // A search that ends well is often done long before its bound: the box shows it busy until
    // the bound is within sight.
    connect(&resolution, &Resolution::Progression, this, [this](int pourcent) {
        if (pourcent > 0 && maximum() == 0) {
            setRange(0, 100);
        }
        if (maximum() > 0) {
            setValue(pourcent);
        }
    });
    connect(this, &QProgressDialog::canceled, &resolution, [this, &resolution] {
        setLabelText(QStringLiteral("Arrêt de la recherche…"));
        resolution.Annuler();
    });
    // QProgressDialog emits canceled on closing as well, which calls Annuler; Terminer has emptied
    // travail_ before an outcome is emitted, so that call finds nothing to stop.
    connect(&resolution, &Resolution::Trouvee, this, &QProgressDialog::close);
    connect(&resolution, &Resolution::Introuvable, this, &QProgressDialog::close);
    connect(&resolution, &Resolution::Annulee, this, &QProgressDialog::close);
}

} // namespace zelvik::editeur
