#pragma once

#include <QApplication>

#include <filesystem>
#include <functional>

namespace zelvik::ecrans {

class TFormMain;

struct TOptionsDemarrage {
    // The folder that holds zelvdata/: the working directory for the program itself.
    std::filesystem::path Base = ".";
    // Called once the home screen has been painted for the first time (measuring, tests).
    std::function<void(TFormMain&)> AccueilAffiche;
};

// The program: the application titled "Zelvik 2.0", its three screens made in order, then the
// home screen until it is closed. Returns the program's exit code.
int Demarrer(QApplication& application, const TOptionsDemarrage& options = {});

// The embedded pictures, the title and the icon of the program, before any screen is made.
void InitialiserApplication(QApplication& application);

} // namespace zelvik::ecrans
