/*
 * Turns gamepad events into one held direction, plus separate fire, pause and give-up commands,
 * all passed to one receiver. Once Ouvrir has loaded the library, a timer calls Sonder, which
 * empties the event queue and hands the events to their handlers. D-pad and stick changes go
 * through Tenir, which keeps the holds in order of age; DonnerDirection then compares the newest
 * with the direction last given. The other buttons bypass that list.
 */
#include "ecrans/plateforme/manette.h"

#include "ecrans/plateforme/sdl.h"

#include <algorithm>
#include <cstdlib>

namespace zelvik::ecrans {

namespace {

constexpr int PeriodeSondage = 16; // milliseconds: one reading a frame
// The stick counts as pushed past half its travel, so that a worn stick at rest or a thumb
// resting on it moves nothing.
constexpr int ZoneMorte = 16384;
// Shares the Source field with the D-pad's button numbers, which start at 0, so -1 cannot be
// mistaken for a button.
constexpr int SourceManche = -1;

std::optional<TCommande> DirectionDuBouton(int bouton) {
    switch (bouton) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return TCommande::Gauche;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return TCommande::Haut;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return TCommande::Droite;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return TCommande::Bas;
    default:
        return std::nullopt;
    }
}

std::optional<TCommande> CommandeDuBouton(int bouton) {
    switch (bouton) {
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_B:
        return TCommande::Feu;
    case SDL_CONTROLLER_BUTTON_START:
        return TCommande::Pause;
    case SDL_CONTROLLER_BUTTON_BACK:
        return TCommande::Abandon;
    default:
        return std::nullopt;
    }
}

// The way the stick points, along its stronger axis, once it is out of the dead zone.
std::optional<TCommande> DirectionDuManche(int x, int y) {
    // One axis is enough: 16383 on both gives nothing, 16384 on either counts. The values are int,
    // so std::abs(-32768), the far end of an axis, does not overflow.
    if (std::max(std::abs(x), std::abs(y)) < ZoneMorte) {
        return std::nullopt;
    }
    // An exact diagonal goes to the horizontal: x = 20000, y = -20000 gives Droite, while y =
    // -20001 gives Haut.
    if (std::abs(x) >= std::abs(y)) {
        return x < 0 ? TCommande::Gauche : TCommande::Droite;
    }
    return y < 0 ? TCommande::Haut : TCommande::Bas;
}

} // namespace

TManettes::TManettes(TRecepteur recepteur) : recepteur_(std::move(recepteur)) {
    sondage_.setInterval(PeriodeSondage);
    QObject::connect(&sondage_, &QTimer::timeout, &sondage_, [this] { Sonder(); });
}

TManettes::~TManettes() {
    sondage_.stop();
    // The pads are closed while their subsystem is still up. An entry in the map implies that sdl_
    // is set, since Brancher opens pads through it.
    for (const auto& [numero, manette] : manettes_) {
        sdl_->GameControllerClose(manette);
    }
    if (ouvertes_) {
        sdl_->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool TManettes::Ouvrir() {
    if (ouvertes_) {
        return true;
    }
    // Loaded here, when a first game starts, not with the program.
    sdl_ = Sdl();
    if (sdl_ == nullptr) {
        return false;
    }
    // SIGINT and SIGTERM must still end the program: SDL would turn them into events.
    sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl_->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return false;
    }
    ouvertes_ = true;
    sondage_.start();
    // The pads already there are announced like the ones plugged in later.
    Sonder();
    return true;
}

void TManettes::Sonder() {
    if (!ouvertes_) {
        return;
    }
    SDL_Event evenement;
    while (sdl_->PollEvent(&evenement) != 0) {
        switch (evenement.type) {
        // Here "which" is a device index, good for opening the pad; in the events below it is the
        // instance id that keys manettes_.
        case SDL_CONTROLLERDEVICEADDED:
            Brancher(evenement.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Debrancher(evenement.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Bouton(evenement.cbutton.which, evenement.cbutton.button,
                   evenement.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (evenement.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                evenement.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                Manche(evenement.caxis.which);
            }
            break;
        default:
            break;
        }
    }
}

void TManettes::Rappeler() {
    if (direction_) {
        recepteur_(*direction_, true);
    }
}

void TManettes::Brancher(int index) {
    SDL_GameController* manette = sdl_->GameControllerOpen(index);
    if (manette == nullptr) {
        return;
    }
    const SDL_JoystickID numero =
        sdl_->JoystickInstanceID(sdl_->GameControllerGetJoystick(manette));
    // A pad announced twice is opened once.
    if (!manettes_.emplace(numero, manette).second) {
        // Opening an open pad raises its use count and returns the same pointer, so this close
        // gives back the extra use and leaves the pad open.
        sdl_->GameControllerClose(manette);
    }
}

void TManettes::Debrancher(std::int32_t manette) {
    const auto trouvee = manettes_.find(manette);
    if (trouvee == manettes_.end()) {
        return;
    }
    sdl_->GameControllerClose(trouvee->second);
    manettes_.erase(trouvee);
    // A pad pulled out lets go of everything it held.
    std::erase_if(tenues_, [manette](const TTenue& tenue) { return tenue.Manette == manette; });
    DonnerDirection();
}

void TManettes::Bouton(std::int32_t manette, int bouton, bool appui) {
    if (!manettes_.contains(manette)) {
        return;
    }
    if (const auto direction = DirectionDuBouton(bouton)) {
        // A release is passed as an empty direction, which removes the hold.
        Tenir(manette, bouton, appui ? direction : std::nullopt);
        return;
    }
    if (const auto commande = CommandeDuBouton(bouton)) {
        recepteur_(*commande, appui);
    }
}

void TManettes::Manche(std::int32_t manette) {
    const auto trouvee = manettes_.find(manette);
    if (trouvee == manettes_.end()) {
        return;
    }
    SDL_GameController* pad = trouvee->second;
    // The event tells of one axis, but the way depends on both, so both are read afresh.
    Tenir(manette, SourceManche,
          DirectionDuManche(sdl_->GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                            sdl_->GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)));
}

void TManettes::Tenir(std::int32_t manette, int source, std::optional<TCommande> direction) {
    const auto meme = std::find_if(tenues_.begin(), tenues_.end(), [&](const TTenue& tenue) {
        return tenue.Manette == manette && tenue.Source == source;
    });
    // The stick moving within the same way changes nothing.
    if (meme != tenues_.end() && direction && meme->Direction == *direction) {
        return;
    }
    // A source has at most one hold. The old one is removed and the new one appended, so a stick
    // that changes way becomes the latest push again.
    if (meme != tenues_.end()) {
        tenues_.erase(meme);
    }
    if (direction) {
        tenues_.push_back({manette, source, *direction});
    }
    DonnerDirection();
}

// With left held and up then pushed, the receiver gets Gauche down, then Haut down, with no Gauche
// up between. Letting go of up gives Gauche down again; letting go of left then gives Gauche up.
void TManettes::DonnerDirection() {
    const std::optional<TCommande> tenue =
        tenues_.empty() ? std::nullopt : std::optional(tenues_.back().Direction);
    if (tenue == direction_) {
        return;
    }
    const std::optional<TCommande> avant = direction_;
    // Updated before the receiver runs, so that a Rappeler called from it gives the new direction.
    // In the release branch "avant" has a value, because "tenue" is empty and differs from it.
    direction_ = tenue;
    if (tenue) {
        recepteur_(*tenue, true);
    } else {
        recepteur_(*avant, false);
    }
}

} // namespace zelvik::ecrans
