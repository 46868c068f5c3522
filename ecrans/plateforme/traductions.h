#pragma once

class QCoreApplication;

namespace zelvik::ecrans {

// Qt's own words (the file dialogs, the standard buttons, the context menus) in French, as all
// of the program's own: the translations Qt ships, where the system has them. False when they
// are not installed; Qt then speaks English.
bool TraduireQtEnFrancais(QCoreApplication& application);

} // namespace zelvik::ecrans
