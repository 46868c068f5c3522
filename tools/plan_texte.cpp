/*
 * Converts level grids to and from rows of text, one character per cell. A single table, indexed
 * by cell kind, serves both directions, so RemplirPlan can read back what PlanEnTexte writes when
 * given the grid's first column and row as origin.
 */
#include "tools/plan_texte.h"

#include <array>
#include <cstdio>

namespace zelvik {

namespace {
// Order follows the values of TTypeCase, and characters must stay distinct, as the reverse search
// returns the first match.
constexpr std::array<char, NbTypesCase> Caracteres = {'#', 'F', 'T', '.', 'H', '|', '/', '\\',
                                                      'B', '~', '-', 'D', '!', '^', ':'};
}

char CaractereDeCase(TTypeCase kind) {
    return kind < NbTypesCase ? Caracteres[kind] : '?';
}

std::optional<TTypeCase> CaseDeCaractere(char c) {
    for (int k = 0; k < NbTypesCase; ++k) {
        if (Caracteres[static_cast<std::size_t>(k)] == c) {
            return static_cast<TTypeCase>(k);
        }
    }
    return std::nullopt;
}

// Cells are written as they are read, so after an error plan keeps those that came before it. With
// origin (1, 1), the third character of the first row is cell (3, 1).
std::optional<std::string> RemplirPlan(TGrilleCases& plan, const std::vector<std::string>& lignes,
                                       int x0, int y0) {
    for (std::size_t dy = 0; dy < lignes.size(); ++dy) {
        for (std::size_t dx = 0; dx < lignes[dy].size(); ++dx) {
            const int x = x0 + static_cast<int>(dx);
            const int y = y0 + static_cast<int>(dy);
            const char c = lignes[dy][dx];
            const auto kind = CaseDeCaractere(c);
            if (!kind) {
                // A byte that is no printable character is named by its value, so that the
                // message stays readable whatever the file holds.
                const auto octet = static_cast<unsigned char>(c);
                // The longest text, such as "d'octet 0xFF", takes 13 bytes with its terminator.
                char nom[16];
                if (octet >= 0x20 && octet < 0x7f) {
                    std::snprintf(nom, sizeof nom, "'%c'", c);
                } else {
                    std::snprintf(nom, sizeof nom, "d'octet 0x%02X", octet);
                }
                return std::string("caractère inconnu ") + nom + " en (" + std::to_string(x) +
                       ", " + std::to_string(y) + ")";
            }
            // Checked before writing, so Ecrire only receives stored cells.
            if (!EstStockee(x, y)) {
                return "case (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") hors de la grille";
            }
            plan.Ecrire(x, y, *kind);
        }
    }
    return std::nullopt;
}

std::vector<std::string> PlanEnTexte(const TGrilleCases& plan) {
    std::vector<std::string> lignes;
    for (int y = LigneMin; y <= LigneMax; ++y) {
        std::string ligne;
        for (int x = ColonneMin; x <= ColonneMax; ++x) {
            ligne += CaractereDeCase(plan(x, y));
        }
        lignes.push_back(ligne);
    }
    return lignes;
}

} // namespace zelvik
