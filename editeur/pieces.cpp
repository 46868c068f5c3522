/*
 * Puts pieces into a level, takes them out and finds which one lies at a cell. Cell kinds are
 * stored in the plan, while gifts and starts are positions kept beside it, so one cell can have a
 * kind, a gift and several starts at once. Gifts fill entries 1 to the count without holes: adding
 * appends, erasing closes the gap. Poser and Effacer report whether the level changed.
 */
#include "editeur/pieces.h"

#include <algorithm>
#include <array>

namespace zelvik::editeur {

namespace {

// Indexed by cell kind, so the names must stay in the order of the kinds.
const std::array<QString, NbTypesCase> NomsCases = {
    QStringLiteral("Mur"),
    QStringLiteral("Fenêtre"),
    QStringLiteral("Tourelle"),
    QStringLiteral("Vide"),
    QStringLiteral("Échelle"),
    QStringLiteral("Corde"),
    QStringLiteral("Escalier montant à droite"),
    QStringLiteral("Escalier montant à gauche"),
    QStringLiteral("Béton"),
    QStringLiteral("Plan d'eau"),
    QStringLiteral("Barre"),
    QStringLiteral("Porte"),
    QStringLiteral("Bout de corde"),
    QStringLiteral("Bout d'échelle"),
    QStringLiteral("Corde suspendue"),
};

// Positions are held in signed bytes, so coordinates must fit -128 to 127.
TPosition Position(int x, int y) {
    return {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
}

bool Deplacer(TPosition& depart, int x, int y) {
    if (depart == Position(x, y)) {
        return false;
    }
    depart = Position(x, y);
    return true;
}

} // namespace

QString NomPiece(const TPiece& piece) {
    switch (piece.Sorte) {
    case TSortePiece::Case:
        return piece.Kind < NbTypesCase ? NomsCases[piece.Kind] : QStringLiteral("Case inconnue");
    case TSortePiece::Cadeau:
        return QStringLiteral("Cadeau");
    case TSortePiece::Joueur:
        return QStringLiteral("Départ du joueur");
    case TSortePiece::Ennemi:
        return QStringLiteral("Départ de l'adversaire %1").arg(piece.Ennemi);
    }
    return {};
}

// A stored count above MaxCadeaux is cut down to it, which keeps the loops over the gifts within
// the entries.
int NbCadeauxUtilises(const TNiveau& niveau) {
    return std::min<int>(niveau.NbCadeaux, MaxCadeaux);
}

// Gifts are numbered from 1, which leaves 0 to mean that none is here.
int CadeauEn(const TNiveau& niveau, int x, int y) {
    for (int j = 1; j <= NbCadeauxUtilises(niveau); ++j) {
        if (niveau.Cadeaux[j] == Position(x, y)) {
            return j;
        }
    }
    return 0;
}

// A cell kind may go anywhere in the stored grid, a gift or a start only on a visible cell.
TPose Poser(TNiveau& niveau, const TPiece& piece, int x, int y) {
    if (piece.Sorte == TSortePiece::Case) {
        if (!EstStockee(x, y) || piece.Kind >= NbTypesCase) {
            return TPose::HorsDuJeu;
        }
        if (niveau.Plan(x, y) == piece.Kind) {
            return TPose::Inchangee;
        }
        niveau.Plan.Ecrire(x, y, piece.Kind);
        return TPose::Faite;
    }
    if (!EstVisible(x, y)) {
        return TPose::HorsDuJeu;
    }
    switch (piece.Sorte) {
    case TSortePiece::Cadeau: {
        // Tested before the limit: a gift already here counts as unchanged even when the list is
        // full.
        if (CadeauEn(niveau, x, y) != 0) {
            return TPose::Inchangee;
        }
        const int nombre = NbCadeauxUtilises(niveau);
        if (nombre >= MaxCadeaux) {
            return TPose::TropDeCadeaux;
        }
        // With 3 gifts, the new one takes entry 4 and the count becomes 4.
        niveau.NbCadeaux = static_cast<std::uint8_t>(nombre + 1);
        niveau.Cadeaux[nombre + 1] = Position(x, y);
        return TPose::Faite;
    }
    case TSortePiece::Joueur:
        return Deplacer(niveau.DepartJoueur, x, y) ? TPose::Faite : TPose::Inchangee;
    case TSortePiece::Ennemi:
        if (piece.Ennemi < 1 || piece.Ennemi > MaxEnnemis) {
            return TPose::HorsDuJeu;
        }
        return Deplacer(niveau.DepartEnnemis[piece.Ennemi], x, y) ? TPose::Faite : TPose::Inchangee;
    case TSortePiece::Case:
        break;
    }
    return TPose::Inchangee;
}

// A gift is erased before the cell that holds it: the first call takes the gift and keeps the
// kind, a second one empties the cell. Starts are left where they are.
bool Effacer(TNiveau& niveau, int x, int y) {
    if (CadeauEn(niveau, x, y) == 0) {
        return Poser(niveau, PieceCase(tcVide), x, y) == TPose::Faite;
    }
    // Every gift of the cell goes (a file may hold two in one cell, drawn as one). The later
    // gifts move up, so the gifts keep their order and the freed entries are written as zero
    // bytes, as the level sources write unused gifts.
    for (int j = CadeauEn(niveau, x, y); j != 0; j = CadeauEn(niveau, x, y)) {
        const int nombre = NbCadeauxUtilises(niveau);
        // With 4 gifts and j = 2, entries 3 and 4 move to 2 and 3, entry 4 is cleared and the
        // count becomes 3.
        for (int k = j; k < nombre; ++k) {
            niveau.Cadeaux[k] = niveau.Cadeaux[k + 1];
        }
        niveau.Cadeaux[nombre] = {};
        niveau.NbCadeaux = static_cast<std::uint8_t>(nombre - 1);
    }
    return true;
}

// Where several pieces share a cell, the enemy with the highest number wins, then the gift, then
// the player, and the kind comes last. The range isn't checked here; Pipette does so before it
// calls.
TPiece PieceSous(const TNiveau& niveau, int x, int y) {
    for (int i = MaxEnnemis; i >= 1; --i) {
        if (niveau.DepartEnnemis[i] == Position(x, y)) {
            return PieceEnnemi(i);
        }
    }
    if (CadeauEn(niveau, x, y) != 0) {
        return PieceCadeau();
    }
    if (niveau.DepartJoueur == Position(x, y)) {
        return PieceJoueur();
    }
    return PieceCase(niveau.Plan(x, y));
}

} // namespace zelvik::editeur
