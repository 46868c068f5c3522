#include "ecrans/demarrage.h"
#include "ecrans/options_jeu.h"

#include <QApplication>

#include <cstdio>
#include <variant>

// Zelvik 2.0. Started from the folder that holds zelvdata/.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Qt has taken its own options out of argv: what is left is the game's.
    const auto analyse = zelvik::ecrans::AnalyserOptions(argc, argv);
    if (const auto* erreur = std::get_if<std::string>(&analyse)) {
        std::fputs(erreur->c_str(), stderr);
        return 2;
    }
    const auto& jeu = std::get<zelvik::ecrans::TOptionsJeu>(analyse);
    if (jeu.Aide) {
        std::fputs(zelvik::ecrans::UsageJeu.data(), stdout);
        return 0;
    }
    zelvik::ecrans::TOptionsDemarrage options;
    options.FichierNiveaux = jeu.FichierNiveaux;
    options.NiveauDepart = jeu.Niveau;
    options.Demonstration = jeu.Demonstration;
    options.ProposerGarderRecueil = jeu.RecueilOuvert;
    options.FichierRevoir = jeu.FichierRevoir;
    options.UnePartie = jeu.UnePartie;
    options.NbEnnemis = jeu.Ennemis;
    options.TypeDeJeu = jeu.TypeDeJeu;
    return zelvik::ecrans::Demarrer(application, options);
}
