#include "tools/difficulte/mesures.h"

#include "jeu/etat.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <map>
#include <stdexcept>

namespace zelvik::difficulte {

namespace {

constexpr std::array<std::string_view, 3> NomsAnglais = {"easy", "normal", "hard"};
constexpr std::array<std::string_view, 3> NomsFrancais = {"Facile", "Normal", "Ardu"};

// A value of the robot's flat objects: a string, or the text of a number, true, false or null.
struct TValeur {
    bool Chaine = false;
    std::string Texte;
};

// Just enough JSON for one flat object per line: the robot writes no arrays and no nesting.
class TLecteurJson {
  public:
    explicit TLecteurJson(std::string_view texte) : texte_(texte) {}

    std::map<std::string, TValeur> Objet() {
        std::map<std::string, TValeur> champs;
        Attendre('{');
        if (Voir() == '}') {
            ++i_;
        } else {
            for (;;) {
                std::string cle = Chaine();
                Attendre(':');
                TValeur valeur = Valeur();
                if (!champs.emplace(cle, std::move(valeur)).second) {
                    throw std::runtime_error("champ « " + cle + " » en double");
                }
                if (Voir() == ',') {
                    ++i_;
                    continue;
                }
                Attendre('}');
                break;
            }
        }
        if (Voir() != '\0') {
            throw std::runtime_error("texte après la fin de l'objet");
        }
        return champs;
    }

  private:
    // The next character that is not a blank, or '\0' at the end.
    char Voir() {
        while (i_ < texte_.size() && (texte_[i_] == ' ' || texte_[i_] == '\t' ||
                                      texte_[i_] == '\r' || texte_[i_] == '\n')) {
            ++i_;
        }
        return i_ < texte_.size() ? texte_[i_] : '\0';
    }

    void Attendre(char c) {
        if (Voir() != c) {
            throw std::runtime_error(std::string("« ") + c + " » attendu");
        }
        ++i_;
    }

    std::string Chaine() {
        Attendre('"');
        std::string s;
        for (;;) {
            if (i_ >= texte_.size()) {
                throw std::runtime_error("chaîne non terminée");
            }
            const char c = texte_[i_++];
            if (c == '"') {
                return s;
            }
            if (c != '\\') {
                s += c;
                continue;
            }
            if (i_ >= texte_.size()) {
                throw std::runtime_error("chaîne non terminée");
            }
            const char e = texte_[i_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                s += e;
                break;
            case 'n':
                s += '\n';
                break;
            case 't':
                s += '\t';
                break;
            case 'u':
                // Only the table's fields are read, and they are plain ASCII names: the escaped
                // character is kept as a placeholder.
                if (texte_.size() - i_ < 4) {
                    throw std::runtime_error("chaîne non terminée");
                }
                i_ += 4;
                s += '?';
                break;
            default:
                throw std::runtime_error("échappement inconnu dans une chaîne");
            }
        }
    }

    TValeur Valeur() {
        const char c = Voir();
        if (c == '"') {
            return {true, Chaine()};
        }
        if (c == '{' || c == '[') {
            throw std::runtime_error("valeur composée inattendue");
        }
        const std::size_t debut = i_;
        while (i_ < texte_.size() && texte_[i_] != ',' && texte_[i_] != '}' && texte_[i_] != ' ' &&
               texte_[i_] != '\t' && texte_[i_] != '\r') {
            ++i_;
        }
        if (i_ == debut) {
            throw std::runtime_error("valeur attendue");
        }
        return {false, std::string(texte_.substr(debut, i_ - debut))};
    }

    std::string_view texte_;
    std::size_t i_ = 0;
};

const TValeur& Champ(const std::map<std::string, TValeur>& champs, const std::string& nom) {
    const auto it = champs.find(nom);
    if (it == champs.end()) {
        throw std::runtime_error("champ « " + nom + " » absent");
    }
    return it->second;
}

int Entier(const std::map<std::string, TValeur>& champs, const std::string& nom, int min, int max) {
    const TValeur& v = Champ(champs, nom);
    int n = 0;
    const char* fin = v.Texte.data() + v.Texte.size();
    const auto [p, erreur] = std::from_chars(v.Texte.data(), fin, n);
    if (v.Chaine || erreur != std::errc{} || p != fin) {
        throw std::runtime_error("« " + nom + " » n'est pas un nombre entier : " + v.Texte);
    }
    if (n < min || n > max) {
        throw std::runtime_error("« " + nom + " » hors de " + std::to_string(min) + ".." +
                                 std::to_string(max) + " : " + v.Texte);
    }
    return n;
}

const std::string& Texte(const std::map<std::string, TValeur>& champs, const std::string& nom) {
    const TValeur& v = Champ(champs, nom);
    if (!v.Chaine) {
        throw std::runtime_error("« " + nom + " » n'est pas une chaîne : " + v.Texte);
    }
    return v.Texte;
}

std::size_t Indice(THabilete h) {
    return h == THabilete::Expert ? 0 : 1;
}

std::optional<double> Moyenne(double somme, int nombre) {
    if (nombre == 0) {
        return std::nullopt;
    }
    return somme / nombre;
}

} // namespace

int IndiceReglage(TReglage reglage) {
    return static_cast<int>(reglage.Type) * MaxEnnemis + reglage.NbEnnemis - 1;
}

TReglage ReglageNumero(int indice) {
    return {static_cast<TTypeJeu>(indice / MaxEnnemis), indice % MaxEnnemis + 1};
}

std::string_view NomAnglais(TTypeJeu type) {
    return NomsAnglais.at(static_cast<std::size_t>(type));
}

std::string_view NomFrancais(TTypeJeu type) {
    return NomsFrancais.at(static_cast<std::size_t>(type));
}

std::optional<TTypeJeu> TypeDepuisNomAnglais(std::string_view nom) {
    const auto it = std::find(NomsAnglais.begin(), NomsAnglais.end(), nom);
    if (it == NomsAnglais.end()) {
        return std::nullopt;
    }
    return static_cast<TTypeJeu>(it - NomsAnglais.begin());
}

std::variant<TPartie, std::string> LirePartie(std::string_view ligne) {
    try {
        const auto champs = TLecteurJson(ligne).Objet();
        TPartie partie;
        partie.Niveau = Entier(champs, "level", 1, NbNiveaux);
        partie.NbEnnemis = Entier(champs, "enemies", 1, MaxEnnemis);
        const std::string& type = Texte(champs, "type");
        const auto t = TypeDepuisNomAnglais(type);
        if (!t) {
            throw std::runtime_error("type de jeu inconnu : " + type);
        }
        partie.Type = *t;
        const std::string& issue = Texte(champs, "outcome");
        if (issue == "won") {
            partie.Issue = TIssue::Gagnee;
        } else if (issue == "lost") {
            partie.Issue = TIssue::Perdue;
        } else if (issue == "timeout") {
            partie.Issue = TIssue::TempsEcoule;
        } else {
            throw std::runtime_error("issue inconnue : " + issue);
        }
        partie.Ticks = Entier(champs, "ticks", 0, 100'000'000);
        partie.ViesPerdues = Entier(champs, "lives_lost", 0, ViesDepart);
        return partie;
    } catch (const std::runtime_error& e) {
        return std::string(e.what());
    }
}

void TBilan::Ajouter(const TPartie& partie) {
    ++nbParties_;
    viesPerdues_ += partie.ViesPerdues;
    if (partie.Issue == TIssue::TempsEcoule) {
        ++nbTempsEcoules_;
    }
    if (partie.Issue == TIssue::Gagnee) {
        ticksGagnees_.insert(
            std::upper_bound(ticksGagnees_.begin(), ticksGagnees_.end(), partie.Ticks),
            partie.Ticks);
    }
}

std::optional<double> TBilan::TauxVictoire() const {
    return Moyenne(NbGagnees(), nbParties_);
}

std::optional<double> TBilan::MedianeTicksGagnees() const {
    const std::size_t n = ticksGagnees_.size();
    if (n == 0) {
        return std::nullopt;
    }
    return (ticksGagnees_[(n - 1) / 2] + ticksGagnees_[n / 2]) / 2.0;
}

std::optional<double> TBilan::ViesPerduesParPartie() const {
    return Moyenne(static_cast<double>(viesPerdues_), nbParties_);
}

void TMesures::Ajouter(THabilete habilete, const TPartie& partie) {
    bilans_[Indice(habilete)][static_cast<std::size_t>(partie.Niveau - 1)]
           [static_cast<std::size_t>(IndiceReglage({partie.Type, partie.NbEnnemis}))]
               .Ajouter(partie);
}

const TBilan& TMesures::Bilan(THabilete habilete, int niveau, int reglage) const {
    return bilans_[Indice(habilete)]
        .at(static_cast<std::size_t>(niveau - 1))
        .at(static_cast<std::size_t>(reglage));
}

bool TMesures::Mesuree(THabilete habilete) const {
    for (const auto& niveau : bilans_[Indice(habilete)]) {
        for (const auto& bilan : niveau) {
            if (bilan.NbParties() > 0) {
                return true;
            }
        }
    }
    return false;
}

std::optional<double> TMesures::TauxMoyen(THabilete habilete, int niveau) const {
    double somme = 0;
    int nombre = 0;
    for (int r = 0; r < NbReglages; ++r) {
        if (const auto taux = Bilan(habilete, niveau, r).TauxVictoire()) {
            somme += *taux;
            ++nombre;
        }
    }
    return Moyenne(somme, nombre);
}

std::optional<double> TMesures::TauxMoyen(THabilete habilete, int premier, int dernier) const {
    double somme = 0;
    int nombre = 0;
    for (int n = premier; n <= dernier; ++n) {
        if (const auto taux = TauxMoyen(habilete, n)) {
            somme += *taux;
            ++nombre;
        }
    }
    return Moyenne(somme, nombre);
}

std::optional<std::string> LireParties(std::istream& flux, THabilete habilete, TMesures& mesures) {
    std::string ligne;
    for (int numero = 1; std::getline(flux, ligne); ++numero) {
        if (ligne.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        auto lue = LirePartie(ligne);
        if (const auto* erreur = std::get_if<std::string>(&lue)) {
            return "ligne " + std::to_string(numero) + " : " + *erreur;
        }
        mesures.Ajouter(habilete, std::get<TPartie>(lue));
    }
    return std::nullopt;
}

} // namespace zelvik::difficulte
