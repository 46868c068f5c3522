#pragma once

#include "ecrans/plateforme/messages.h"
#include "jeu/niveaux.h"
#include "support/niveaux_test.h"

#include <QImage>
#include <QRgb>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelvik::ecrans {
class TFormInst;
class TFormJeu;
class TFormMain;
} // namespace zelvik::ecrans

namespace zelvik::ecrans::test {

// The bytes of a Windows bitmap of the picture.
std::string OctetsBmp(const QImage& image);
// A 40 x 40 picture: black, with a square of `couleur` from (debut, debut) to (fin, fin)
// excluded; `fond` replaces the black when given.
QImage Carre(QRgb couleur, int debut, int fin, QRgb fond = qRgb(0, 0, 0));
// The bytes of a wave file: 16-bit mono silence lasting `millisecondes`.
std::string OctetsWav(int millisecondes);

// The colours of the made-up pictures, one per cell kind and one per frame.
QRgb CouleurCase(int kind);
QRgb CouleurSprite(int numero);
inline constexpr QRgb CouleurCadeau = 0xFFF0A000;
// Frame 0 is a large square, frame 1 a small one, the others a middle one; the gift is a middle
// square too. So a figure, a gift and another figure in one cell each leave a ring visible.
inline constexpr int DebutSprite0 = 5, FinSprite0 = 35;
inline constexpr int DebutSprite1 = 15, FinSprite1 = 25;
inline constexpr int DebutCadeau = 10, FinCadeau = 30;

// A data folder with every picture and sound the game screen opens, and, when asked, a level
// file. Each cell picture is its kind's colour with a black top-left pixel.
class TDonneesJeu {
  public:
    TDonneesJeu();
    const std::filesystem::path& Base() const { return dossier_.Chemin(); }
    void Ecrire(const std::filesystem::path& relatif, const std::string& octets) const {
        dossier_.Ecrire(relatif, octets);
    }
    void Supprimer(const std::filesystem::path& relatif) const;
    void EcrireNiveaux(const TNiveaux& niveaux) const;

  private:
    zelvik::test::TDossierTemp dossier_;
};

// Eighteen copies of a level: a wall floor on row 11, the player at (1, 10), one gift at
// (3, 10), the door at (5, 10), the enemies shut in concrete in the top right corner.
TNiveaux NiveauxCourts();

// Answers every box at once and writes it down while it lives; `reponse` runs for each box
// (closing a screen, for instance) as if the user did it while the box was up.
class TBoitesEnregistrees {
  public:
    explicit TBoitesEnregistrees(std::function<void(const TBoite&)> reponse = {});
    ~TBoitesEnregistrees();
    TBoitesEnregistrees(const TBoitesEnregistrees&) = delete;
    TBoitesEnregistrees& operator=(const TBoitesEnregistrees&) = delete;

    // "Titre: texte" for each box, in order.
    std::vector<std::string> Boites;
};

// A box nobody expects fails the test and returns at once, so that no test waits on one.
void RefuserLesBoites();

// The three screens of a whole game on `niveaux`: the home screen made on `donnees` and shown,
// the game screen loaded from it and linked, at the fastest speed.
void PreparerEcrans(const TDonneesJeu& donnees, const TNiveaux& niveaux,
                    std::optional<TFormMain>& formMain, TFormJeu& formJeu, TFormInst& formInst);

} // namespace zelvik::ecrans::test
