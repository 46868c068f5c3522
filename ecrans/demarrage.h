#pragma once

#include <QApplication>

#include <filesystem>
#include <functional>
#include <optional>

namespace zelvik::ecrans {

class TFormMain;

struct TOptionsDemarrage {
    // The folder that holds zelvdata/: the working directory for the program itself.
    std::filesystem::path Base = ".";
    // The level file to play instead of zelvdata's, when not empty.
    std::filesystem::path FichierNiveaux;
    // 1..18: a game starts at once at that level, with the home screen's settings as they are
    // at start-up; the home screen comes back when it ends. 0: the home screen only.
    int NiveauDepart = 0;
    // A demonstration game is played instead, from NiveauDepart or level 1; the home screen comes
    // back when it ends.
    bool Demonstration = false;
    // The pack was opened from a file manager: once the home screen shows, the game offers to
    // keep it among the player's packs.
    bool ProposerGarderRecueil = false;
    // A recorded game to play back once the home screen is shown; the home screen comes back
    // when it ends, or after the box that says why it cannot be played.
    std::filesystem::path FichierRevoir;
    // Where the games are recorded; nothing: the player's own folder.
    std::optional<std::filesystem::path> DossierParties;
    // With NiveauDepart: the program ends when that game ends, the home screen not shown again.
    bool UnePartie = false;
    // 1..4, and 0..2 ("Facile", "Normal", "Ardu"): the home screen's settings at start-up in
    // place of its own; 0 and -1 leave them as they are.
    int NbEnnemis = 0;
    int TypeDeJeu = -1;
    // Called once the home screen has been painted for the first time (measuring, tests).
    std::function<void(TFormMain&)> AccueilAffiche;
};

// The program: the application titled "Zelvik 2.0", its three screens made in order, then the
// home screen until it is closed. Returns the program's exit code.
int Demarrer(QApplication& application, const TOptionsDemarrage& options = {});

// The embedded pictures, the title and the icon of the program and Qt's own words in French,
// before any screen is made. The game and the editor both start with it.
void InitialiserApplication(QApplication& application);

} // namespace zelvik::ecrans
