#include "tools/niveaux/niveaux_ouverts.h"

#include "tools/niveaux/lecture_bornee.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
    ouverts.Illisibles = std::move(lu.Illisibles);
    for (int i = 1; i <= NbNiveaux; ++i) {
        if (const auto& illisible = ouverts.Illisibles[i]) {
            ouvert.Endommages.push_back("Niveau " + std::to_string(i) +
                                        " endommagé : " + TexteErreurRecueil(*illisible) + ".");
        } else if (auto erreur = zelvik::VerifierNiveau(ouvert.Niveaux[i], i)) {
            ouvert.Endommages.push_back(std::move(*erreur));
        }
    }
    return ouverts;
}

// A FIFO, a device or a folder named as a level file: the reading would wait or fail on it.
bool EstFichierSpecial(const std::filesystem::path& fichier) {
    const int fd = ::open(fichier.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false; // the reading itself says why
    }
    struct stat etat {};
    const bool special = ::fstat(fd, &etat) == 0 && !S_ISREG(etat.st_mode);
    ::close(fd);
    return special;
}

} // namespace

TNiveauxOuverts OuvrirNiveaux(const std::filesystem::path& fichier) {
    if (EstCheminRecueil(fichier)) {
        return OuvrirRecueil(fichier);
    }
    TNiveauxOuverts ouverts;
    if (EstFichierSpecial(fichier)) {
        ouverts.Fichier.ErreurLecture = "Le fichier des niveaux n'est pas un fichier ordinaire.";
        return ouverts;
    }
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
    for (int i = 1; i <= NbNiveaux; ++i) {
        etat.LignesIllisibles[i] = ouverts.Illisibles[i] ? ouverts.Illisibles[i]->Ligne : 0;
    }
    return {true, {}};
}

} // namespace zelvik::niveaux
