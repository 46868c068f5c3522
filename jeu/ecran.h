#pragma once

#include "jeu/grille.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelvik {

// The images of the game screen that the rules move around.
enum class TSorteImage : std::uint8_t {
    Joueur,       // ImageJou
    PorteOuverte, // ImagePorteOuv
    Cadeau,       // ImagesCadeaux[1..20]
    Ennemi,       // ImagesEnnemis[1..4]
};

struct TImageJeu {
    TSorteImage Sorte;
    std::uint8_t Numero = 0; // 1-based for gifts and enemies, 0 otherwise
    friend constexpr bool operator==(const TImageJeu&, const TImageJeu&) = default;
};

inline constexpr TImageJeu ImageJou{TSorteImage::Joueur};
inline constexpr TImageJeu ImagePorteOuv{TSorteImage::PorteOuverte};
constexpr TImageJeu ImageCadeau(int j) {
    return {TSorteImage::Cadeau, static_cast<std::uint8_t>(j)};
}
constexpr TImageJeu ImageEnnemi(int i) {
    return {TSorteImage::Ennemi, static_cast<std::uint8_t>(i)};
}

// What a cell drawing puts on the level picture: one of the 15 cell pictures, or the fire.
enum class TDessinCase : std::uint8_t {
};
constexpr TDessinCase DessinDeCase(TTypeCase kind) {
    return static_cast<TDessinCase>(kind);
}
inline constexpr TDessinCase DessinFeu = static_cast<TDessinCase>(NbTypesCase);

enum class TCompteur : std::uint8_t {
    Cadeaux,
    Niveau,
    Vies
};

// The six sound players, in the order the game screen opens them.
enum class TSon : std::uint8_t {
    Cadeau,
    PerduVie,
    NivFini,
    GameOver,
    ToutFini,
    PorteOuv
};

// The sound players' names on the game screen, by TSon.
inline constexpr std::array<std::string_view, 6> NomsLecteursSons = {
    "MPcadeau", "MPperduvie", "MPnivfini", "MPgameover", "MPtoutfini", "MPporteouv"};
constexpr std::string_view NomSon(TSon son) {
    return NomsLecteursSons[static_cast<std::size_t>(son)];
}

enum class TSorteMessage : std::uint8_t {
    Avertissement,
    Information,
    Erreur // a level that cannot be played; the game ends after it
};

inline constexpr int Cache = -100; // where a hidden image stands, Left and Top

// The only way the rules change what the player sees. Pixel coordinates are those of the game
// screen's client area; the level picture's (0, 0) is its top left corner.
class TEcran {
  public:
    virtual ~TEcran() = default;

    // Draws a 40 x 40 picture opaquely on the level picture at (gauche, haut).
    virtual void DessinerCase(int gauche, int haut, TDessinCase dessin) = 0;
    // Moves an image; (Cache, Cache) hides it.
    virtual void PlacerImage(TImageJeu image, int gauche, int haut) = 0;
    // Gives a figure's image the frame Sprites[numero], 0..39.
    virtual void MontrerSprite(TImageJeu image, std::uint8_t numero) = 0;
    virtual void AfficherNombre(TCompteur compteur, int valeur) = 0;
    // Starts a sound and returns at once.
    virtual void JouerSon(TSon son) = 0;
    virtual void ActiverHorloge(bool active) = 0;
    virtual void FermerJeu() = 0;
    // A modal box with one "OK" button; returns when it is closed. Lines are separated by '\r'.
    virtual void AfficherMessage(TSorteMessage sorte, std::string_view texte) = 0;

    void CacherImage(TImageJeu image) { PlacerImage(image, Cache, Cache); }
};

// The screen the rules draw on: the game screen once it exists, otherwise one that shows nothing.
// Installed per thread: rules run on any other thread show nothing.
TEcran& Ecran();
// Installs a screen (the game screen, a recording one); nullptr puts the blank one back. Returns
// the screen it replaces (nullptr for the blank one), for whoever puts it back later.
TEcran* ChoisirEcran(TEcran* ecran);

} // namespace zelvik
