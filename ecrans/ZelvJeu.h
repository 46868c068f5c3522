#pragma once

#include "ecrans/aide_robot.h"
#include "ecrans/fichiers_images.h"
#include "ecrans/plateforme/bitmap.h"
#include "ecrans/plateforme/fiche.h"
#include "ecrans/plateforme/manette.h"
#include "ecrans/plateforme/son.h"
#include "jeu/ecran.h"
#include "jeu/grille.h"
#include "jeu/niveaux.h"
#include "jeu/tableau.h"

#include <QTimer>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class QLabel;

namespace zelvik::ecrans {

class TSuiviPartie;

inline constexpr int NbSons = 6;

// Key codes the game screen knows, as the keyboard handlers read them.
enum : int {
    CodeAutreTouche = 0,
    CodeRetour = 8,
    CodePause = 19,
    CodeEchap = 27,
    CodeEspace = 32,
    CodeGauche = 37,
    CodeHaut = 38,
    CodeDroite = 39,
    CodeBas = 40,
    CodeAide = 112,
};

// The six sound players of the game screen, in the order of TSon.
using TSonsJeu = std::array<TLecteurSon, NbSons>;
// Opens the six sounds of `base`'s data folder, in the order of their players; the text of the
// first failure. Touches no screen: it may run on another thread while the screens are made.
std::optional<std::string> OuvrirSonsJeu(TSonsJeu& sons, const std::filesystem::path& base);

// Every picture file of the game screen read and decoded in the order FormCreate loads them (the
// 15 cells, the gift, the 40 frames), up to the first that fails. Touches no screen: it may run
// on another thread while the screens are made.
struct TImagesJeu {
    std::array<TBitmap, NbTypesCase> Cases;
    TBitmap Cadeau;
    std::array<TBitmap, NbSprites> Sprites;
    std::size_t Chargees = 0;          // how many were loaded before the failure, if any
    std::optional<std::string> Erreur; // the text of that failure
};
TImagesJeu ChargerImagesJeu(const std::filesystem::path& base);

// The key code of a key of the keyboard library; CodeAutreTouche for every other key.
int CodeTouche(int toucheQt);

// The game screen: the level picture, the three counters, the figures, the gifts, the open door,
// the six sound players and the game clock. It is the screen the rules draw on.
class TFormJeu final : public TFiche, public TEcran {
  public:
    TFormJeu();
    ~TFormJeu() override;

    // Opens the six sounds, in the order of their players; the text of the first failure.
    std::optional<std::string> OuvrirSons(const std::filesystem::path& base = ".");
    // Takes the six players opened by OuvrirSonsJeu.
    void PrendreSons(TSonsJeu&& sons) { sons_ = std::move(sons); }
    // Loads every picture a game needs and makes the gift and enemy images; stops at the first
    // picture that fails and returns its text.
    std::optional<std::string> FormCreate(const std::filesystem::path& base = ".");
    // The same with the pictures already read by ChargerImagesJeu.
    std::optional<std::string> FormCreate(const TImagesJeu& images);
    // Every picture loaded: a game can be played.
    bool ImagesChargees() const { return imagesChargees_; }

    void FormKeyDown(int code);
    void FormKeyUp(int code);
    void FormClose();
    // The screen no longer hears the keys (another window took the focus): every key counts as
    // released; a fire request already made still counts.
    void RelacherTouches();
    // Pause of a running game: the clock stops and the held direction is dropped until the
    // player closes the box "Jeu en pause.".
    void MettreEnPause();
    // Backspace: the player gives up this life, between two ticks of a game under way.
    void AbandonnerVie();

    // What runs the games of this screen and follows them: their record, or the replay of one.
    // None: the game alone.
    void Suivre(TSuiviPartie* suivi) { suivi_ = suivi; }
    TSuiviPartie* Suivi() const { return suivi_; }
    // The robot plays for the player: the game's record says so.
    void MarquerAide();
    // The level file the player named on the command line: its name heads the game's errors,
    // as it heads those of its reading. Nothing for the game's own levels.
    void NommerFichierNiveaux(std::string nom) { fichierNiveaux_ = std::move(nom); }

    // Screen operations of the rules.
    void DessinerCase(int gauche, int haut, TDessinCase dessin) override;
    void PlacerImage(TImageJeu image, int gauche, int haut) override;
    void MontrerSprite(TImageJeu image, std::uint8_t numero) override;
    void AfficherNombre(TCompteur compteur, int valeur) override;
    void JouerSon(TSon son) override;
    void ActiverHorloge(bool active) override;
    void FermerJeu() override;
    void AfficherMessage(TSorteMessage sorte, std::string_view texte) override;

    TLecteurSon& Lecteur(TSon son) { return sons_[static_cast<std::size_t>(son)]; }
    // The gamepads, opened when the screen is first shown.
    TManettes& Manettes() { return manettes_; }
    // The robot that plays instead of the player, for help (F1) or a demonstration.
    TPiloteRobot& Pilote() { return pilote_; }
    // Called each time the player hands his figure to the robot (F1): the game is one in which
    // help was used.
    std::function<void()> AideCommencee;

    // Components, bottom to top.
    TDecor* Decor;
    TImage* SigleCadeaux;
    TImage* SigleVies;
    TImage* SigleNiveau;
    QLabel* LabelCadeaux;
    QLabel* LabelNiveau;
    QLabel* LabelVies;
    TImage* ImagePorteOuv;
    TImage* ImageJou;
    TImage* ImageFeu;
    // Made by FormCreate, above all the others.
    TTableau<TImage*, 1, MaxCadeaux> ImagesCadeaux{};
    TTableau<TImage*, 1, MaxEnnemis> ImagesEnnemis{};

    std::array<TBitmap, NbTypesCase> ImagesCases;
    std::array<TBitmap, NbSprites> Sprites;
    QTimer Horloge;

  protected:
    void SurAffichage() override;
    void closeEvent(QCloseEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void keyReleaseEvent(QKeyEvent* evenement) override;
    bool focusNextPrevChild(bool suivant) override;

  private:
    TImage* ImageDe(TImageJeu image) const;
    QLabel* LabelDe(TCompteur compteur) const;
    // A gamepad's key, for the keyboard handlers, while this screen takes the keys.
    void CommandeManette(TCommande commande, bool appui);

    TSonsJeu sons_;
    bool imagesChargees_ = false;
    TSuiviPartie* suivi_ = nullptr;
    TManettes manettes_;
    std::string fichierNiveaux_;
    TPiloteRobot pilote_;
};

} // namespace zelvik::ecrans
