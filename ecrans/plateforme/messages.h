#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zelvik::ecrans {

// The three kinds of box the program shows, each with its caption and icon.
enum class TSorteBoite {
    Avertissement, // "Avertissement", warning icon
    Information,   // "Information", information icon
    Erreur,        // the program's title, error icon
};

struct TBoite {
    TSorteBoite Sorte;
    QString Titre;
    QString Texte; // lines separated by '\r', as the game writes them
};

// How boxes are shown: the real modal box, or whatever a test puts in its place to answer it.
using TAfficheurBoites = std::function<void(const TBoite&)>;

inline const QString TitreProgramme = QStringLiteral("Zelvik 2.0");

// A modal box with one "OK" button; returns when it is closed.
void AfficherBoite(TSorteBoite sorte, const QString& texte);

// Puts another way of showing boxes in place; an empty one puts the real boxes back. Returns the
// way it replaces (empty for the real boxes), for whoever puts it back later.
TAfficheurBoites ChoisirAfficheurBoites(TAfficheurBoites afficheur);

// The real modal box, which also closes by itself after `millisecondes`, as its "OK" button
// would; returns when it is closed. `ouverte` is told of the box once it is made, so that it may
// be closed sooner.
void MontrerBoiteQuiSeFerme(const TBoite& boite, int millisecondes,
                            const std::function<void(QWidget&)>& ouverte = {});

// Closes the box that has the focus over `fenetre`, as its "OK" button would; false when there
// is none.
bool FermerBoiteActive(const QWidget* fenetre);

} // namespace zelvik::ecrans
