/*
 * Plays a list of actions on the shared Etat and copies that state into one picture after the
 * start and one after each tick. The pictures hold their own copies, so they outlive the borrowed
 * state.
 */
#include "tools/niveaux/rejeu.h"

#include "jeu/etat.h"
#include "jeu/partie.h"
#include "tools/niveaux/etat_emprunte.h"

namespace zelvik::niveaux {

namespace {

TImageRejeu Photographier(int nbCadeaux) {
    TImageRejeu image;
    image.Joueur = {Etat.JoueurX, Etat.JoueurY};
    image.Plan = Etat.NiveauActuel.Plan;
    for (int x = ColonneMin; x <= ColonneMax; ++x) {
        for (int y = LigneMin; y <= LigneMax; ++y) {
            if (Etat.EnFeu(x, y)) {
                image.Feux.push_back({static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)});
            }
        }
    }
    // Gifts count from 1 and bits from 0: with gifts 1 and 3 taken, the mask is 1 | 4 = 5.
    for (int j = 1; j <= nbCadeaux; ++j) {
        image.CadeauxPris |= static_cast<std::uint32_t>(Etat.CadeauPris[j]) << (j - 1);
    }
    image.PorteOuverte = Etat.PorteOuverte;
    image.Reussi = Etat.NiveauReussi;
    return image;
}

} // namespace

std::vector<TImageRejeu> RejouerEnImages(const TNiveau& niveau,
                                         const std::vector<TAction>& actions) {
    std::vector<TImageRejeu> images;
    if (VerifierNiveau(niveau, 1)) {
        return images;
    }
    // Taken before the start overwrites Etat, and held until the last picture is copied.
    TEtatEmprunte emprunt;
    DemarrerNiveauSeul(niveau);
    const int nbCadeaux = std::min<int>(niveau.NbCadeaux, MaxCadeaux);
    images.push_back(Photographier(nbCadeaux));
    for (const TAction action : actions) {
        // Tested before the tick, so the completing tick still gets its picture: three actions,
        // completed by the second, give three pictures.
        if (Etat.NiveauReussi) {
            break;
        }
        Etat.Touche = action.Touche;
        Etat.DemandeFeu = action.Feu;
        MettreAJourJeu();
        images.push_back(Photographier(nbCadeaux));
    }
    return images;
}

} // namespace zelvik::niveaux
