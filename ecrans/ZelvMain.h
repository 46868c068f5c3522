#pragma once

#include "ecrans/plateforme/fiche.h"
#include "jeu/niveaux.h"
#include "tools/niveaux/recueils_disponibles.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace zelvik::ecrans {

class TFormJeu;
class TFormInst;

// The speed the home screen offers first, of its five steps 0..4.
inline constexpr int PositionVitesseDepart = 2;

// The home screen's settings turned into the game's.
constexpr int IntervalleHorloge(int positionVitesse) {
    return 150 - 25 * positionVitesse;
}
// "Facile" 7, "Normal" 4, "Ardu" 1; nothing for any other item.
constexpr std::optional<std::uint8_t> FacteurDeDifficulte(int item) {
    constexpr std::array<std::uint8_t, 3> facteurs = {7, 4, 1};
    if (item < 0 || item >= static_cast<int>(facteurs.size())) {
        return std::nullopt;
    }
    return facteurs[static_cast<std::size_t>(item)];
}
// The game is laid out for 800 x 600 pixels at least.
constexpr bool ResolutionSuffisante(QSize ecran) {
    return ecran.height() >= 600 && ecran.width() >= 800;
}

// The title picture decoded from the program's resource, or the text of the box that says why it
// could not be. Touches no screen: it may run on another thread while the home screen is made.
struct TTitreDecode {
    QImage Image;
    QString Erreur;
};
TTitreDecode DecoderTitre();

// The home screen, the program's main window: the title picture, the settings of the next game,
// the instructions and "Jouer". A lower-case letter typed on it chooses the next starting level.
class TFormMain final : public TFiche {
  public:
    // Builds the components, the title picture given by `titre`, then runs InitPgm on the
    // levels found in `base`, or on the level file `fichierNiveaux` when it is given.
    explicit TFormMain(const std::filesystem::path& base = ".",
                       std::filesystem::path fichierNiveaux = {},
                       const std::function<TTitreDecode()>& titre = DecoderTitre);

    // The screen-size check, the one seeding of the generator, the reading of the levels.
    void InitPgm(const std::filesystem::path& base);
    void BoutonJeuClick();
    void BoutonInstructionsClick();
    void ModeTriche(std::uint8_t touche);

    // The screens the buttons open, made after this one.
    void Relier(TFormJeu& formJeu, TFormInst& formInst);
    // The same, with the instructions screen made by `instructions` when it is first asked for.
    void Relier(TFormJeu& formJeu, std::function<TFormInst&()> instructions);
    // The screen was found too small: the program ends as soon as its message loop runs.
    bool FinDemandee() const { return finDemandee_; }
    int ItemDifficulte() const;

    TImage* ImageTitre;
    QLabel* LabelVitesse;
    QLabel* LabelEnnemis;
    QLabel* LabelLente;
    QLabel* LabelRapide;
    QLabel* Label1Ennemi;
    QLabel* Label4Ennemis;
    QPushButton* BoutonInstructions;
    QPushButton* BoutonJeu;
    QSlider* TrackVitesse;
    QSlider* TrackEnnemis;
    QGroupBox* Difficulte;
    std::array<QRadioButton*, 3> ItemsDifficulte;
    // The pack to play, only when the player has packs besides the game's own levels and no
    // level file was named on the command line.
    QComboBox* ListeRecueils = nullptr;
    const std::vector<niveaux::TRecueilDisponible>& Recueils() const { return recueils_; }
    // The level file the next game is played on: the one named on the command line, the pack
    // chosen, or the game's own.
    std::filesystem::path FichierNiveauxJoues() const;
    // Told of the level file once the player has chosen another pack and it has been read.
    std::function<void(const std::filesystem::path&)> RecueilChange;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    TChargementNiveaux LireNiveauxChoisis(const std::filesystem::path& base);
    void ChoisirRecueil(int index);

    TFormJeu* formJeu_ = nullptr;
    std::vector<niveaux::TRecueilDisponible> recueils_;
    std::filesystem::path base_;
    std::function<TFormInst&()> formInst_;
    bool finDemandee_ = false;
    std::filesystem::path fichierNiveaux_;
};

} // namespace zelvik::ecrans
