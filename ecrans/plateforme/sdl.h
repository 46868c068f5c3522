#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace zelvik::ecrans {

// The functions of SDL and of its mixer that the sounds and the gamepads use. The two libraries
// are loaded the first time they are needed, not with the program: linked in, they and the
// forty-odd libraries under them would be loaded and set up before the home screen could be
// shown, for sounds and pads that only serve later.
struct TSdl {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_SetHintWithPriority) SetHintWithPriority;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_GetError) GetError;
    decltype(&::SDL_TLSCleanup) TLSCleanup;
    decltype(&::SDL_RWFromFile) RWFromFile;
    decltype(&::SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&::SDL_FreeWAV) FreeWAV;
    decltype(&::SDL_PollEvent) PollEvent;
    decltype(&::SDL_GameControllerOpen) GameControllerOpen;
    decltype(&::SDL_GameControllerClose) GameControllerClose;
    decltype(&::SDL_GameControllerGetJoystick) GameControllerGetJoystick;
    decltype(&::SDL_GameControllerGetAxis) GameControllerGetAxis;
    decltype(&::SDL_JoystickInstanceID) JoystickInstanceID;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW_Mix;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;
};

// The two libraries, loaded on the first call from whichever thread; nullptr when they cannot
// be loaded, the reason then in RaisonSdlAbsente().
const TSdl* Sdl();
// Why the libraries could not be loaded, in French; empty when they were.
const std::string& RaisonSdlAbsente();

} // namespace zelvik::ecrans
