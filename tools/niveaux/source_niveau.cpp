/*
 * Turns the text form of a level into its fixed-size record and back. Reading splits the text into
 * lines and words, stores each statement as it comes while counting it, and stops at the first
 * error; what the whole text lacks is checked after the last line. A level may come as statements
 * or as raw bytes, never as both. The two directions must change together, because reading what
 * was written has to give the same bytes.
 */
#include "tools/niveaux/source_niveau.h"

#include "tools/nombres.h"
#include "tools/plan_texte.h"

#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

namespace zelvik::niveaux {

namespace {

// The lines are views into `texte`, which must outlive them. A final newline opens no extra line:
// "a\r\nb\n" gives "a" and "b". An empty line in the middle is kept, so that indexes still match
// line numbers.
std::vector<std::string_view> Lignes(std::string_view texte) {
    std::vector<std::string_view> lignes;
    while (!texte.empty()) {
        const auto fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.remove_suffix(1);
        }
        lignes.push_back(ligne);
        if (fin == std::string_view::npos) {
            break;
        }
        texte.remove_prefix(fin + 1);
    }
    return lignes;
}

std::vector<std::string_view> Mots(std::string_view ligne) {
    std::vector<std::string_view> mots;
    std::size_t i = 0;
    while (i < ligne.size()) {
        while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) {
            ++i;
        }
        const std::size_t debut = i;
        while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t') {
            ++i;
        }
        // After trailing blanks both indexes are at the end of the line. Without this test an
        // empty word would be added, and the reader calls front() on the first word.
        if (i > debut) {
            mots.push_back(ligne.substr(debut, i - debut));
        }
    }
    return mots;
}

constexpr int CoordonneeMin = -128;
constexpr int CoordonneeMax = 127;

// The cell of a « joueur X Y » line, or why it is refused.
std::variant<TPosition, std::string> Position(const std::vector<std::string_view>& mots) {
    if (mots.size() != 3) {
        return "« " + std::string(mots[0]) + " » attend deux nombres, la colonne X et la ligne Y";
    }
    int valeurs[2];
    for (int k = 0; k < 2; ++k) {
        const auto mot = mots[static_cast<std::size_t>(k + 1)];
        const auto n = LireNombre<int>(mot, CoordonneeMin, CoordonneeMax);
        if (!n) {
            return std::string(k == 0 ? "X" : "Y") + " attend un entier de -128 à 127, pas " +
                   Cite(mot);
        }
        valeurs[k] = *n;
    }
    // Both casts are lossless, since LireNombre has already held the values to the range of a
    // signed byte.
    return TPosition{static_cast<std::int8_t>(valeurs[0]), static_cast<std::int8_t>(valeurs[1])};
}

// A record the statements cannot describe (a gift count above 20, an unknown cell kind) is
// written as its bytes, so that a damaged level file survives its text form unchanged.
constexpr std::size_t OctetsParLigne = 32;

bool SeDitEnOctets(const TNiveau& niveau) {
    if (niveau.NbCadeaux > MaxCadeaux) {
        return true;
    }
    for (const auto octet : niveau.Plan.Octets) {
        if (static_cast<unsigned>(octet) >= NbTypesCase) {
            return true;
        }
    }
    return false;
}

std::optional<int> ChiffreHexa(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

// Appends the bytes written in hexadecimal by `mot` to `octets`; false when it is no such text.
bool LireOctets(std::string_view mot, std::string& octets) {
    if (mot.size() % 2 != 0) {
        return false;
    }
    for (std::size_t k = 0; k < mot.size(); k += 2) {
        const auto fort = ChiffreHexa(mot[k]);
        const auto faible = ChiffreHexa(mot[k + 1]);
        // Capitals are refused as well, since ChiffreHexa knows only a to f. The pairs before a
        // wrong one are already in `octets`; the caller gives up on false and drops them.
        if (!fort || !faible) {
            return false;
        }
        // The first digit of a pair is the high half: "a7" gives 10 * 16 + 7 = 167.
        octets += static_cast<char>(*fort * 16 + *faible);
    }
    return true;
}

} // namespace

std::variant<TNiveau, TErreurSource> LireSourceNiveau(std::string_view texte) {
    // Zeroed first, so gift entries that no statement fills stay zero, which is what lets the
    // writer leave out the zero tail.
    TNiveau niveau{};
    bool joueur = false;
    int ennemis = 0;
    int cadeaux = 0;
    int inutilises = 0;
    bool plan = false;
    std::string octets;
    // Zero means that no such line was seen, as line numbers start at 1. Otherwise it is the last
    // one, where errors about the bytes as a whole are reported.
    int ligneOctets = 0;
    // A byte order mark, as some editors put at the start of a UTF-8 text, is no statement.
    constexpr std::string_view MarqueUtf8 = "\xEF\xBB\xBF";
    if (texte.substr(0, MarqueUtf8.size()) == MarqueUtf8) {
        texte.remove_prefix(MarqueUtf8.size());
    }
    const auto lignes = Lignes(texte);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const int numero = static_cast<int>(i) + 1;
        const auto ligne = lignes[i];
        const auto mots = Mots(ligne);
        if (mots.empty() || mots[0].front() == ';') {
            continue;
        }
        const auto erreur = [&](const std::string& t) { return TErreurSource{numero, t}; };
        if (mots[0] == "octets") {
            // Bytes pile up across lines, and the size is tested after each one, so that an
            // overlong text is refused at the line that goes past the limit. Too few bytes can
            // only be known at the end.
            if (mots.size() != 2 || !LireOctets(mots[1], octets) || octets.size() > TailleNiveau) {
                return erreur("attendu « octets » et au plus 359 octets en hexadécimal");
            }
            ligneOctets = numero;
            continue;
        }
        if (mots[0] == "plan") {
            if (plan) {
                return erreur("second plan");
            }
            // The last row is at index i + 14, so that index must exist: with `plan` at index 5
            // the text needs at least 20 lines.
            if (i + NbLignesStockees >= lignes.size()) {
                return erreur("le plan doit avoir 14 lignes");
            }
            std::vector<std::string> rangees;
            for (int r = 1; r <= NbLignesStockees; ++r) {
                // Rows are taken as raw lines, without splitting or skipping: a blank or a ';' in
                // one is passed on as part of the plan.
                const auto rangee = lignes[i + static_cast<std::size_t>(r)];
                if (rangee.size() != static_cast<std::size_t>(ColonneMax - ColonneMin + 1)) {
                    return TErreurSource{numero + r, "une ligne du plan a 22 caractères, pas " +
                                                         std::to_string(rangee.size())};
                }
                rangees.emplace_back(rangee);
            }
            if (RemplirPlan(niveau.Plan, rangees, ColonneMin, LigneMin)) {
                // Row by row again, so that a wrong character is reported at its own line.
                for (int r = 1; r <= NbLignesStockees; ++r) {
                    const auto& rangee = rangees[static_cast<std::size_t>(r - 1)];
                    if (const auto probleme =
                            RemplirPlan(niveau.Plan, {rangee}, ColonneMin, LigneMin + r - 1)) {
                        return TErreurSource{numero + r, "plan : " + *probleme};
                    }
                }
            }
            plan = true;
            // Skips the rows, which would otherwise be read as statements; the loop's own
            // increment then moves to the line after them.
            i += NbLignesStockees;
            continue;
        }
        if (mots[0] != "joueur" && mots[0] != "ennemi" && mots[0] != "cadeau" &&
            mots[0] != "inutilise") {
            return erreur("mot inconnu " + Cite(mots[0]) +
                          ", attendu « joueur X Y », « ennemi X Y », « cadeau X Y » ou « plan »");
        }
        const auto lue = Position(mots);
        if (const auto* refus = std::get_if<std::string>(&lue)) {
            return erreur(*refus);
        }
        const auto position = &std::get<TPosition>(lue);
        if (mots[0] == "joueur") {
            if (joueur) {
                return erreur("second départ du joueur");
            }
            niveau.DepartJoueur = *position;
            joueur = true;
        } else if (mots[0] == "ennemi") {
            if (ennemis == MaxEnnemis) {
                return erreur("plus de 4 adversaires");
            }
            niveau.DepartEnnemis[++ennemis] = *position;
        } else if (mots[0] == "cadeau") {
            // Unused entries are placed right after the gifts known so far, so a later gift would
            // overwrite one of them.
            if (inutilises > 0) {
                return erreur("un cadeau après les entrées inutilisées");
            }
            if (cadeaux == MaxCadeaux) {
                return erreur("plus de 20 cadeaux");
            }
            niveau.Cadeaux[++cadeaux] = *position;
        } else {
            if (cadeaux + inutilises == MaxCadeaux) {
                return erreur("plus de 20 cadeaux et entrées inutilisées");
            }
            // With 3 gifts and 2 unused entries already read, the next one goes to entry 3 + 3 =
            // 6.
            niveau.Cadeaux[cadeaux + ++inutilises] = *position;
        }
    }
    if (ligneOctets != 0) {
        if (joueur || ennemis != 0 || cadeaux + inutilises != 0 || plan) {
            return TErreurSource{ligneOctets, "un niveau en octets n'a pas d'autre instruction"};
        }
        if (octets.size() != TailleNiveau) {
            return TErreurSource{ligneOctets, "un niveau en octets en a 359, pas " +
                                                  std::to_string(octets.size())};
        }
        // The size is exact here, so the copy fills the whole record. Values outside the usual
        // ranges go through unchanged, which is the point of this form.
        std::memcpy(&niveau, octets.data(), TailleNiveau);
        return niveau;
    }
    if (!joueur) {
        return TErreurSource{0, "pas de départ du joueur"};
    }
    if (ennemis != MaxEnnemis) {
        return TErreurSource{0, "il faut les départs des 4 adversaires"};
    }
    if (!plan) {
        return TErreurSource{0, "pas de plan"};
    }
    niveau.NbCadeaux = static_cast<std::uint8_t>(cadeaux);
    return niveau;
}

std::string EcrireSourceNiveau(const TNiveau& niveau, std::string_view commentaire) {
    std::ostringstream s;
    if (!commentaire.empty()) {
        s << "; " << commentaire << '\n';
    }
    if (SeDitEnOctets(niveau)) {
        const auto* octets = reinterpret_cast<const unsigned char*>(&niveau);
        for (std::size_t k = 0; k < TailleNiveau; ++k) {
            if (k % OctetsParLigne == 0) {
                s << (k == 0 ? "" : "\n") << "octets ";
            }
            constexpr char Chiffres[] = "0123456789abcdef";
            s << Chiffres[octets[k] / 16] << Chiffres[octets[k] % 16];
        }
        s << '\n';
        return s.str();
    }
    const auto position = [&](const char* mot, TPosition p) {
        // Widened to int because a stream prints a signed byte as a character.
        s << mot << ' ' << int{p.X} << ' ' << int{p.Y} << '\n';
    };
    position("joueur", niveau.DepartJoueur);
    for (int i = 1; i <= MaxEnnemis; ++i) {
        position("ennemi", niveau.DepartEnnemis[i]);
    }
    for (int j = 1; j <= niveau.NbCadeaux; ++j) {
        position("cadeau", niveau.Cadeaux[j]);
    }
    // The entries after the last gift are never read by the game; those up to the last one not
    // zero are kept, so that the text gives back every byte of the record.
    int dernier = niveau.NbCadeaux;
    // The search runs to the end without stopping, so zero entries before the last non-zero one
    // are written too: with 2 gifts and only entry 5 non-zero, entries 3 to 5 come out. Entry 5
    // would otherwise be read back as entry 3.
    for (int j = niveau.NbCadeaux + 1; j <= MaxCadeaux; ++j) {
        if (niveau.Cadeaux[j] != TPosition{}) {
            dernier = j;
        }
    }
    for (int j = niveau.NbCadeaux + 1; j <= dernier; ++j) {
        position("inutilise", niveau.Cadeaux[j]);
    }
    s << "plan\n";
    for (const auto& rangee : PlanEnTexte(niveau.Plan)) {
        s << rangee << '\n';
    }
    return s.str();
}

} // namespace zelvik::niveaux
