#pragma once

#include "jeu/niveaux.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <variant>
#include <vector>

class QMimeData;

namespace zelvik::editeur {

class Edition;

// A rectangle of cells taken out of a level with the gifts and the starts standing in it, their
// places counted from its top-left cell. `Origine` is the cell it was taken from, where it goes
// back when it is pasted with no other place given.
struct TMorceau {
    int Largeur = 0;
    int Hauteur = 0;
    QPoint Origine;
    std::vector<std::uint8_t> Cases; // row after row
    QList<QPoint> Cadeaux;
    std::optional<QPoint> Joueur;
    std::array<std::optional<QPoint>, MaxEnnemis> Ennemis; // enemy 1 first
    bool Vide() const { return Largeur <= 0 || Hauteur <= 0; }
    std::uint8_t Case(int x, int y) const {
        return Cases[static_cast<std::size_t>(y * Largeur + x)];
    }
    friend bool operator==(const TMorceau&, const TMorceau&) = default;
};

// The part of `zone` inside the stored grid (the ring included).
QRect DansLaGrille(const QRect& zone);

// The cells of `zone` in the stored grid, with their gifts and starts.
TMorceau Extraire(const TNiveau& niveau, const QRect& zone);

// What pasting did: where the cells went, and what stayed out.
struct TCollage {
    QRect Zone;            // the cells written, in the stored grid; empty when none
    int TropDeCadeaux = 0; // gifts past the level's 20
    int HorsDuJeu = 0;     // gifts and starts that would have landed in the ring or off the grid
};

// Puts the morceau with its top-left cell at `coin`, cut at the grid's edges. The gifts that were
// in the covered cells go; those of the morceau come, up to the level's 20. A start of the
// morceau is moved to its new cell, never doubled; a start it does not hold stays where it is.
TCollage Coller(TNiveau& niveau, const TMorceau& morceau, QPoint coin);

// Empties the cells of `zone` and takes their gifts away. The starts stay: a level always has
// them.
void Vider(TNiveau& niveau, const QRect& zone);

// Every cell of kind `de` in `zone` becomes `par`; the number of cells changed.
int RemplacerCases(TNiveau& niveau, const QRect& zone, TTypeCase de, TTypeCase par);

// The text form of a morceau, in the words of the level sources:
//   morceau L H X Y     its size, then the cell it was taken from
//   joueur X Y          the player's start, if it holds it
//   ennemi N X Y        enemy N's start, if it holds it
//   cadeau X Y          each gift
//   plan                then H lines of L cell characters
// Places are counted from its top-left cell.
QString TexteMorceau(const TMorceau& morceau);

// Reads a morceau's text form, a whole level's text form (as Exporter writes it, put back in its
// own place), or bare lines of cell characters. Why it is not one, with the line.
std::variant<TMorceau, QString> LireMorceau(const QString& texte);

// The system clipboard's form: the editor's own type, and the same text as plain text for other
// programs and for a clipboard that keeps text only.
inline constexpr const char* TypeMorceau = "application/x-zelvik-morceau";
QMimeData* DonneesMorceau(const TMorceau& morceau);
std::variant<TMorceau, QString> LireDonnees(const QMimeData* donnees);

// The operations on the area selected in the level being edited, each one undo step.
// The selected area as a morceau (nothing selected: an empty one).
TMorceau CopierZone(const Edition& edition);
// Empties the area; false when nothing is selected.
bool SupprimerZone(Edition& edition, const QString& texte);
// Moves the area's cells, gifts and starts by `decalage`; the area follows them.
void DeplacerZone(Edition& edition, QPoint decalage);
// Pastes at `coin`; the pasted cells become the selected area. The status bar's word on what
// stayed out goes through the edition's message.
TCollage CollerMorceau(Edition& edition, const TMorceau& morceau, QPoint coin);

} // namespace zelvik::editeur
