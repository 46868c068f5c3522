/*
 * Turns the robot's JSON lines into statistics kept by skill, level and setting. LireParties cuts
 * the stream into lines, LirePartie parses and checks one line, and TMesures::Ajouter sends the
 * game to the TBilan of its cell. Parsing faults travel as exceptions up to LirePartie, which
 * returns them as text, and LireParties adds the line number. Rates and medians are worked out on
 * request, and are empty rather than zero where no game was counted.
 */
#include "tools/difficulte/mesures.h"

#include "jeu/etat.h"
#include "tools/nombres.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <map>
#include <stdexcept>

namespace zelvik::difficulte {

namespace {

// Both tables are indexed by the value of TTypeJeu, so their order must follow that of the
// enumeration.
constexpr std::array<std::string_view, 3> NomsAnglais = {"easy", "normal", "hard"};
constexpr std::array<std::string_view, 3> NomsFrancais = {"Facile", "Normal", "Ardu"};

// A value of the robot's flat objects: a string, or the text of a number, true, false or null.
struct TValeur {
    // Tells "3" from 3: Entier refuses the first and Texte the second.
    bool Chaine = false;
    std::string Texte;
};

// Just enough JSON for one flat object per line: the robot writes no arrays and no nesting.
class TLecteurJson {
  public:
    // Only a view is kept, so the text must outlive the reader.
    explicit TLecteurJson(std::string_view texte) : texte_(texte) {}

    // Reads the whole text as one object and keeps fields nobody asks for, so the robot may add
    // some without breaking the reading. A comma before the closing brace is refused, because a
    // key must follow it.
    std::map<std::string, TValeur> Objet() {
        std::map<std::string, TValeur> champs;
        Attendre('{');
        if (Voir() == '}') {
            ++i_;
        } else {
            for (;;) {
                std::string cle = Chaine();
                Attendre(':');
                TValeur valeur;
                // The inner message doesn't say which field is at fault, so the key is put in
                // front of it.
                try {
                    valeur = Valeur();
                } catch (const std::runtime_error& e) {
                    throw std::runtime_error(Cite(cle) + " : " + e.what());
                }
                // emplace leaves an existing key alone and returns false, which makes a repeated
                // field an error instead of a silent choice between two values.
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
        // Only the blanks are consumed. i_ stays on the returned character, so callers step over
        // it themselves, and Valeur can take i_ as the start of a word.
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

    // Returns the decoded content without its quotes, leaving i_ just after the closing one. It
    // reads texte_ directly, since Voir would drop the blanks inside the string.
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
            // Where char is signed, the bytes of an accented letter are negative and would pass
            // for control characters without the cast.
            if (static_cast<unsigned char>(c) < 0x20) {
                throw std::runtime_error("caractère de contrôle dans une chaîne");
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
            case 'b':
                s += '\b';
                break;
            case 'f':
                s += '\f';
                break;
            case 'n':
                s += '\n';
                break;
            case 'r':
                s += '\r';
                break;
            case 't':
                s += '\t';
                break;
            case 'u':
                AjouterUtf8(s, PointDeCode());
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
        // The word runs to a comma, a brace or a blank, whatever it contains; the check below then
        // decides whether it is a value.
        while (i_ < texte_.size() && texte_[i_] != ',' && texte_[i_] != '}' && texte_[i_] != ' ' &&
               texte_[i_] != '\t' && texte_[i_] != '\r') {
            ++i_;
        }
        if (i_ == debut) {
            throw std::runtime_error("valeur attendue");
        }
        const std::string_view mot = texte_.substr(debut, i_ - debut);
        // Number forms that JSON forbids, such as 01 or +1, are stopped here, before Entier
        // converts anything.
        if (mot != "true" && mot != "false" && mot != "null" && !EstNombreJson(mot)) {
            throw std::runtime_error("valeur mal écrite : " + std::string(mot));
        }
        return {false, std::string(mot)};
    }

    // A number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    static bool EstNombreJson(std::string_view mot) {
        std::size_t i = 0;
        // Moves the shared index past a run of digits and returns how many there were; 0 means a
        // required digit is missing.
        const auto chiffres = [&] {
            const std::size_t debut = i;
            while (i < mot.size() && mot[i] >= '0' && mot[i] <= '9') {
                ++i;
            }
            return i - debut;
        };
        const auto voir = [&](char c) { return i < mot.size() && mot[i] == c; };
        if (voir('-')) {
            ++i;
        }
        const std::size_t debutEntier = i;
        const std::size_t entier = chiffres();
        // "0" and "0.5" pass, "007" fails on its leading zero, and "-" alone fails for want of a
        // digit.
        if (entier == 0 || (entier > 1 && mot[debutEntier] == '0')) {
            return false;
        }
        if (voir('.')) {
            ++i;
            if (chiffres() == 0) {
                return false;
            }
        }
        if (voir('e') || voir('E')) {
            ++i;
            if (voir('+') || voir('-')) {
                ++i;
            }
            if (chiffres() == 0) {
                return false;
            }
        }
        // Anything left over makes the word invalid: "12abc" stops at index 2 of 5.
        return i == mot.size();
    }

    unsigned QuatreChiffresHexa() {
        // i_ never goes past the end of the text, so this unsigned subtraction cannot wrap round.
        if (texte_.size() - i_ < 4) {
            throw std::runtime_error("chaîne non terminée");
        }
        unsigned valeur = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = texte_[i_++];
            // Each digit pushes the earlier ones up by four bits: 00e9 ends as 0xE9.
            valeur <<= 4;
            if (h >= '0' && h <= '9') {
                valeur |= static_cast<unsigned>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                valeur |= static_cast<unsigned>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                valeur |= static_cast<unsigned>(h - 'A' + 10);
            } else {
                throw std::runtime_error("échappement \\u mal écrit");
            }
        }
        return valeur;
    }

    // The character of a \uXXXX escape, a character beyond the first 65536 written as its two
    // halves (\uD83D\uDE00).
    unsigned PointDeCode() {
        // D800 to DBFF are high halves and DC00 to DFFF low ones. A half alone is no character, so
        // each is accepted only as part of a pair, high half first.
        const unsigned premier = QuatreChiffresHexa();
        if (premier >= 0xDC00 && premier <= 0xDFFF) {
            throw std::runtime_error("moitié basse de caractère sans sa moitié haute");
        }
        if (premier < 0xD800 || premier > 0xDBFF) {
            return premier;
        }
        // At the end of the text substr gives a shorter view, which simply fails to match.
        if (texte_.substr(i_, 2) != "\\u") {
            throw std::runtime_error("moitié haute de caractère sans sa moitié basse");
        }
        i_ += 2;
        const unsigned second = QuatreChiffresHexa();
        if (second < 0xDC00 || second > 0xDFFF) {
            throw std::runtime_error("moitié haute de caractère sans sa moitié basse");
        }
        return 0x10000 + ((premier - 0xD800) << 10) + (second - 0xDC00);
    }

    static void AjouterUtf8(std::string& s, unsigned point) {
        const auto octet = [&s](unsigned v) { s += static_cast<char>(v); };
        // One to four bytes depending on the size of the character: the first byte tells the
        // length and each later one carries six bits. 0xE9 becomes C3 A9. PointDeCode returns at
        // most 0x10FFFF, so four bytes are enough.
        if (point < 0x80) {
            octet(point);
        } else if (point < 0x800) {
            octet(0xC0 | (point >> 6));
            octet(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            octet(0xE0 | (point >> 12));
            octet(0x80 | ((point >> 6) & 0x3F));
            octet(0x80 | (point & 0x3F));
        } else {
            octet(0xF0 | (point >> 18));
            octet(0x80 | ((point >> 12) & 0x3F));
            octet(0x80 | ((point >> 6) & 0x3F));
            octet(0x80 | (point & 0x3F));
        }
    }

    std::string_view texte_;
    // Index of the next byte to read, shared by all the reading methods.
    std::size_t i_ = 0;
};

// The reference points into the map, so it is valid only as long as the map is.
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
    // from_chars still moves past all the digits of a number too big for an int. Reaching the end
    // with this error therefore means a whole number, to be reported as out of bounds rather than
    // as badly written.
    const bool horsDesEntiers = erreur == std::errc::result_out_of_range && p == fin;
    // "1.5" and "1e3" are valid JSON but stop the conversion before the end, so they are refused
    // as whole numbers.
    if (v.Chaine || (erreur != std::errc{} && !horsDesEntiers) || p != fin) {
        throw std::runtime_error("« " + nom + " » n'est pas un nombre entier : " + v.Texte);
    }
    if (horsDesEntiers || n < min || n > max) {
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

// Chooses the first index of bilans_; whatever is not Expert shares the second place.
std::size_t Indice(THabilete h) {
    return h == THabilete::Expert ? 0 : 1;
}

// An empty result keeps "nothing measured" apart from an average of 0, and avoids dividing by
// zero.
std::optional<double> Moyenne(double somme, int nombre) {
    if (nombre == 0) {
        return std::nullopt;
    }
    return somme / nombre;
}

} // namespace

// Numbers the settings type by type, from 0. With four enemy counts per type, the third type with
// 3 enemies gives 2 * 4 + 3 - 1 = 10.
int IndiceReglage(TReglage reglage) {
    return static_cast<int>(reglage.Type) * MaxEnnemis + reglage.NbEnnemis - 1;
}

// The inverse of IndiceReglage: 10 / 4 = 2 gives the type back, and 10 % 4 + 1 = 3 the enemies.
// The index must lie in 0..NbReglages - 1.
TReglage ReglageNumero(int indice) {
    return {static_cast<TTypeJeu>(indice / MaxEnnemis), indice % MaxEnnemis + 1};
}

std::string_view NomAnglais(TTypeJeu type) {
    // at() throws on a value outside the three types instead of reading past the table.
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
    // The position found is the value of the type. The comparison is exact, capitals included.
    return static_cast<TTypeJeu>(it - NomsAnglais.begin());
}

// Returns a complete game or the reason for refusing the line, never a half-filled game. Fields
// are checked in a fixed order, so only the first fault is reported.
std::variant<TPartie, std::string> LirePartie(std::string_view ligne) {
    try {
        const auto champs = TLecteurJson(ligne).Objet();
        TPartie partie;
        // These bounds matter beyond the message: TMesures::Ajouter uses the level and the enemies
        // as indices without checking them again.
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
        // The bound also keeps the median's sum of two times at 200,000,000 or less, well within a
        // 32-bit int.
        partie.Ticks = Entier(champs, "ticks", 0, 100'000'000);
        partie.ViesPerdues = Entier(champs, "lives_lost", 0, ViesDepart);
        return partie;
    } catch (const std::runtime_error& e) {
        return std::string(e.what());
    }
}

void TBilan::Ajouter(const TPartie& partie) {
    // A lost game has no counter of its own: it shows only in the total and in the lives lost.
    ++nbParties_;
    viesPerdues_ += partie.ViesPerdues;
    if (partie.Issue == TIssue::Gagnee) {
        // Sorted once, when the median is asked for: a sorted insert per game would make a
        // long run of games quadratic.
        ticksGagnees_.push_back(partie.Ticks);
        triees_ = false;
    } else if (partie.Issue == TIssue::TempsEcoule) {
        ++nbTempsEcoules_;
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
    // The sort takes place inside a const method, so the first call after an addition reorders the
    // stored times. Threads sharing one TBilan would need a lock.
    if (!triees_) {
        std::sort(ticksGagnees_.begin(), ticksGagnees_.end());
        triees_ = true;
    }
    // With an odd count both indices are the same: 2 and 2 for five games. With four games they
    // are 1 and 2, and times of 10 and 13 give 11.5.
    return (ticksGagnees_[(n - 1) / 2] + ticksGagnees_[n / 2]) / 2.0;
}

void TBilan::Fusionner(const TBilan& autre) {
    nbParties_ += autre.nbParties_;
    nbTempsEcoules_ += autre.nbTempsEcoules_;
    viesPerdues_ += autre.viesPerdues_;
    ticksGagnees_.insert(ticksGagnees_.end(), autre.ticksGagnees_.begin(),
                         autre.ticksGagnees_.end());
    // Two sorted lists put end to end are not sorted as a whole, so the next median must sort
    // again.
    triees_ = ticksGagnees_.empty();
}

// A count of games, not a rate; empty when no game was played, to differ from a true 0.
std::optional<double> TBilan::TempsEcoules() const {
    if (nbParties_ == 0) {
        return std::nullopt;
    }
    return nbTempsEcoules_;
}

std::optional<double> TBilan::ViesPerduesParPartie() const {
    return Moyenne(static_cast<double>(viesPerdues_), nbParties_);
}

void TMesures::Ajouter(THabilete habilete, const TPartie& partie) {
    // Levels count from 1 and the table from 0. The indices are not checked here, so the game must
    // respect the bounds LirePartie enforces.
    bilans_[Indice(habilete)][static_cast<std::size_t>(partie.Niveau - 1)]
           [static_cast<std::size_t>(IndiceReglage({partie.Type, partie.NbEnnemis}))]
               .Ajouter(partie);
}

// Adds up one skill only, cell by cell; what `autres` holds for the other skill is ignored.
void TMesures::Fusionner(THabilete habilete, const TMesures& autres) {
    auto& miens = bilans_[Indice(habilete)];
    const auto& leurs = autres.bilans_[Indice(habilete)];
    for (std::size_t n = 0; n < miens.size(); ++n) {
        for (std::size_t r = 0; r < miens[n].size(); ++r) {
            miens[n][r].Fusionner(leurs[n][r]);
        }
    }
}

const TBilan& TMesures::Bilan(THabilete habilete, int niveau, int reglage) const {
    // A level or setting out of range throws std::out_of_range. Level 0 does too, since -1 becomes
    // a huge unsigned index.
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

// Averages the rates of the settings, not their games, so a setting played 10 times weighs as much
// as one played 1000 times. Settings without games are left out rather than counted as 0.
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

// An average of level averages, each measured level weighing the same. An empty range, with
// `premier` above `dernier`, gives no value.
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
    std::streambuf* tampon = flux.rdbuf();
    if (tampon == nullptr) {
        return std::string("flux illisible");
    }
    std::string ligne;
    for (int numero = 1;; ++numero) {
        // Read by hand so that a line without end (a device, a damaged file) stops at the bound
        // instead of filling the memory.
        ligne.clear();
        // An int, so that the end-of-file value stays distinct from every byte, 0xFF included.
        int c = std::char_traits<char>::eof();
        while ((c = tampon->sbumpc()) != std::char_traits<char>::eof() && c != '\n') {
            // Tested before the byte is added, so a line of exactly LongueurMaxLigne bytes still
            // passes.
            if (ligne.size() == LongueurMaxLigne) {
                return "ligne " + std::to_string(numero) + " : plus de " +
                       std::to_string(LongueurMaxLigne) + " octets";
            }
            ligne += static_cast<char>(c);
        }
        // A last line without a newline is not empty and is still read; the next turn finds
        // nothing and ends the loop.
        if (c == std::char_traits<char>::eof() && ligne.empty()) {
            break;
        }
        // Blank lines are skipped but still counted, so the number in a message matches the line
        // in the file.
        if (ligne.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        auto lue = LirePartie(ligne);
        // The first bad line stops the reading, while the games before it are already in
        // `mesures`. A caller that wants all or nothing must pass measures of its own.
        if (const auto* erreur = std::get_if<std::string>(&lue)) {
            return "ligne " + std::to_string(numero) + " : " + *erreur;
        }
        mesures.Ajouter(habilete, std::get<TPartie>(lue));
    }
    return std::nullopt;
}

} // namespace zelvik::difficulte
