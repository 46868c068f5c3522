#include "tools/niveaux/source_niveau.h"

#include "tools/nombres.h"
#include "tools/plan_texte.h"

#include <sstream>
#include <vector>

namespace zelvik::niveaux {

namespace {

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
    return TPosition{static_cast<std::int8_t>(valeurs[0]), static_cast<std::int8_t>(valeurs[1])};
}

} // namespace

std::variant<TNiveau, TErreurSource> LireSourceNiveau(std::string_view texte) {
    TNiveau niveau{};
    bool joueur = false;
    int ennemis = 0;
    int cadeaux = 0;
    bool plan = false;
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
        if (mots[0] == "plan") {
            if (plan) {
                return erreur("second plan");
            }
            if (i + NbLignesStockees >= lignes.size()) {
                return erreur("le plan doit avoir 14 lignes");
            }
            std::vector<std::string> rangees;
            for (int r = 1; r <= NbLignesStockees; ++r) {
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
            i += NbLignesStockees;
            continue;
        }
        if (mots[0] != "joueur" && mots[0] != "ennemi" && mots[0] != "cadeau") {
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
        } else {
            if (cadeaux == MaxCadeaux) {
                return erreur("plus de 20 cadeaux");
            }
            niveau.Cadeaux[++cadeaux] = *position;
        }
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
    const auto position = [&](const char* mot, TPosition p) {
        s << mot << ' ' << int{p.X} << ' ' << int{p.Y} << '\n';
    };
    position("joueur", niveau.DepartJoueur);
    for (int i = 1; i <= MaxEnnemis; ++i) {
        position("ennemi", niveau.DepartEnnemis[i]);
    }
    for (int j = 1; j <= niveau.NbCadeaux && j <= MaxCadeaux; ++j) {
        position("cadeau", niveau.Cadeaux[j]);
    }
    s << "plan\n";
    for (const auto& rangee : PlanEnTexte(niveau.Plan)) {
        s << rangee << '\n';
    }
    return s.str();
}

} // namespace zelvik::niveaux
