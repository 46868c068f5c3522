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
    if (!EstLu(contenu)) {
        ouvert.ErreurLecture = std::get<1>(contenu);
        return ouverts;
    }
    TRecueilLu lu = LireRecueil(std::get<0>(contenu));
    if (lu.Erreur) {
        ouvert.ErreurLecture = "Recueil illisible : " + TexteErreurRecueil(*lu.Erreur) + ".";
        return ouverts;
    }
    ouvert.Niveaux = lu.Recueil.Niveaux;
    ouvert.NiveauxLus = NbNiveaux;
    ouverts.Textes = std::move(lu.Recueil.Textes);
    for (int i = 1; i <= NbNiveaux; ++i) {
        if (const auto& illisible = lu.Illisibles[i]) {
            ouverts.LignesIllisibles[i] = illisible->Ligne;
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
    etat.LignesIllisibles = {};
    if (!EstCheminRecueil(fichier)) {
        return ChargerFichierNiveaux(fichier, etat.Niveaux);
    }
    const TNiveauxOuverts ouverts = OuvrirRecueil(fichier);
    if (ouverts.Fichier.ErreurLecture) {
        return {false, *ouverts.Fichier.ErreurLecture};
    }
    etat.Niveaux = ouverts.Fichier.Niveaux;
    etat.LignesIllisibles = ouverts.LignesIllisibles;
    return {true, {}};
}

} // namespace zelvik::niveaux
