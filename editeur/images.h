#pragma once

#include "ecrans/fichiers_images.h"
#include "ecrans/plateforme/bitmap.h"
#include "editeur/miniature.h"
#include "jeu/niveaux.h"

#include <QImage>
#include <QRect>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

class QPainter;

namespace zelvik::editeur {

// The game's own pictures, loaded by the game's loader from the data folder: the cells, the
// gift and the figures' frames. A picture that cannot be loaded is drawn as a plain square of
// its own colour, so that the editor stays usable and says what is missing.
class ImagesEditeur {
  public:
    // Loads every picture it can from `base`, the folder that holds zelvdata/. The text of the
    // first failure, full stop included, or nothing.
    std::optional<std::string> Charger(const std::filesystem::path& base);

    // A 40 x 40 cell of this kind; a kind above 14 (a damaged level) shows as a warning square.
    void DessinerCase(QPainter& peintre, QPoint coin, int kind) const;
    // The gift and the starts, see-through, at a cell's corner; an enemy carries its number.
    void DessinerCadeau(QPainter& peintre, QPoint coin) const;
    void DessinerJoueur(QPainter& peintre, QPoint coin, int kindSous) const;
    void DessinerEnnemi(QPainter& peintre, QPoint coin, int kindSous, int numero) const;
    // What the game screen shows while a level is played: a burning cell, the open door (the
    // game's own pictures, built into the program).
    void DessinerFeu(QPainter& peintre, QPoint coin) const;
    void DessinerPorteOuverte(QPainter& peintre, QPoint coin) const;

    const QImage& Case(int kind) const;
    const QImage& Cadeau() const { return cadeau_; }
    // The same, already shrunk to a side of `TailleCaseMiniature` for the list of levels.
    const QImage& PetiteCase(int kind) const;
    const QImage& PetitCadeau() const { return petitCadeau_; }

  private:
    QImage Figure(bool joueur, int kindSous) const;

    std::array<QImage, NbTypesCase> cases_;
    QImage cadeau_;
    std::array<QImage, ecrans::NbSprites> sprites_;
    std::array<QImage, NbTypesCase + 1> petites_; // the last one for an unknown kind
    QImage petitCadeau_;
    QImage feu_;
    QImage porteOuverte_;
};

} // namespace zelvik::editeur
