/*
 * Shows the program's message boxes, either as real modal boxes or through a replacement kept in
 * one shared function object. AfficherBoite picks between the two, while MontrerBoiteQuiSeFerme
 * goes straight to the real box. FermerBoiteActive ends a box from outside, while its exec() is
 * still running.
 */
#include "ecrans/plateforme/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace zelvik::ecrans {

namespace {

QString TitreDe(TSorteBoite sorte) {
    switch (sorte) {
    case TSorteBoite::Avertissement:
        return QStringLiteral("Avertissement");
    case TSorteBoite::Information:
        return QStringLiteral("Information");
    case TSorteBoite::Erreur:
        break;
    }
    return TitreProgramme;
}

QMessageBox::Icon IconeDe(TSorteBoite sorte) {
    switch (sorte) {
    case TSorteBoite::Avertissement:
        return QMessageBox::Warning;
    case TSorteBoite::Information:
        return QMessageBox::Information;
    case TSorteBoite::Erreur:
        break;
    }
    return QMessageBox::Critical;
}

// A negative delay: the box waits for its "OK".
void MontrerBoiteModale(const TBoite& boite, int millisecondes = -1,
                        const std::function<void(QWidget&)>& ouverte = {}) {
    // The game separates lines with a carriage return; the box breaks lines on '\n'.
    QString texte = boite.Texte;
    texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox message(IconeDe(boite.Sorte), boite.Titre, texte, QMessageBox::Ok,
                        QApplication::activeWindow());
    message.setTextFormat(Qt::PlainText);
    if (millisecondes >= 0) {
        // The box is the timer's context: closed sooner, it is destroyed and the pending call goes
        // with it.
        QTimer::singleShot(millisecondes, &message, &QMessageBox::accept);
    }
    // Must come before exec(), which returns only once the box is closed.
    if (ouverte) {
        ouverte(message);
    }
    message.exec();
}

TAfficheurBoites& Afficheur() {
    static TAfficheurBoites afficheur;
    return afficheur;
}

} // namespace

void AfficherBoite(TSorteBoite sorte, const QString& texte) {
    const TBoite boite{sorte, TitreDe(sorte), texte};
    // Started from a terminal or a menu without a display, the cause still shows somewhere.
    if (sorte == TSorteBoite::Erreur) {
        std::fprintf(stderr, "zelvik: %s\n", texte.toUtf8().constData());
    }
    // The replacement gets the text as the game wrote it, '\r' included; only the real box
    // converts it.
    if (Afficheur()) {
        Afficheur()(boite);
        return;
    }
    MontrerBoiteModale(boite);
}

TAfficheurBoites ChoisirAfficheurBoites(TAfficheurBoites afficheur) {
    return std::exchange(Afficheur(), std::move(afficheur));
}

void MontrerBoiteQuiSeFerme(const TBoite& boite, int millisecondes,
                            const std::function<void(QWidget&)>& ouverte) {
    // A negative delay would mean no timer at all, so -5 becomes 0 and the box closes as soon as
    // its event loop runs.
    MontrerBoiteModale(boite, std::max(millisecondes, 0), ouverte);
}

bool FermerBoiteActive(const QWidget* fenetre) {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The box must be a QMessageBox, have this very window as its parent and hold the focus; a box
    // over another window is left alone.
    if (boite == nullptr || boite->parentWidget() != fenetre || !boite->isActiveWindow()) {
        return false;
    }
    boite->accept();
    return true;
}

} // namespace zelvik::ecrans
