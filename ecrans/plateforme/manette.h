#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

struct _SDL_GameController;

namespace zelvik::ecrans {
struct TSdl;
}

namespace zelvik::ecrans {

// What a gamepad can ask of the game: the four directions, a fire, a pause, a life given up.
enum class TCommande : std::uint8_t {
    Gauche,
    Haut,
    Droite,
    Bas,
    Feu,
    Pause,
    Abandon,
};

// The gamepads as a second keyboard. The D-pad and the left stick hold one direction, the last
// one pushed among those still held, and give it as a key held then released; A and B are the
// space bar, Start the pause, Back the key that gives up a life. Pads may come and go at any time;
// without any, nothing happens.
class TManettes {
  public:
    // Receives each change, as a key going down or up.
    using TRecepteur = std::function<void(TCommande commande, bool appui)>;

    explicit TManettes(TRecepteur recepteur);
    ~TManettes();
    TManettes(const TManettes&) = delete;
    TManettes& operator=(const TManettes&) = delete;

    // Opens the gamepads' subsystem once and reads it every 16 ms from then on. False when it
    // cannot be opened: the game then plays on the keyboard alone.
    bool Ouvrir();
    bool Ouvertes() const { return ouvertes_; }
    // Reads what the pads did since the last reading.
    void Sonder();
    // Gives the held direction again, as a held key repeats: after the game screen got the
    // focus back, say.
    void Rappeler();
    int NbManettes() const { return static_cast<int>(manettes_.size()); }

  private:
    // One held direction: which pad, from where (a D-pad button, or the stick), which way.
    struct TTenue {
        std::int32_t Manette;
        int Source;
        TCommande Direction;
    };

    void Brancher(int index);
    void Debrancher(std::int32_t manette);
    void Bouton(std::int32_t manette, int bouton, bool appui);
    void Manche(std::int32_t manette);
    void Tenir(std::int32_t manette, int source, std::optional<TCommande> direction);
    void DonnerDirection();

    TRecepteur recepteur_;
    const TSdl* sdl_ = nullptr; // once opened
    QTimer sondage_;
    bool ouvertes_ = false;
    std::map<std::int32_t, _SDL_GameController*> manettes_;
    std::vector<TTenue> tenues_; // the last pushed last
    std::optional<TCommande> direction_;
};

} // namespace zelvik::ecrans
