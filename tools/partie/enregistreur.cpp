/*
 * Records a game on disk while it is played, then prunes the folder of records. Commencer opens
 * the file and writes the header, NoterTouche and MarquerAide append to it, and Terminer adds the
 * closing line, closes the file and runs Elaguer. The open handle fichier_ is the state they
 * share: while it is null, notes and endings write nothing. Writes go through Ecrire, whose
 * failure leads to Abandonner and so closes the record for the rest of the game.
 */
#include "tools/partie/enregistreur.h"

#include "jeu/niveaux.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <tuple>
#include <vector>

namespace zelvik::partie {

namespace {

std::optional<std::filesystem::path> DossierAbsolu(const char* variable) {
    const char* valeur = std::getenv(variable);
    if (valeur == nullptr || *valeur == '\0') {
        return std::nullopt;
    }
    // A relative folder would depend on where the game was started: the XDG rules ignore it.
    std::filesystem::path dossier(valeur);
    if (!dossier.is_absolute()) {
        return std::nullopt;
    }
    return dossier;
}

// The file's name from the record's date: 2026-12-19T03:52:10Z gives 2026-12-19_03-52-10, which
// sorts as the games were played.
std::string NomDeFichier(std::string_view date) {
    // Characters other than digits, 'T', '-' and ':' are dropped, the final 'Z' among them.
    std::string nom;
    for (const char c : date) {
        if (c >= '0' && c <= '9') {
            nom += c;
        } else if (c == 'T') {
            nom += '_';
        } else if (c == '-' || c == ':') {
            nom += '-';
        }
    }
    return nom.empty() ? std::string("partie") : nom;
}

// One file Elaguer weighs: Meilleure shields it from removal by age, and Retire marks it as
// dropped to meet the size limit.
struct TFichierPartie {
    std::filesystem::path Chemin;
    std::uintmax_t Taille = 0;
    bool Meilleure = false;
    bool Retire = false;
};

// Which games compete with each other for the best one: same levels, same setting.
using TReglage = std::tuple<std::string, int, int, int, int>;
// The level file counts by its digest, not its path, so a moved or renamed copy still competes
// with the same games.
TReglage ReglageDe(const TEntete& e) {
    return {e.Sha256, e.FacteurDifficulte, e.NbEnnemis, e.Vitesse, e.Niveau};
}

// Furthest first (the last level won beats the last level lost), then fewest ticks.
std::pair<int, std::int64_t> Score(const TFin& fin) {
    // Pairs compare left to right and the greater one is better, hence the negated ticks. Level 18
    // won gives 19 and beats level 18 lost, which gives 18; at equal levels, -5000 beats -6000.
    return {fin.Niveau + (fin.Issue == TIssue::Gagnee ? 1 : 0),
            -static_cast<std::int64_t>(fin.Tours)};
}

} // namespace

std::optional<std::filesystem::path> DossierParties() {
    if (auto donnees = DossierAbsolu("XDG_DATA_HOME")) {
        return *donnees / "zelvik" / "parties";
    }
    if (auto maison = DossierAbsolu("HOME")) {
        return *maison / ".local" / "share" / "zelvik" / "parties";
    }
    return std::nullopt;
}

std::string DateMaintenant() {
    const std::time_t maintenant =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&maintenant, &utc);
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return texte;
}

std::size_t Elaguer(const std::filesystem::path& dossier, const TConservation& conservation) {
    std::error_code erreur;
    std::vector<TFichierPartie> fichiers;
    for (std::filesystem::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        const auto& entree = *it;
        if (entree.path().extension() != ExtensionPartie || !entree.is_regular_file(erreur) ||
            entree.is_symlink(erreur)) {
            continue;
        }
        fichiers.push_back({entree.path(), entree.file_size(erreur)});
    }
    // Newest first.
    std::sort(fichiers.begin(), fichiers.end(), [](const auto& a, const auto& b) {
        // Names begin with the date, so descending name order is newest first. A second record of
        // the same second, ending in "_2.partie", counts as newer because '_' sorts after '.'.
        return a.Chemin.filename() > b.Chemin.filename();
    });

    // For each setting, the best score so far and the index in fichiers of the game that made it.
    std::map<TReglage, std::pair<std::pair<int, std::int64_t>, std::size_t>> meilleures;
    for (std::size_t k = 0; k < fichiers.size(); ++k) {
        const auto lu = LireFichierPartie(fichiers[k].Chemin);
        const auto* partie = std::get_if<TPartie>(&lu);
        // Unreadable, unfinished or helped games cannot be best, but they stay in fichiers and
        // still take a place among the latest.
        if (partie == nullptr || !partie->Fin || partie->Aide) {
            continue;
        }
        const auto score = Score(*partie->Fin);
        // try_emplace leaves an existing entry alone. The walk goes from newest to oldest, so the
        // >= below is what hands a tie to the older game.
        const auto [place, nouveau] = meilleures.try_emplace(ReglageDe(partie->Entete), score, k);
        // Of two equal games the older one keeps its place.
        if (!nouveau && score >= place->second.first) {
            place->second = {score, k};
        }
    }
    for (const auto& [reglage, meilleure] : meilleures) {
        fichiers[meilleure.second].Meilleure = true;
    }

    // Kept: the latest and the best; then, within the size, the newest of them.
    std::vector<std::size_t> gardes;
    std::vector<std::size_t> retires;
    // With Dernieres at 100, indexes 0 to 99 are kept whatever they hold, and index 130 only if it
    // is a best game.
    for (std::size_t k = 0; k < fichiers.size(); ++k) {
        (k < conservation.Dernieres || fichiers[k].Meilleure ? gardes : retires).push_back(k);
    }
    std::uintmax_t total = 0;
    for (const std::size_t k : gardes) {
        total += fichiers[k].Taille;
    }
    // Over the size, the oldest go first: the latest that are not best, then the best.
    for (const bool meilleures : {false, true}) {
        // gardes holds rising indexes, newest first, so walking it backwards meets the oldest file
        // first.
        for (auto it = gardes.rbegin(); it != gardes.rend() && total > conservation.MaxOctets;
             ++it) {
            TFichierPartie& fichier = fichiers[*it];
            // Index 0 is the newest record: it stays even if it exceeds MaxOctets by itself.
            if (*it == 0 || fichier.Retire || fichier.Meilleure != meilleures) {
                continue;
            }
            total -= fichier.Taille;
            fichier.Retire = true;
            retires.push_back(*it);
        }
    }
    std::size_t nbRetires = 0;
    for (const std::size_t k : retires) {
        if (std::filesystem::remove(fichiers[k].Chemin, erreur)) {
            ++nbRetires;
        }
    }
    return nbRetires;
}

TEnregistreur::TEnregistreur(std::ostream* erreurs) : erreurs_(erreurs ? erreurs : &std::cerr) {}

// A record still open here is closed without a closing line, so it stays an unfinished game.
TEnregistreur::~TEnregistreur() {
    Fermer();
}

bool TEnregistreur::Commencer(const TEntete& entete, const std::filesystem::path& dossier) {
    Fermer();
    tours_ = 0;
    dansLaLigne_ = 0;
    aide_ = false;
    dossier_ = dossier;
    // Checked before the disk is touched, so a refused game leaves neither folder nor file.
    if (entete.Pas > MaxPasHasard) {
        *erreurs_
            << "zelvik : la partie ne sera pas enregistrée : le générateur a trop tiré depuis "
               "le démarrage pour qu'on la rejoue.\n";
        return false;
    }
    std::error_code erreur;
    std::filesystem::create_directories(dossier, erreur);
    const std::string nom = NomDeFichier(entete.Date);
    // Tries the plain name, then the suffixes _2 to _99. Only a name already taken is worth
    // another try; any other error ends the search.
    for (int n = 1; n < 100 && fichier_ == nullptr; ++n) {
        chemin_ = dossier / (nom + (n > 1 ? "_" + std::to_string(n) : std::string()) +
                             std::string(ExtensionPartie));
        // "x": never over another record.
        fichier_ = std::fopen(chemin_.c_str(), "wx");
        if (fichier_ == nullptr && errno != EEXIST) {
            break;
        }
    }
    if (fichier_ == nullptr) {
        *erreurs_ << "zelvik : la partie ne sera pas enregistrée dans " << dossier.string() << " : "
                  << TexteErreurES(errno) << "\n";
        return false;
    }
    return Ecrire(TexteEntete(entete));
}

void TEnregistreur::NoterTouche(char touche) {
    if (!Actif()) {
        return;
    }
    // Stopping here leaves a record with no closing line.
    if (tours_ >= MaxTours) {
        Abandonner("la partie dépasse " + std::to_string(MaxTours) + " tours.");
        return;
    }
    std::string texte(1, touche);
    // The 80th key of a line carries the line break in the same write, and the count returns to 0.
    if (++dansLaLigne_ == ToucheParLigne) {
        texte += '\n';
        dansLaLigne_ = 0;
    }
    // Only written keys count, so the total in the closing line matches the keys in the file.
    if (Ecrire(texte)) {
        ++tours_;
    }
}

void TEnregistreur::MarquerAide() {
    if (aide_) {
        return;
    }
    // Set even when nothing is being recorded, so AideUtilisee still answers for the game.
    aide_ = true;
    if (!Actif()) {
        return;
    }
    // Ends a partly filled line of keys so that the mark starts its own line; after a full line
    // the break is already there.
    const std::string saut = dansLaLigne_ > 0 ? "\n" : "";
    dansLaLigne_ = 0;
    Ecrire(saut + TexteAide());
}

void TEnregistreur::Terminer(TIssue issue, int niveau, int vies) {
    if (!Actif()) {
        return;
    }
    const std::string saut = dansLaLigne_ > 0 ? "\n" : "";
    dansLaLigne_ = 0;
    // On failure Ecrire has already closed the record, and the folder is left unpruned.
    if (!Ecrire(saut + TexteFin({issue, niveau, vies, tours_}))) {
        return;
    }
    // Closed before pruning, because Elaguer reads this record back to compare it with the others.
    Fermer();
    Elaguer(dossier_);
}

// Needs an open file: callers check Actif() first, or have just opened it.
bool TEnregistreur::Ecrire(std::string_view texte) {
    if (std::fwrite(texte.data(), 1, texte.size(), fichier_) != texte.size() ||
        std::fflush(fichier_) != 0) {
        Abandonner(TexteErreurES(errno));
        return false;
    }
    return true;
}

void TEnregistreur::Abandonner(const std::string& raison) {
    *erreurs_ << "zelvik : enregistrement de la partie arrêté, " << chemin_.string() << " : "
              << raison << "\n";
    Fermer();
}

// Harmless when nothing is open, so Commencer and the destructor call it without a check.
void TEnregistreur::Fermer() {
    if (fichier_ != nullptr) {
        std::fclose(fichier_);
        fichier_ = nullptr;
    }
}

} // namespace zelvik::partie
