#include "ecrans/demo.h"

#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "ecrans/plateforme/messages.h"
#include "jeu/etat.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace zelvik::ecrans {

const QString TitreDemonstration = QStringLiteral("Zelvik 2.0 — Démonstration");

namespace {

// Long enough to read a box of the game, short enough for a watcher not to wait on it.
constexpr int DureeBoite = 1000;
// How often an ending demonstration looks whether a box still stands over the game screen.
constexpr int AttenteFin = 20;

// Everything a demonstration changes, changed back when it ends.
class TDemonstration final : public QObject {
  public:
    explicit TDemonstration(TFormJeu& formJeu) : formJeu_(formJeu) {
        titre_ = formJeu_.windowTitle();
        formJeu_.setWindowTitle(TitreDemonstration);
        precedent_ = ChoisirAfficheurBoites([this](const TBoite& boite) { Montrer(boite); });
        qApp->installEventFilter(this);
        formJeu_.Pilote().Confier(TModeRobot::Demonstration);
        // A demonstration is no game of the player's: it is not recorded.
        suivi_ = formJeu_.Suivi();
        formJeu_.Suivre(nullptr);
        QObject::connect(&fin_, &QTimer::timeout, &formJeu_, [this] { Fermer(); });
    }
    ~TDemonstration() override {
        qApp->removeEventFilter(this);
        formJeu_.Pilote().Confier(TModeRobot::Joueur);
        formJeu_.Suivre(suivi_);
        ChoisirAfficheurBoites(std::move(precedent_));
        formJeu_.setWindowTitle(titre_);
    }
    TDemonstration(const TDemonstration&) = delete;
    TDemonstration& operator=(const TDemonstration&) = delete;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        switch (evenement->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            // Any of them, on the game screen or on one of its boxes, and only once.
            Terminer();
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return QObject::eventFilter(objet, evenement);
        }
    }

  private:
    void Montrer(const TBoite& boite) {
        // Once the end is asked for, the game's last words are not shown any more.
        if (fin_.isActive()) {
            return;
        }
        if (precedent_) {
            precedent_(boite);
            return;
        }
        MontrerBoiteQuiSeFerme(boite, DureeBoite, [this](QWidget& ouverte) {
            boite_ = qobject_cast<QDialog*>(&ouverte);
        });
    }

    void Terminer() {
        if (fin_.isActive()) {
            return;
        }
        formJeu_.Pilote().Confier(TModeRobot::Joueur);
        if (boite_) {
            boite_->accept();
        }
        fin_.start(AttenteFin);
    }

    // The game screen closes between two ticks, as by its close box, never under a box.
    void Fermer() {
        if (QApplication::activeModalWidget() == &formJeu_ || !formJeu_.isVisible()) {
            fin_.stop();
            formJeu_.close();
        }
    }

    TFormJeu& formJeu_;
    QString titre_;
    TSuiviPartie* suivi_ = nullptr;
    TAfficheurBoites precedent_;
    QPointer<QDialog> boite_;
    QTimer fin_;
};

} // namespace

void JouerDemonstration(TFormMain& formMain, TFormJeu& formJeu, int niveau) {
    TDemonstration demonstration(formJeu);
    // As if the level had been chosen and "Jouer" clicked.
    Etat.NiveauCourant = static_cast<std::uint8_t>(niveau - 1);
    formMain.BoutonJeuClick();
}

} // namespace zelvik::ecrans
