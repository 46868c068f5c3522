/*
 * Turns the text of a pack into level records and texts, and back. Reading cuts the text into
 * numbered lines, checks them all, then walks them with one shared index: the header, then the
 * levels from 1 to 18, each step leaving the index on the first line it did not take. An error in
 * the frame of the pack ends the reading, while one inside a level is stored for that level and
 * the walk goes on. Writing cleans each text line to the limits the reading checks.
 */
#include "tools/niveaux/recueil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <vector>

namespace zelvik::niveaux {

namespace {

// A line with its number, counted from 1 as error messages show it. Texte points into the text
// being read, which must outlive it.
struct TLigne {
    int Numero;
    std::string_view Texte;
};

// The UTF-8 byte order mark, which some editors put at the start of a text file.
constexpr std::string_view MarqueOrdreOctets = "\xEF\xBB\xBF";

std::vector<TLigne> Lignes(std::string_view texte) {
    std::vector<TLigne> lignes;
    int numero = 0;
    while (!texte.empty()) {
        const auto fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.remove_suffix(1);
        }
        lignes.push_back({++numero, ligne});
        if (fin == std::string_view::npos) {
            break;
        }
        texte.remove_prefix(fin + 1);
    }
    return lignes;
}

// The length of the UTF-8 sequence starting `texte`, or 0 when it is no such sequence: a stray
// or missing continuation byte, an overlong form, a surrogate or a code point past U+10FFFF.
std::size_t LongueurSequence(std::string_view texte) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    // Reads the first byte unasked, so the text must not be empty; both callers stop before the
    // end of their line.
    const unsigned char premier = octet(0);
    if (premier < 0x80) {
        return 1;
    }
    std::size_t longueur = 0;
    // The smallest code point that needs this many bytes: anything below it is an overlong form.
    // C0 80 decodes to 0, under 0x80, and is refused.
    unsigned min = 0;
    unsigned point = 0;
    if ((premier & 0xE0) == 0xC0) {
        longueur = 2, min = 0x80, point = premier & 0x1F;
    } else if ((premier & 0xF0) == 0xE0) {
        longueur = 3, min = 0x800, point = premier & 0x0F;
    } else if ((premier & 0xF8) == 0xF0) {
        longueur = 4, min = 0x10000, point = premier & 0x07;
    } else {
        // A continuation byte (80 to BF) cannot start a sequence, nor can F8 and above.
        return 0;
    }
    if (texte.size() < longueur) {
        return 0;
    }
    for (std::size_t k = 1; k < longueur; ++k) {
        if ((octet(k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds its six low bits. For C3 A9, 0x03 shifted by six gives 0xC0,
        // and 0x29 makes it 0xE9, the letter é.
        point = point << 6 | (octet(k) & 0x3F);
    }
    if (point < min || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    return longueur;
}

// What makes a line unfit to be read at all, or nothing.
std::optional<std::string> DefautDeLigne(std::string_view ligne) {
    // Counted in bytes and without the line ending, which Lignes has taken off; exactly
    // LongueurMaxLigne bytes still pass.
    if (ligne.size() > LongueurMaxLigne) {
        return "ligne de " + std::to_string(ligne.size()) + " octets, au-delà de " +
               std::to_string(LongueurMaxLigne);
    }
    for (std::size_t k = 0; k < ligne.size();) {
        const auto c = static_cast<unsigned char>(ligne[k]);
        if (c < 0x20 && c != '\t') {
            // Columns count bytes from 1, not characters: after one é, the next character is in
            // column 3.
            return "caractère de contrôle " + std::to_string(c) + " en colonne " +
                   std::to_string(k + 1);
        }
        const std::size_t longueur = LongueurSequence(ligne.substr(k));
        if (longueur == 0) {
            return "texte qui n'est pas de l'UTF-8 en colonne " + std::to_string(k + 1);
        }
        // Moving by whole sequences keeps k on the first byte of a character, as LongueurSequence
        // expects.
        k += longueur;
    }
    return std::nullopt;
}

bool EstBlanc(char c) {
    return c == ' ' || c == '\t';
}

// The first word of a line, and what follows it with the blanks around taken off.
struct TInstruction {
    std::string_view Mot;
    std::string_view Valeur;
};

// Both parts are views into the line, and blanks inside the value stay: "  nom  Le  lac " gives
// "nom" and "Le  lac". A blank line gives two empty parts, a lone word an empty value.
TInstruction Decouper(std::string_view ligne) {
    std::size_t debut = 0;
    while (debut < ligne.size() && EstBlanc(ligne[debut])) {
        ++debut;
    }
    std::size_t fin = debut;
    while (fin < ligne.size() && !EstBlanc(ligne[fin])) {
        ++fin;
    }
    std::string_view valeur = ligne.substr(fin);
    while (!valeur.empty() && EstBlanc(valeur.front())) {
        valeur.remove_prefix(1);
    }
    while (!valeur.empty() && EstBlanc(valeur.back())) {
        valeur.remove_suffix(1);
    }
    return {ligne.substr(debut, fin - debut), valeur};
}

// Blank lines and comments, whose first character after any blanks is a semicolon. Only the header
// uses this; inside a level such lines go on to the level's own reader.
bool EstIgnoree(const TInstruction& instruction) {
    return instruction.Mot.empty() || instruction.Mot.front() == ';';
}

// The number must fill the whole text: "12x" stops before the x and is refused, as are an empty
// text, a leading "+" and a value too large for an int.
std::optional<int> Entier(std::string_view texte) {
    int n = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
    if (texte.empty() || erreur != std::errc{} || fin != texte.data() + texte.size()) {
        return std::nullopt;
    }
    return n;
}

std::string Cite(std::string_view texte) {
    return "« " + std::string(texte) + " »";
}

// A text of one line, set once, or of several lines, one statement each.
std::optional<std::string> Prendre(std::string& champ, bool& vu, const TInstruction& instruction,
                                   bool plusieursLignes) {
    if (vu && !plusieursLignes) {
        return "second " + Cite(instruction.Mot);
    }
    // `vu` decides here, not whether the field is empty, so a first statement without a value
    // still counts as a line. The statements "a", nothing and "b" join into "a", an empty line and
    // "b".
    if (vu) {
        champ += '\n';
    }
    champ += instruction.Valeur;
    vu = true;
    return std::nullopt;
}

// One reading of one text, used once: Lire moves the result out. The lines are views, so the text
// given to the constructor must live until Lire returns.
class TLecture {
  public:
    explicit TLecture(std::string_view texte) : lignes_(Lignes(texte)) {}

    TRecueilLu Lire() {
        // Done before any line is interpreted, because later errors quote words from the lines and
        // those must already be valid UTF-8.
        if (auto erreur = Verifier()) {
            lu_.Erreur = std::move(erreur);
            return std::move(lu_);
        }
        std::size_t i = 1;
        if (auto erreur = LireEntete(i)) {
            lu_.Erreur = std::move(erreur);
            return std::move(lu_);
        }
        int niveaux = 0;
        while (i < lignes_.size()) {
            const auto instruction = Decouper(lignes_[i].Texte);
            const int numero = lignes_[i].Numero;
            // Tested before the number, so that a nineteenth heading is reported as one level too
            // many rather than as a wrong number.
            if (niveaux == NbNiveaux) {
                lu_.Erreur = TErreurSource{numero, "plus de 18 niveaux"};
                return std::move(lu_);
            }
            // A missing or malformed number gives an empty optional, which differs from every
            // number, so it is refused here as well. After level 3, "niveau 5" is answered with
            // "attendu « niveau 4 »".
            const auto n = Entier(instruction.Valeur);
            if (instruction.Mot != "niveau" || n != niveaux + 1) {
                lu_.Erreur =
                    TErreurSource{numero, "attendu « niveau " + std::to_string(niveaux + 1) + " »"};
                return std::move(lu_);
            }
            ++niveaux;
            // The index steps past the heading first; if that was the last line, LireNiveau starts
            // at the end and must cope with no line.
            LireNiveau(niveaux, ++i);
        }
        if (niveaux < NbNiveaux) {
            // Levels already read are dropped with the rest. The reset has to come before the
            // error is set, or it would wipe it.
            lu_ = TRecueilLu{};
            lu_.Erreur =
                TErreurSource{lignes_.empty() ? 0 : lignes_.back().Numero,
                              "le recueil a " + std::to_string(niveaux) + " niveaux au lieu de 18"};
        }
        return std::move(lu_);
    }

  private:
    // Lines that no reading should go through: too long, not UTF-8, control characters.
    std::optional<TErreurSource> Verifier() const {
        for (const auto& ligne : lignes_) {
            if (auto defaut = DefautDeLigne(ligne.Texte)) {
                return TErreurSource{ligne.Numero, *defaut};
            }
        }
        return std::nullopt;
    }

    // The format line, then the pack's texts up to the first level; `i` left on that level.
    std::optional<TErreurSource> LireEntete(std::size_t& i) {
        const std::string attendu =
            std::string(MotFormatRecueil) + " " + std::to_string(VersionRecueil);
        if (lignes_.empty()) {
            return TErreurSource{0, "fichier vide : ce n'est pas un recueil de niveaux"};
        }
        const auto format = Decouper(lignes_[0].Texte);
        const auto version = Entier(format.Valeur);
        // A first line with another word or no whole number is no pack; the right word with
        // another number is a pack of another version and gets its own message below.
        if (format.Mot != MotFormatRecueil || !version) {
            return TErreurSource{1, "ce n'est pas un recueil de niveaux (première ligne " +
                                        Cite(attendu) + " attendue)"};
        }
        if (*version != VersionRecueil) {
            return TErreurSource{1, "recueil de la version " + std::to_string(*version) +
                                        " : ce programme lit la version " +
                                        std::to_string(VersionRecueil)};
        }
        auto& textes = lu_.Recueil.Textes;
        bool nom = false, auteur = false, description = false, licence = false;
        for (; i < lignes_.size(); ++i) {
            const auto instruction = Decouper(lignes_[i].Texte);
            std::optional<std::string> erreur;
            if (EstIgnoree(instruction)) {
                continue;
            } else if (instruction.Mot == "niveau") {
                break;
            } else if (instruction.Mot == "nom") {
                erreur = Prendre(textes.Nom, nom, instruction, false);
            } else if (instruction.Mot == "auteur") {
                erreur = Prendre(textes.Auteur, auteur, instruction, false);
            } else if (instruction.Mot == "description") {
                erreur = Prendre(textes.Description, description, instruction, true);
            } else if (instruction.Mot == "licence") {
                erreur = Prendre(textes.Licence, licence, instruction, false);
            } else {
                erreur = "mot inconnu " + Cite(instruction.Mot) +
                         " (attendu « nom », « auteur », « description », « licence » ou "
                         "« niveau 1 »)";
            }
            if (erreur) {
                return TErreurSource{lignes_[i].Numero, *erreur};
            }
        }
        // Catches both a missing "nom" line and one without a value. The error points at the first
        // level's heading, or at no line when the file ends before one.
        if (textes.Nom.empty()) {
            return TErreurSource{i < lignes_.size() ? lignes_[i].Numero : 0,
                                 "le recueil n'a pas de nom (ligne « nom … » avant le premier "
                                 "niveau)"};
        }
        return std::nullopt;
    }

    // The lines of level `numero` from `i` up to the next level: its texts, then the rest in the
    // level sources' own form, read by their own reader. `i` is left on the next level.
    void LireNiveau(int numero, std::size_t& i) {
        const int premiere = i < lignes_.size() ? lignes_[i].Numero : lignes_.back().Numero + 1;
        const int entete = premiere - 1;
        auto& textes = lu_.Recueil.Textes.Niveaux[numero];
        std::optional<TErreurSource> erreur;
        std::string source;
        bool nom = false, indice = false;
        int rangeesDuPlan = 0;
        for (; i < lignes_.size(); ++i) {
            const auto instruction = Decouper(lignes_[i].Texte);
            std::string_view ligne = lignes_[i].Texte;
            // The grid's rows go to the level's reader as they are, whatever they look like.
            if (rangeesDuPlan > 0) {
                --rangeesDuPlan;
            } else if (instruction.Mot == "niveau") {
                break;
            } else if (instruction.Mot == "plan") {
                // The "plan" line itself is passed on below; the count covers the rows after it,
                // so that a row looking like "niveau" or "nom" is not taken for a statement.
                rangeesDuPlan = NbLignesStockees;
            } else if (instruction.Mot == "nom" || instruction.Mot == "indice") {
                const bool estNom = instruction.Mot == "nom";
                auto probleme = estNom ? Prendre(textes.Nom, nom, instruction, false)
                                       : Prendre(textes.Indice, indice, instruction, true);
                // Only the first error of the level is kept, and the walk goes on so that the
                // index still reaches the next level.
                if (probleme && !erreur) {
                    erreur = TErreurSource{lignes_[i].Numero, *probleme};
                }
                // Kept as an empty line, so that the level's reader counts the same lines.
                ligne = {};
            }
            source.append(ligne);
            source += '\n';
        }
        // After an error in its texts the level's source is not read at all, and its record stays
        // zero.
        if (!erreur) {
            auto niveau = LireSourceNiveau(source);
            if (auto* probleme = std::get_if<TErreurSource>(&niveau)) {
                erreur =
                    TErreurSource{probleme->Ligne == 0 ? entete : premiere + probleme->Ligne - 1,
                                  probleme->Texte};
            } else {
                lu_.Recueil.Niveaux[numero] = std::get<TNiveau>(niveau);
            }
        }
        lu_.Illisibles[numero] = std::move(erreur);
    }

    std::vector<TLigne> lignes_;
    TRecueilLu lu_;
};

// A text's line cut to `maximum` bytes on a character boundary, its control characters made
// blanks: what is written always reads back, and what was read is written as it was.
std::string Nettoyer(std::string_view ligne, std::size_t maximum) {
    constexpr std::string_view Remplacement = "\xEF\xBF\xBD"; // for a byte that is no text
    std::string propre;
    for (std::size_t k = 0; k < ligne.size();) {
        std::size_t longueur = LongueurSequence(ligne.substr(k));
        // Tested before adding, in bytes of output, so a character goes in whole or not at all:
        // with a maximum of 5, "abcdé" gives "abcd", as é needs two bytes. A byte that is no text
        // counts for the three of its replacement.
        if (propre.size() + (longueur == 0 ? Remplacement.size() : longueur) > maximum) {
            break;
        }
        const auto c = static_cast<unsigned char>(ligne[k]);
        if (longueur == 0) {
            propre += Remplacement;
            // Skips only the faulty byte, so that valid text right after it is kept.
            longueur = 1;
        } else if (c < 0x20 && c != '\t') {
            propre += ' ';
        } else {
            propre.append(ligne.substr(k, longueur));
        }
        k += longueur;
    }
    // Decouper takes off blanks at the end of a value, so leaving them, or one exposed by the cut,
    // would make the text read back differently.
    while (!propre.empty() && EstBlanc(propre.back())) {
        propre.pop_back();
    }
    return propre;
}

// `mot` followed by the text, one statement for each of its lines, or for the first one only.
void EcrireTexte(std::ostringstream& s, std::string_view mot, std::string_view texte,
                 bool plusieursLignes) {
    if (texte.empty()) {
        return;
    }
    // Declared outside the test because `texte` may become a view of it and is used until the end.
    std::string uneLigne;
    if (!plusieursLignes) {
        uneLigne = texte;
        std::replace(uneLigne.begin(), uneLigne.end(), '\n', ' ');
        texte = uneLigne;
    }
    while (true) {
        const auto fin = texte.find('\n');
        // The word and one blank share the line with the text: for "nom", 4096 - 3 - 1 leaves 4092
        // bytes.
        const std::string ligne = Nettoyer(texte.substr(0, fin), LongueurMaxLigne - mot.size() - 1);
        // An empty line is written as the word alone, which Prendre reads back as an empty line.
        s << mot << (ligne.empty() ? "" : " ") << ligne << '\n';
        if (fin == std::string_view::npos) {
            return;
        }
        texte.remove_prefix(fin + 1);
    }
}

} // namespace

TRecueilLu LireRecueil(std::string_view texte) {
    if (texte.size() > TailleMaxRecueil) {
        TRecueilLu lu;
        lu.Erreur =
            TErreurSource{0, "fichier de plus de " + std::to_string(TailleMaxRecueil / 1024) +
                                 " Kio : ce n'est pas un recueil de niveaux"};
        return lu;
    }
    // Taken off before the lines are cut: left in place, it would stick to the first word and the
    // format line would not be recognised.
    if (texte.starts_with(MarqueOrdreOctets)) {
        texte.remove_prefix(MarqueOrdreOctets.size());
    }
    return TLecture(texte).Lire();
}

std::string EcrireRecueil(const TRecueil& recueil) {
    std::ostringstream s;
    const auto& textes = recueil.Textes;
    s << MotFormatRecueil << ' ' << VersionRecueil << '\n';
    // A pack without a name would not read back: it is at least called by its format.
    EcrireTexte(s, "nom", textes.Nom.empty() ? "Recueil sans nom" : textes.Nom, false);
    EcrireTexte(s, "auteur", textes.Auteur, false);
    EcrireTexte(s, "description", textes.Description, true);
    EcrireTexte(s, "licence", textes.Licence, false);
    for (int i = 1; i <= NbNiveaux; ++i) {
        // The blank line is only for the eye. LireEntete skips the one before level 1; each later
        // one falls among the lines of the level before it.
        s << "\nniveau " << i << '\n';
        EcrireTexte(s, "nom", textes.Niveaux[i].Nom, false);
        EcrireTexte(s, "indice", textes.Niveaux[i].Indice, true);
        s << EcrireSourceNiveau(recueil.Niveaux[i]);
    }
    return s.str();
}

std::string TexteErreurRecueil(const TErreurSource& erreur) {
    if (erreur.Ligne == 0) {
        return erreur.Texte;
    }
    return "ligne " + std::to_string(erreur.Ligne) + " : " + erreur.Texte;
}

bool EstCheminRecueil(const std::filesystem::path& chemin) {
    // Only the last extension counts, and a file named just ".zelvik" has none by the library's
    // rules, so it is no pack.
    std::string extension = chemin.extension().string();
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // byte outside ASCII may give as a plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ExtensionRecueil;
}

} // namespace zelvik::niveaux
