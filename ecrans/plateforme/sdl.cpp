/*
 * Loads SDL and its mixer at run time and fills a table of function pointers from them. The first
 * call to Sdl or RaisonSdlAbsente does the loading, through a static in Chargement, and later
 * calls read the stored result. The outcome is all or nothing: a complete table, or none and a
 * reason.
 */
#include "ecrans/plateforme/sdl.h"

#include <dlfcn.h>

#include <optional>

namespace zelvik::ecrans {

namespace {

constexpr const char* BibliothequeSdl = "libSDL2-2.0.so.0";
constexpr const char* BibliothequeMixeur = "libSDL2_mixer-2.0.so.0";

// Raison is empty exactly when Fonctions is filled.
struct TChargement {
    std::optional<TSdl> Fonctions;
    std::string Raison;
};

template <typename Fonction>
bool Resoudre(void* bibliotheque, const char* nom, Fonction& fonction, std::string& raison) {
    // The pointer type is deduced from the table's field, so the cast follows the declaration in
    // the SDL headers.
    fonction = reinterpret_cast<Fonction>(dlsym(bibliotheque, nom));
    if (fonction == nullptr) {
        raison = std::string("fonction ") + nom + " absente de la bibliothèque son";
        return false;
    }
    return true;
}

TChargement Charger() {
    TChargement chargement;
    // Kept for the whole run: the sounds and the pads live until the program ends.
    void* sdl = dlopen(BibliothequeSdl, RTLD_LAZY | RTLD_GLOBAL);
    // The mixer is tried only after SDL itself, so a null here covers both failures, and dlerror()
    // still describes the one that happened.
    void* mixeur = sdl != nullptr ? dlopen(BibliothequeMixeur, RTLD_LAZY | RTLD_GLOBAL) : nullptr;
    if (mixeur == nullptr) {
        const char* erreur = dlerror();
        chargement.Raison = std::string("bibliothèque son introuvable (") +
                            (erreur != nullptr ? erreur : BibliothequeMixeur) + ")";
        return chargement;
    }
    TSdl f{};
    std::string& r = chargement.Raison;
    // The chain stops at the first missing function, so the reason names that one.
    const bool complet =
        Resoudre(sdl, "SDL_SetHint", f.SetHint, r) &&
        Resoudre(sdl, "SDL_SetHintWithPriority", f.SetHintWithPriority, r) &&
        Resoudre(sdl, "SDL_InitSubSystem", f.InitSubSystem, r) &&
        Resoudre(sdl, "SDL_QuitSubSystem", f.QuitSubSystem, r) &&
        Resoudre(sdl, "SDL_GetError", f.GetError, r) &&
        Resoudre(sdl, "SDL_TLSCleanup", f.TLSCleanup, r) &&
        Resoudre(sdl, "SDL_RWFromFile", f.RWFromFile, r) &&
        Resoudre(sdl, "SDL_LoadWAV_RW", f.LoadWAV_RW, r) &&
        Resoudre(sdl, "SDL_FreeWAV", f.FreeWAV, r) &&
        Resoudre(sdl, "SDL_PollEvent", f.PollEvent, r) &&
        Resoudre(sdl, "SDL_GameControllerOpen", f.GameControllerOpen, r) &&
        Resoudre(sdl, "SDL_GameControllerClose", f.GameControllerClose, r) &&
        Resoudre(sdl, "SDL_GameControllerGetJoystick", f.GameControllerGetJoystick, r) &&
        Resoudre(sdl, "SDL_GameControllerGetAxis", f.GameControllerGetAxis, r) &&
        Resoudre(sdl, "SDL_JoystickInstanceID", f.JoystickInstanceID, r) &&
        Resoudre(mixeur, "Mix_OpenAudio", f.OpenAudio, r) &&
        Resoudre(mixeur, "Mix_CloseAudio", f.CloseAudio, r) &&
        Resoudre(mixeur, "Mix_AllocateChannels", f.AllocateChannels, r) &&
        Resoudre(mixeur, "Mix_LoadWAV_RW", f.LoadWAV_RW_Mix, r) &&
        Resoudre(mixeur, "Mix_FreeChunk", f.FreeChunk, r) &&
        Resoudre(mixeur, "Mix_PlayChannelTimed", f.PlayChannelTimed, r) &&
        Resoudre(mixeur, "Mix_HaltChannel", f.HaltChannel, r) &&
        Resoudre(mixeur, "Mix_Playing", f.Playing, r);
    if (complet) {
        chargement.Fonctions = f;
    }
    return chargement;
}

// The static is initialised once, even with several threads calling, and a failure is kept too:
// nothing is tried again during the run. A static object whose constructor calls Sdl() is
// destroyed before this one, so its destructor can still use the table.
const TChargement& Chargement() {
    static const TChargement chargement = Charger();
    return chargement;
}

} // namespace

const TSdl* Sdl() {
    // Points into the static result, so the caller must not free it.
    const auto& fonctions = Chargement().Fonctions;
    return fonctions ? &*fonctions : nullptr;
}

const std::string& RaisonSdlAbsente() {
    return Chargement().Raison;
}

} // namespace zelvik::ecrans
