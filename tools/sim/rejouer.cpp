/*
 * Replays a recorded game through the ordinary simulation, then checks that it ends as the record
 * says. The record is read first, then the level file is matched against the recorded hash, and
 * only then are the levels loaded and the options rebuilt from the record's header. Ecart compares
 * the end with the global Etat, so it has to run before anything else resets that state.
 */
#include "tools/partie/enregistrement.h"
#include "tools/partie/sha256.h"
#include "tools/sim/simulation.h"

#include "jeu/etat.h"

#include <ostream>

namespace zelvik::sim {

namespace {

struct TDemandeRejeu {
    std::filesystem::path Partie;
    std::filesystem::path Niveaux; // empty: the file the record names
};

// Accepts just the two options, each followed by a file name, in either order. Anything else is
// refused, --help and a bare level file included.
std::variant<TDemandeRejeu, std::string> AnalyserRejeu(const std::vector<std::string_view>& args) {
    TDemandeRejeu demande;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view nom = args[i];
        if (nom != "--partie" && nom != "--niveaux") {
            return "avec --partie, seule --niveaux est permise, pas " + Cite(nom) + ".";
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            return "l'option " + Cite(nom) + " attend un nom de fichier.";
        }
        std::filesystem::path& cible = nom == "--partie" ? demande.Partie : demande.Niveaux;
        // An empty path stands for "not given yet". This works because empty values were refused
        // just above, so a path once set is never empty.
        if (!cible.empty()) {
            return "l'option " + Cite(nom) + " est donnée deux fois.";
        }
        cible = std::filesystem::path(args[++i]);
    }
    return demande;
}

// Shortens a hash for messages only; the comparison is made on the full text.
std::string Court(const std::string& empreinte) {
    return empreinte.substr(0, 12) + "…";
}

// How the replayed game stands against how the record says it ended.
std::optional<std::string> Ecart(const partie::TPartie& partie, const TSimulation& simulation) {
    // A record without an ending gives nothing to compare with, so its replay counts as matching.
    if (!partie.Fin) {
        return std::nullopt;
    }
    const partie::TFin& fin = *partie.Fin;
    // With the issue Fermee, the replay must stop with the game screen still open; with the
    // others, the game must have closed it itself.
    const bool fermeeParLeJeu = fin.Issue != partie::TIssue::Fermee;
    if (Etat.NiveauCourant == fin.Niveau && Etat.Vies == fin.Vies &&
        simulation.EcranSimulation().Ferme == fermeeParLeJeu && simulation.Tick() == fin.Tours) {
        return std::nullopt;
    }
    return "la partie rejouée s'arrête au tour " + std::to_string(simulation.Tick()) + ", niveau " +
           std::to_string(Etat.NiveauCourant) + ", " + std::to_string(Etat.Vies) +
           " vies ; l'enregistrement dit : " + std::string(partie::NomIssue(fin.Issue)) +
           " au tour " + std::to_string(fin.Tours) + ", niveau " + std::to_string(fin.Niveau) +
           ", " + std::to_string(fin.Vies) + " vies.";
}

} // namespace

// Looks through all the arguments, wherever the option stands, before the ordinary parser runs.
// "a.Dat --partie p" therefore goes to the replay, where AnalyserRejeu refuses "a.Dat".
bool DemandeRejeu(const std::vector<std::string_view>& args) {
    for (const std::string_view arg : args) {
        if (arg == "--partie") {
            return true;
        }
    }
    return false;
}

int RejouerPartie(const std::vector<std::string_view>& args, std::ostream& sortie,
                  std::ostream& erreurs) {
    const auto analyse = AnalyserRejeu(args);
    if (const auto* erreur = std::get_if<std::string>(&analyse)) {
        erreurs << "zelvik-sim : " << *erreur << "\n" << Usage();
        return 2;
    }
    const TDemandeRejeu& demande = std::get<TDemandeRejeu>(analyse);

    const auto lu = partie::LireFichierPartie(demande.Partie);
    if (const auto* erreur = std::get_if<std::string>(&lu)) {
        erreurs << "zelvik-sim : " << demande.Partie.string() << " : " << *erreur << "\n";
        return 1;
    }
    const partie::TPartie& partie = std::get<partie::TPartie>(lu);
    const partie::TEntete& entete = partie.Entete;

    const std::filesystem::path niveaux =
        demande.Niveaux.empty() ? std::filesystem::path(entete.FichierNiveaux) : demande.Niveaux;
    // The content is compared, not the name, so a moved or renamed level file still serves. On
    // other levels the same keys would play a different game, and the replay would prove nothing.
    const auto empreinte = partie::Sha256Fichier(niveaux);
    if (!empreinte) {
        erreurs << "zelvik-sim : " << niveaux.string()
                << " : fichier de niveaux introuvable ou illisible (donnez-le par --niveaux).\n";
        return 1;
    }
    if (*empreinte != entete.Sha256) {
        erreurs << "zelvik-sim : la partie " << demande.Partie.string()
                << " a été jouée sur d'autres niveaux (sha256 " << Court(entete.Sha256)
                << ") que ceux de " << niveaux.string() << " (sha256 " << Court(*empreinte)
                << ") : elle ne peut pas être rejouée.\n";
        return 1;
    }
    if (const auto erreur = ChargerNiveauxJoues(niveaux)) {
        erreurs << "zelvik-sim : " << niveaux.string() << " : " << *erreur << "\n";
        return 1;
    }

    // NbTicks is left unset, so the replay lasts exactly as many ticks as there are recorded keys.
    // The seed and the generator's steps must both come from the record, or the draws would differ
    // from those of the recorded game.
    TOptions options;
    options.FichierNiveaux = niveaux;
    options.Niveau = entete.Niveau;
    options.NbEnnemis = entete.NbEnnemis;
    options.FacteurDifficulte = entete.FacteurDifficulte;
    options.Graine = entete.Graine;
    options.PasHasard = entete.Pas;
    options.Touches = partie.Touches;
    TSimulation simulation(options);
    if (const int statut = JouerJusquAuBout(simulation, niveaux, sortie, erreurs); statut != 0) {
        return statut;
    }
    // Checked once the JSON lines are all written: a replay that ends differently still gives its
    // full output, then exit status 1.
    if (const auto ecart = Ecart(partie, simulation)) {
        erreurs << "zelvik-sim : " << demande.Partie.string() << " : " << *ecart << "\n";
        return 1;
    }
    return 0;
}

} // namespace zelvik::sim
