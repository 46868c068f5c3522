#include "ecrans/demarrage.h"
#include "support/donnees.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

// The screens run without a display and without a sound device unless told otherwise.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    // The games the tests play are recorded beside them, never among the player's own.
    qputenv("XDG_DATA_HOME",
            QDir::current().absoluteFilePath(QStringLiteral("xdg-donnees")).toLocal8Bit());
    QApplication application(argc, argv);
    zelvik::ecrans::InitialiserApplication(application);
    zelvik::ecrans::test::RefuserLesBoites();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
