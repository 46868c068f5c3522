/*
 * Chooses between two forms of level file by name alone: EstCheminRecueil sends a pack to the pack
 * reader and writer, any other name to the level-file functions. An opened pack fills the same
 * TFichierOuvert as a level file, so that callers handle both alike. Loading for play opens a pack
 * the same way, then copies its records and error lines into the game state.
 */
#include "tools/niveaux/niveaux_ouverts.h"

#include "tools/niveaux/lecture_bornee.h"

#include <variant>

namespace zelvik::niveaux {

namespace {

TNiveauxOuverts OuvrirRecueil(const std::filesystem::path& fichier) {
    TNiveauxOuverts ouverts;
    ouverts.EstRecueil = true;
    auto& ouvert = ouverts.Fichier;
    const auto contenu = LireFichierBorne(fichier, TailleMaxRecueil);
    // Nothing of a pack that cannot be read, or whose opening is wrong, is taken.
    if (!EstLu(contenu)) {
        ouvert.ErreurLecture = std::get<1>(contenu);
        ouvert.Refuse = true;
        return ouverts;
    }
    ouvert.Taille = std::get<0>(contenu).size();
    TRecueilLu lu = LireRecueil(std::get<0>(contenu));
    if (lu.Erreur) {
        ouvert.ErreurLecture = "Recueil illisible : " + TexteErreurRecueil(*lu.Erreur) + ".";
        ouvert.Refuse = true;
        return ouverts;
    }
    ouvert.Niveaux = lu.Recueil.Niveaux;
    ouvert.NiveauxLus = NbNiveaux;
    ouverts.Textes = std::move(lu.Recueil.Textes);
    ouverts.Illisibles = std::move(lu.Illisibles);
    // A level gets one text at most: an unreadable one has a zero record, so checking that record
    // too would only report a second, misleading error.
    for (int i = 1; i <= NbNiveaux; ++i) {
        if (const auto& illisible = ouverts.Illisibles[i]) {
            ouvert.NiveauxIllisibles.push_back(i);
            ouvert.Endommages.push_back("Niveau " + std::to_string(i) +
                                        " endommagé : " + TexteErreurRecueil(*illisible) + ".");
        } else if (auto erreur = zelvik::VerifierNiveau(ouvert.Niveaux[i], i)) {
            ouvert.Endommages.push_back(std::move(*erreur));
        }
    }
    return ouverts;
}

} // namespace

TNiveauxOuverts OuvrirNiveaux(const std::filesystem::path& fichier) {
    if (EstCheminRecueil(fichier)) {
        return OuvrirRecueil(fichier);
    }
    TNiveauxOuverts ouverts;
    ouverts.Fichier = OuvrirFichierNiveaux(fichier);
    return ouverts;
}

TRecueil RecueilOuvert(const TNiveauxOuverts& ouverts) {
    return {ouverts.Textes, ouverts.Fichier.Niveaux};
}

std::optional<std::string> EnregistrerNiveaux(const std::filesystem::path& fichier,
                                              const TRecueil& recueil) {
    if (EstCheminRecueil(fichier)) {
        return EnregistrerOctets(fichier, EcrireRecueil(recueil));
    }
    return EnregistrerFichierNiveaux(fichier, recueil.Niveaux);
}

TChargementNiveaux ChargerNiveauxJeu(const std::filesystem::path& fichier, TEtatJeu& etat) {
    // Cleared before the form is known, so that marks left by an earlier pack do not outlive it,
    // even when this loading fails.
    etat.LignesIllisibles = {};
    if (!EstCheminRecueil(fichier)) {
        return ChargerFichierNiveaux(fichier, etat.Niveaux);
    }
    const TNiveauxOuverts ouverts = OuvrirRecueil(fichier);
    if (ouverts.Fichier.ErreurLecture) {
        return {false, *ouverts.Fichier.ErreurLecture};
    }
    etat.Niveaux = ouverts.Fichier.Niveaux;
    for (int i = 1; i <= NbNiveaux; ++i) {
        etat.LignesIllisibles[i] = ouverts.Illisibles[i] ? ouverts.Illisibles[i]->Ligne : 0;
    }
    return {true, {}};
}

} // namespace zelvik::niveaux
