/*
 * Reads and writes the text record of a game: a header of fixed fields, the keys played, one per
 * turn, and a closing line with the result. Reading goes strictly forward through one line cursor
 * shared by the header, the keys and the end, so each step relies on the one before having
 * consumed its lines. The first failure ends the reading and comes back as a French sentence, with
 * its line number where one helps. The writing functions only build the pieces; whatever joins
 * them must follow the order the reader expects.
 */
#include "tools/partie/enregistrement.h"

#include "jeu/etat.h"
#include "jeu/niveaux.h"
#include "tools/nombres.h"
#include "tools/partie/touches.h"

#include <array>
#include <fstream>
#include <limits>
#include <vector>

namespace zelvik::partie {

namespace {

// Links the word used in the record to the difficulty factor kept in the header; both directions
// search the same table.
struct TNomType {
    std::string_view Nom;
    std::uint8_t Facteur;
};
constexpr std::array<TNomType, 3> Types = {{{"facile", 7}, {"normal", 4}, {"ardu", 1}}};

struct TNomIssue {
    std::string_view Nom;
    TIssue Issue;
};
constexpr std::array<TNomIssue, 3> Issues = {
    {{"perdue", TIssue::Perdue}, {"gagnee", TIssue::Gagnee}, {"fermee", TIssue::Fermee}}};

constexpr std::size_t MaxLongueurDate = 40;
constexpr std::size_t MaxLongueurChemin = 4096;
// Only shown in the error for an unknown key; EstToucheValide decides what is accepted, so the two
// must stay in step.
constexpr std::string_view Alphabet = ". L U R D F l u r d A";

// Control characters are refused because a value must stay on its line. Bytes from 0x80 up pass,
// so accented UTF-8 names are accepted; without the cast they would count as negative where char
// is signed, and be refused.
bool EstImprimable(std::string_view texte) {
    for (const char c : texte) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// A character as an error text can show it.
std::string Caractere(char c) {
    // Stricter than EstImprimable: a byte from 0x80 up is only part of a UTF-8 character and
    // cannot be shown alone, so 0xc3 becomes "l'octet 0xc3".
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
        constexpr std::string_view hex = "0123456789abcdef";
        const auto octet = static_cast<unsigned char>(c);
        return std::string("l'octet 0x") + hex[octet >> 4] + hex[octet & 0xf];
    }
    return Cite(std::string_view(&c, 1));
}

// The record's lines, one at a time, with their numbers.
class TLignes {
  public:
    // Keeps a view only, so the text must outlive this object and every line it returns.
    explicit TLignes(std::string_view texte) : reste_(texte) {}
    bool Fin() const { return reste_.empty(); }
    int Numero() const { return numero_; }
    std::string_view Suivante() {
        const auto saut = reste_.find('\n');
        std::string_view ligne = reste_.substr(0, saut);
        reste_ = saut == std::string_view::npos ? std::string_view{} : reste_.substr(saut + 1);
        if (ligne.ends_with('\r')) {
            ligne.remove_suffix(1);
        }
        // Counted on the way out, so Numero() is the line just handed out, and 0 before the first.
        ++numero_;
        return ligne;
    }

  private:
    std::string_view reste_;
    int numero_ = 0;
};

std::string AuLigne(int numero, const std::string& texte) {
    return "ligne " + std::to_string(numero) + " : " + texte;
}

// One header line, "mot valeur": its value, or why it is refused.
std::variant<std::string_view, std::string> Champ(TLignes& lignes, std::string_view mot) {
    if (lignes.Fin()) {
        return "l'enregistrement s'arrête avant la ligne " + Cite(mot) + ".";
    }
    const std::string_view ligne = lignes.Suivante();
    // The value needs at least one character, hence the 2: the space and that character. The test
    // for the space also tells "niveau" from "niveaux", which starts with the same letters.
    if (!ligne.starts_with(mot) || ligne.size() < mot.size() + 2 || ligne[mot.size()] != ' ') {
        return AuLigne(lignes.Numero(), Cite(std::string(mot) + " …") + " attendue, pas " +
                                            Cite(ligne.substr(0, 40)) + ".");
    }
    // Everything after the first space is the value, so a file name may contain spaces.
    return ligne.substr(mot.size() + 1);
}

std::string Refus(const TLignes& lignes, std::string_view mot, std::string_view attendu,
                  std::string_view valeur) {
    return AuLigne(lignes.Numero(), std::string(mot) + " attend " + std::string(attendu) +
                                        ", pas " + Cite(valeur.substr(0, 40)) + ".");
}

// Fills `entete` in the fixed order of the lines and returns nothing on success, with the cursor
// on the first line after "touches". On failure the fields already read stay filled, and
// LirePartie then drops the whole record.
std::optional<std::string> LireEntete(TLignes& lignes, TEntete& entete) {
    if (lignes.Fin()) {
        return std::string("l'enregistrement est vide.");
    }
    const std::string_view premiere = lignes.Suivante();
    const std::string attendue =
        std::string(MotVersion) + " " + std::to_string(VersionEnregistrement);
    if (!premiere.starts_with(std::string(MotVersion) + " ")) {
        return "ce n'est pas un enregistrement de partie (la première ligne devrait être " +
               Cite(attendue) + ").";
    }
    const std::string_view numero = premiere.substr(MotVersion.size() + 1);
    const auto version = LireNombre<int>(numero, 1, std::numeric_limits<int>::max());
    if (!version) {
        return AuLigne(1, "version " + Cite(numero) + " inconnue.");
    }
    // A newer version is refused before its fields are read, as they may not be those known here.
    // Older ones are read with the same fields.
    if (*version > VersionEnregistrement) {
        return "enregistrement de version " + std::to_string(*version) +
               " : ce jeu lit les versions 1 à " + std::to_string(VersionEnregistrement) +
               ", il faut un jeu plus récent.";
    }
    entete.Version = *version;

    // Each field in its place; a value that cannot be is refused with its line.
    std::string_view valeur;
    // Returns the error, or nothing with the value left in `valeur`, which the next call replaces;
    // each field must therefore be checked and stored before the next one is read.
    const auto lire = [&](std::string_view mot) -> std::optional<std::string> {
        auto champ = Champ(lignes, mot);
        if (auto* erreur = std::get_if<std::string>(&champ)) {
            return *erreur;
        }
        valeur = std::get<std::string_view>(champ);
        return std::nullopt;
    };
    if (auto e = lire("date")) {
        return e;
    }
    if (valeur.size() > MaxLongueurDate || !EstImprimable(valeur)) {
        return Refus(lignes, "date", "une date", valeur);
    }
    entete.Date = std::string(valeur);
    if (auto e = lire("graine")) {
        return e;
    }
    const auto graine = LireNombre<std::uint32_t>(valeur, 0, std::numeric_limits<std::uint32_t>::max());
    if (!graine) {
        return Refus(lignes, "graine", "un entier de 0 à 4294967295", valeur);
    }
    entete.Graine = *graine;
    if (auto e = lire("pas")) {
        return e;
    }
    const auto pas = LireNombre<std::uint64_t>(valeur, 0, MaxPasHasard);
    if (!pas) {
        return Refus(lignes, "pas", "un entier de 0 à " + std::to_string(MaxPasHasard), valeur);
    }
    entete.Pas = *pas;
    if (auto e = lire("type")) {
        return e;
    }
    const TNomType* type = nullptr;
    for (const auto& t : Types) {
        if (t.Nom == valeur) {
            type = &t;
        }
    }
    if (type == nullptr) {
        return Refus(lignes, "type", "facile, normal ou ardu", valeur);
    }
    entete.FacteurDifficulte = type->Facteur;
    if (auto e = lire("ennemis")) {
        return e;
    }
    const auto ennemis = LireNombre<int>(valeur, 1, MaxEnnemis);
    if (!ennemis) {
        return Refus(lignes, "ennemis", "un nombre de 1 à 4", valeur);
    }
    entete.NbEnnemis = *ennemis;
    if (auto e = lire("vitesse")) {
        return e;
    }
    const auto vitesse = LireNombre<int>(valeur, 0, 4);
    if (!vitesse) {
        return Refus(lignes, "vitesse", "une position de 0 à 4", valeur);
    }
    entete.Vitesse = *vitesse;
    if (auto e = lire("niveau")) {
        return e;
    }
    const auto niveau = LireNombre<int>(valeur, 1, NbNiveaux);
    if (!niveau) {
        return Refus(lignes, "niveau", "un niveau de 1 à 18", valeur);
    }
    entete.Niveau = *niveau;
    if (auto e = lire("niveaux")) {
        return e;
    }
    if (valeur.size() > MaxLongueurChemin || !EstImprimable(valeur)) {
        return Refus(lignes, "niveaux", "un nom de fichier", valeur);
    }
    entete.FichierNiveaux = std::string(valeur);
    if (auto e = lire("sha256")) {
        return e;
    }
    // Capitals are refused, so a digest has a single spelling and can be compared as text.
    if (valeur.size() != 64 ||
        valeur.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
        return Refus(lignes, "sha256", "64 chiffres hexadécimaux", valeur);
    }
    entete.Sha256 = std::string(valeur);
    if (lignes.Fin()) {
        return std::string("l'enregistrement s'arrête avant la ligne « touches ».");
    }
    if (const std::string_view ligne = lignes.Suivante(); ligne != "touches") {
        return AuLigne(lignes.Numero(),
                       "« touches » attendue, pas " + Cite(ligne.substr(0, 40)) + ".");
    }
    return std::nullopt;
}

std::optional<std::string> LireFin(const TLignes& lignes, std::string_view ligne,
                                   const TPartie& partie, TFin& fin) {
    // fin ISSUE niveau N vies V tours T
    std::vector<std::string_view> mots;
    // Splits at single spaces, going up to and including the line's size so that an empty last
    // word is seen. A double or trailing space gives an empty word, which changes the count and
    // gets the line refused.
    for (std::size_t debut = 0; debut <= ligne.size();) {
        const auto espace = std::min(ligne.find(' ', debut), ligne.size());
        mots.push_back(ligne.substr(debut, espace - debut));
        debut = espace + 1;
    }
    const auto refus = [&] {
        return AuLigne(lignes.Numero(), "« fin ISSUE niveau N vies V tours T » attendue, pas " +
                                            Cite(ligne.substr(0, 60)) + ".");
    };
    if (mots.size() != 8 || mots[2] != "niveau" || mots[4] != "vies" || mots[6] != "tours") {
        return refus();
    }
    const TNomIssue* issue = nullptr;
    for (const auto& i : Issues) {
        if (i.Nom == mots[1]) {
            issue = &i;
        }
    }
    // The last level cannot be below the one the game started at: from level 5, only 5 to
    // NbNiveaux is accepted.
    const auto niveau = LireNombre<int>(mots[3], partie.Entete.Niveau, NbNiveaux);
    const auto vies = LireNombre<int>(mots[5], 0, int{ViesDepart});
    const auto tours = LireNombre<std::size_t>(mots[7], 0, MaxTours);
    if (issue == nullptr) {
        return AuLigne(lignes.Numero(),
                       "issue " + Cite(mots[1]) + " inconnue (perdue, gagnee ou fermee).");
    }
    if (!niveau || !vies || !tours) {
        return refus();
    }
    // A cross-check on the keys: a lost or added one is found here, as the end line states how
    // many turns were played.
    if (*tours != partie.Touches.size()) {
        return AuLigne(lignes.Numero(), "la fin annonce " + std::to_string(*tours) +
                                            " tours, l'enregistrement en contient " +
                                            std::to_string(partie.Touches.size()) + ".");
    }
    fin = TFin{issue->Issue, *niveau, *vies, *tours};
    return std::nullopt;
}

} // namespace

// A factor missing from the table still gives a word that LireEntete accepts.
std::string_view NomType(std::uint8_t facteur) {
    for (const auto& t : Types) {
        if (t.Facteur == facteur) {
            return t.Nom;
        }
    }
    return "facile";
}

std::string_view NomIssue(TIssue issue) {
    for (const auto& i : Issues) {
        if (i.Issue == issue) {
            return i.Nom;
        }
    }
    return "fermee";
}

std::string TexteEntete(const TEntete& e) {
    // A name that would break the line is kept readable; the digest still finds the file.
    std::string chemin = e.FichierNiveaux.substr(0, MaxLongueurChemin);
    for (char& c : chemin) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    std::string texte;
    // The current version is written whatever `e.Version` holds, as the lines below are in the
    // current layout.
    texte += std::string(MotVersion) + " " + std::to_string(VersionEnregistrement) + "\n";
    texte += "date " + e.Date + "\n";
    texte += "graine " + std::to_string(e.Graine) + "\n";
    texte += "pas " + std::to_string(e.Pas) + "\n";
    texte += "type " + std::string(NomType(e.FacteurDifficulte)) + "\n";
    texte += "ennemis " + std::to_string(e.NbEnnemis) + "\n";
    texte += "vitesse " + std::to_string(e.Vitesse) + "\n";
    texte += "niveau " + std::to_string(e.Niveau) + "\n";
    texte += "niveaux " + chemin + "\n";
    texte += "sha256 " + e.Sha256 + "\n";
    texte += "touches\n";
    return texte;
}

std::string TexteAide() {
    return "aide\n";
}

std::string TexteFin(const TFin& fin) {
    return "fin " + std::string(NomIssue(fin.Issue)) + " niveau " + std::to_string(fin.Niveau) +
           " vies " + std::to_string(fin.Vies) + " tours " + std::to_string(fin.Tours) + "\n";
}

std::variant<TPartie, std::string> LirePartie(std::string_view texte) {
    TPartie partie;
    TLignes lignes(texte);
    if (auto erreur = LireEntete(lignes, partie.Entete)) {
        return *erreur;
    }
    while (!lignes.Fin()) {
        const std::string_view ligne = lignes.Suivante();
        // May stand anywhere among the keys, and more than once. Tested first because its letters
        // would otherwise be checked as keys.
        if (ligne == "aide") {
            partie.Aide = true;
            continue;
        }
        // The prefix is enough to choose LireFin, so a damaged end line is reported as such and
        // not as an unknown key. A text that stops without one is accepted, and `partie.Fin` keeps
        // its initial state.
        if (ligne.starts_with("fin")) {
            TFin fin;
            if (auto erreur = LireFin(lignes, ligne, partie, fin)) {
                return *erreur;
            }
            partie.Fin = fin;
            break;
        }
        if (ligne.empty()) {
            return AuLigne(lignes.Numero(), "ligne vide parmi les touches.");
        }
        for (std::size_t k = 0; k < ligne.size(); ++k) {
            if (!EstToucheValide(ligne[k])) {
                return AuLigne(lignes.Numero(), "touche " + Caractere(ligne[k]) + " en colonne " +
                                                    std::to_string(k + 1) + " inconnue (" +
                                                    std::string(Alphabet) + ").");
            }
        }
        if (partie.Touches.size() + ligne.size() > MaxTours) {
            return AuLigne(lignes.Numero(), "plus de " + std::to_string(MaxTours) +
                                                " tours : ce n'est pas une partie.");
        }
        partie.Touches += ligne;
    }
    // Blank lines after the end are allowed, but nothing else is.
    while (!lignes.Fin()) {
        if (!lignes.Suivante().empty()) {
            return AuLigne(lignes.Numero(), "rien ne doit suivre la fin de la partie.");
        }
    }
    return partie;
}

std::variant<TPartie, std::string> LireFichierPartie(const std::filesystem::path& fichier) {
    // With an error code, status() reports a failure here instead of throwing.
    std::error_code erreur;
    const auto statut = std::filesystem::status(fichier, erreur);
    if (erreur || !std::filesystem::exists(statut)) {
        return std::string("fichier introuvable.");
    }
    // A pipe or a device would make the reading wait, or never end.
    if (!std::filesystem::is_regular_file(statut)) {
        return std::string("ce n'est pas un fichier ordinaire.");
    }
    std::ifstream flux(fichier, std::ios::binary);
    if (!flux) {
        return std::string("le fichier ne peut pas être lu.");
    }
    std::string texte;
    std::array<char, 65536> morceau{};
    // Reads at most one block past the limit, which is enough to know that the file is too large
    // without loading all of it.
    while (flux && texte.size() <= MaxTailleEnregistrement) {
        // The last block is usually short: read() then sets the fail state, but gcount() still
        // tells how many bytes to keep.
        flux.read(morceau.data(), morceau.size());
        texte.append(morceau.data(), static_cast<std::size_t>(flux.gcount()));
    }
    // Only bad() means a real reading error, since reaching the end also sets the fail state.
    if (flux.bad()) {
        return std::string("le fichier ne peut pas être lu.");
    }
    if (texte.size() > MaxTailleEnregistrement) {
        return "le fichier dépasse " + std::to_string(MaxTailleEnregistrement / (1024 * 1024)) +
               " Mo : ce n'est pas une partie.";
    }
    return LirePartie(texte);
}

} // namespace zelvik::partie
