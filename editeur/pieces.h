#pragma once

#include "jeu/niveaux.h"

#include <QString>

namespace zelvik::editeur {

// What the palette puts into a cell: a cell kind, a gift, or a figure's start.
enum class TSortePiece {
    Case,
    Cadeau,
    Joueur,
    Ennemi,
};

struct TPiece {
    TSortePiece Sorte = TSortePiece::Case;
    TTypeCase Kind = tcMur; // for a cell
    int Ennemi = 0;         // 1..4 for an enemy's start
    friend bool operator==(const TPiece&, const TPiece&) = default;
};

constexpr TPiece PieceCase(TTypeCase kind) {
    return {TSortePiece::Case, kind, 0};
}
constexpr TPiece PieceCadeau() {
    return {TSortePiece::Cadeau, tcMur, 0};
}
constexpr TPiece PieceJoueur() {
    return {TSortePiece::Joueur, tcMur, 0};
}
constexpr TPiece PieceEnnemi(int i) {
    return {TSortePiece::Ennemi, tcMur, i};
}

// A start is in one cell only: the fills put it where they were clicked.
constexpr bool EstUnDepart(const TPiece& piece) {
    return piece.Sorte == TSortePiece::Joueur || piece.Sorte == TSortePiece::Ennemi;
}

// The piece's name as the palette shows it ("Échelle", "Cadeau", "Départ de l'adversaire 2").
QString NomPiece(const TPiece& piece);

enum class TPose {
    Faite,
    Inchangee,     // the cell already holds it
    TropDeCadeaux, // the level already has its 20 gifts
    HorsDuJeu,     // gifts and starts go in the visible area only
};

// Puts the piece into the cell (x, y) of the stored grid. A cell kind replaces the cell's kind,
// the ring included; a start is moved there, never doubled; a gift is added after the others.
TPose Poser(TNiveau& niveau, const TPiece& piece, int x, int y);

// What a right click does: takes away the cell's gift if it has one, else empties the cell.
// False when nothing changed.
bool Effacer(TNiveau& niveau, int x, int y);

// The gifts a level uses; a damaged count above 20 counts as 20.
int NbCadeauxUtilises(const TNiveau& niveau);

// The number 1..20 of the gift in the cell, 0 when there is none.
int CadeauEn(const TNiveau& niveau, int x, int y);

// The piece drawn on top in the cell: an enemy's start, a gift, the player's start, or the cell.
TPiece PieceSous(const TNiveau& niveau, int x, int y);

} // namespace zelvik::editeur
