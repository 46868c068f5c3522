/*
 * Copies the visible part of a game state into a view held by value, which stays as it was when
 * the game moves on.
 */
#include "tools/robot/vue.h"

namespace zelvik::robot {

TVue VueDe(const TEtatJeu& etat, bool nouvelEssai, std::uint32_t ticksNiveau) {
    TVue vue;
    vue.Cases = etat.NiveauActuel.Plan;
    vue.EnFeu = etat.EnFeu;
    for (int j = 1; j <= MaxCadeaux; ++j) {
        // Slots beyond the level's own gifts stay hidden, whatever CadeauPris holds for them: with
        // 5 gifts, slot 6 is false.
        vue.CadeauVisible[j] = j <= etat.NiveauActuel.NbCadeaux && !etat.CadeauPris[j];
    }
    vue.CadeauxRestants = etat.CadeauxRestants;
    vue.PorteOuverte = etat.PorteOuverte;
    vue.Porte = {etat.PorteX, etat.PorteY};
    vue.Joueur = {{etat.JoueurX, etat.JoueurY}, etat.Touche, etat.JoueurTombe};
    vue.NbEnnemis = etat.NbEnnemis;
    for (int i = 1; i <= etat.NbEnnemis; ++i) {
        vue.Ennemis[i] = {
            {etat.EnnemiX[i], etat.EnnemiY[i]}, etat.EnnemiDir[i], etat.EnnemiTombe[i]};
    }
    vue.Vies = etat.Vies;
    vue.TicksNiveau = ticksNiveau;
    vue.NouvelEssai = nouvelEssai;
    return vue;
}

} // namespace zelvik::robot
