#pragma once

#include "jeu/niveaux.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace zelvik::editeur {

// The home screen's settings the try is played with.
struct TReglagesEssai {
    int Ennemis = 1;   // 1..4
    int TypeDeJeu = 0; // "Facile", "Normal", "Ardu"
    friend bool operator==(const TReglagesEssai&, const TReglagesEssai&) = default;
};

// The names of the game types, as the home screen shows them.
QStringList TypesDeJeu();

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
    // where the game finds its pictures and sounds, with these settings; the game ends with that
    // game, back to the editor. The French text of what went wrong, or nothing.
    std::optional<QString> Essayer(const TNiveaux& niveaux, int numero,
                                   const TReglagesEssai& reglages = {});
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
