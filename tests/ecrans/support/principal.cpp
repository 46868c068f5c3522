#include "ecrans/demarrage.h"
#include "support/donnees.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The screens run without a display and without a sound device unless told otherwise.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    // The player's own packs and settings stay out of the tests: every run starts with none.
    QTemporaryDir joueur;
    qputenv("XDG_DATA_HOME", QFile::encodeName(joueur.filePath(QStringLiteral("donnees"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(joueur.filePath(QStringLiteral("reglages"))));
    QApplication application(argc, argv);
    zelvik::ecrans::InitialiserApplication(application);
    zelvik::ecrans::test::RefuserLesBoites();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
