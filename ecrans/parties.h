#pragma once

#include "jeu/ecran.h"
#include "jeu/hasard.h"
#include "jeu/niveaux.h"
#include "tools/partie/enregistrement.h"
#include "tools/partie/enregistreur.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace zelvik::ecrans {

class TFormJeu;

// What runs the games of the game screen and follows them: the screen hands it the start of a
// game, each clock tick and its closing, and it runs the rules for them.
class TSuiviPartie {
  public:
    virtual ~TSuiviPartie() = default;
    // The screen is shown: the new game.
    virtual void NouvellePartie() = 0;
    // One clock tick.
    virtual void Tick() = 0;
    // The screen has closed: the game is over.
    virtual void Fin() = 0;
    // The robot plays for the player from now on.
    virtual void MarquerAide() {}
    // Whether the player may hand his figure to the robot in these games.
    virtual bool AccepteAide() const { return true; }
};

// The level file the games are played on, as a record names it.
struct TNiveauxJoues {
    std::filesystem::path Fichier; // absolute
    std::string Sha256;            // empty when the file could not be read
};
TNiveauxJoues ReconnaitreNiveaux(const std::filesystem::path& fichier);

// Every game played in the window, recorded as it goes in the player's folder of records.
class TEnregistrementJeu final : public TSuiviPartie {
  public:
    // `dossier`: where records go; nothing: the player's own folder (DossierParties).
    TEnregistrementJeu(const TFormJeu& formJeu, TNiveauxJoues niveaux,
                       std::optional<std::filesystem::path> dossier = std::nullopt);

    void NouvellePartie() override;
    void Tick() override;
    void Fin() override;
    void MarquerAide() override { enregistreur_.MarquerAide(); }

    const partie::TEnregistreur& Enregistreur() const { return enregistreur_; }
    const TNiveauxJoues& Niveaux() const { return niveaux_; }
    // The player chose another pack: the next games are played on it.
    void ChangerNiveaux(TNiveauxJoues niveaux) { niveaux_ = std::move(niveaux); }

  private:
    const TFormJeu& formJeu_;
    TNiveauxJoues niveaux_;
    std::optional<std::filesystem::path> dossier_;
    partie::TEnregistreur enregistreur_;
    bool reglesEnCours_ = false; // the rules run: a closing now is their outcome
};

// A recorded game played again on the game screen: the same pictures, sounds and boxes, each
// box answered by itself after a second; the player's keys do nothing, the pause works.
class TRevoirPartie final : public TSuiviPartie, public TEcran {
  public:
    explicit TRevoirPartie(TFormJeu& formJeu);
    ~TRevoirPartie() override;
    TRevoirPartie(const TRevoirPartie&) = delete;
    TRevoirPartie& operator=(const TRevoirPartie&) = delete;

    // Reads the record and plays it on the game screen until it ends or the screen is closed;
    // everything the replay changed is put back afterwards (generator, levels, caption). Returns
    // the text of the box to show when the record cannot be played.
    std::optional<std::string> Revoir(const std::filesystem::path& fichier,
                                      const TNiveauxJoues& niveauxCharges);

    // How long a box waits before it answers itself.
    static constexpr int AttenteBoite = 1000; // milliseconds

    void NouvellePartie() override;
    void Tick() override;
    void Fin() override;
    bool AccepteAide() const override { return false; }

    // Screen operations: the game screen's, boxes answering themselves.
    void DessinerCase(int gauche, int haut, TDessinCase dessin) override;
    void PlacerImage(TImageJeu image, int gauche, int haut) override;
    void MontrerSprite(TImageJeu image, std::uint8_t numero) override;
    void AfficherNombre(TCompteur compteur, int valeur) override;
    void JouerSon(TSon son) override;
    void ActiverHorloge(bool active) override;
    void FermerJeu() override;
    void AfficherMessage(TSorteMessage sorte, std::string_view texte) override;

  private:
    TFormJeu& formJeu_;
    std::string touches_;
    std::size_t suivante_ = 0;
    int boites_ = 0; // boxes shown so far: a late answer goes to its own box only
};

} // namespace zelvik::ecrans
