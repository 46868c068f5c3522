#pragma once

#include <QApplication>

#include <filesystem>
#include <functional>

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
    // The pack was opened from a file manager: once the home screen shows, the game offers to
    // keep it among the player's packs.
    bool ProposerGarderRecueil = false;
    // Called once the home screen has been painted for the first time (measuring, tests).
    std::function<void(TFormMain&)> AccueilAffiche;
};

// The program: the application titled "Zelvik 2.0", its three screens made in order, then the
// home screen until it is closed. Returns the program's exit code.
int Demarrer(QApplication& application, const TOptionsDemarrage& options = {});

// The embedded pictures, the title and the icon of the program, before any screen is made.
void InitialiserApplication(QApplication& application);

} // namespace zelvik::ecrans
