#pragma once

#include "jeu/niveaux.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace zelvik::editeur {

// « Essayer »: the game itself started on the level being edited. The levels go to a file of the
// editor's own temporary folder, never to the user's file, and the folder stays as long as the
// launcher, for the games started from it to read.
class LanceurEssai {
  public:
    // Starts `programme` with its arguments in `dossier`, without waiting for it; false when it
    // could not be started.
    using TDemarreur = std::function<bool(const QString& programme, const QStringList& arguments,
                                          const QString& dossier)>;

    // By default, the game is found as JeuInstalle says and started detached.
    LanceurEssai();
    LanceurEssai(QString jeu, TDemarreur demarreur);
    ~LanceurEssai();

    // Writes the levels and starts the game on level `numero` (1..18) in the working directory,
    // where the game finds its pictures and sounds. The French text of what went wrong, or
    // nothing.
    std::optional<QString> Essayer(const TNiveaux& niveaux, int numero);
    // The file given to the last game started; empty before.
    QString DernierFichier() const { return dernierFichier_; }

    // The game beside the editor's own program (the build and the installed folder both put them
    // together), else the `zelvik` on the command search path; empty when there is none.
    static QString JeuInstalle();

  private:
    QString jeu_;
    TDemarreur demarreur_;
    std::unique_ptr<QTemporaryDir> dossier_;
    QString dernierFichier_;
    int essais_ = 0;
};

} // namespace zelvik::editeur
