#include "ecrans/demarrage.h"

#include <QApplication>

// Zelvik 2.0. Started from the folder that holds zelvdata/.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return zelvik::ecrans::Demarrer(application);
}
