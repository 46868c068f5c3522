#include "ecrans/plateforme/son.h"

#include "ecrans/plateforme/entete_wav.h"
#include "jeu/chemins.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <system_error>
#include <vector>

namespace zelvik::ecrans {

namespace {

constexpr int TailleTampon = 1024;

bool OuvrirPilote() {
    // SDL would turn SIGINT and SIGTERM into events that nobody reads here: the program must
    // still end when it is told to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(FrequenceMixeur, MIX_DEFAULT_FORMAT, VoiesMixeur, TailleTampon) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The audio of the run, opened on first use and closed at the end of the program.
class TAudio {
  public:
    TAudio() {
        if (OuvrirPilote()) {
            ouvert_ = true;
            return;
        }
        // No sound device is no reason to refuse the game: it then plays without sound.
        sortie_ = TSortieAudio::Silencieuse;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ouvert_ = OuvrirPilote();
    }
    ~TAudio() {
        if (ouvert_) {
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    TAudio(const TAudio&) = delete;
    TAudio& operator=(const TAudio&) = delete;

    TSortieAudio Sortie() const { return sortie_; }
    bool Ouvert() const { return ouvert_; }

    // A channel of its own for each player, so that one sound never cuts another.
    int PrendreCanal() {
        for (std::size_t i = 0; i < pris_.size(); ++i) {
            if (!pris_[i]) {
                pris_[i] = true;
                return static_cast<int>(i);
            }
        }
        pris_.push_back(true);
        Mix_AllocateChannels(static_cast<int>(pris_.size()));
        return static_cast<int>(pris_.size()) - 1;
    }
    void RendreCanal(int canal) {
        Mix_HaltChannel(canal);
        pris_[static_cast<std::size_t>(canal)] = false;
    }

  private:
    TSortieAudio sortie_ = TSortieAudio::Peripherique;
    bool ouvert_ = false;
    std::vector<bool> pris_;
};

TAudio& Audio() {
    static TAudio audio;
    return audio;
}

std::string TexteEchec(std::string_view nom, std::string_view cause) {
    return "Impossible d'ouvrir le fichier " + std::string(nom) + " : " + std::string(cause) + ".";
}

// Without any audio output the players stay silent, but a broken file is still reported.
std::optional<std::string> VerifierSansAudio(std::string_view nom, const std::string& chemin) {
    SDL_AudioSpec format;
    Uint8* octets = nullptr;
    Uint32 taille = 0;
    if (SDL_LoadWAV(chemin.c_str(), &format, &octets, &taille) == nullptr) {
        return TexteEchec(nom, SDL_GetError());
    }
    SDL_FreeWAV(octets);
    return std::nullopt;
}

} // namespace

TSortieAudio OuvrirAudio() {
    return Audio().Sortie();
}

TLecteurSon::~TLecteurSon() {
    if (canal_ >= 0) {
        Audio().RendreCanal(canal_);
    }
    if (son_ != nullptr) {
        Mix_FreeChunk(son_);
    }
}

std::optional<std::string> TLecteurSon::Ouvrir(std::string_view nom,
                                               const std::filesystem::path& base) {
    const std::filesystem::path chemin = ResoudreChemin(nom, base);
    std::error_code erreur;
    // The audio library only says it could not open the file; say why when the file is absent.
    if (chemin.empty() || !std::filesystem::is_regular_file(chemin, erreur)) {
        return TexteEchec(nom, "fichier introuvable");
    }
    if (auto mensonge = VerifierTaillesFichierWav(chemin)) {
        return TexteEchec(nom, *mensonge);
    }
    if (!Audio().Ouvert()) {
        return VerifierSansAudio(nom, chemin.string());
    }
    Mix_Chunk* son = Mix_LoadWAV(chemin.string().c_str());
    if (son == nullptr) {
        return TexteEchec(nom, Mix_GetError());
    }
    if (son_ != nullptr) {
        Mix_HaltChannel(canal_);
        Mix_FreeChunk(son_);
    }
    son_ = son;
    if (canal_ < 0) {
        canal_ = Audio().PrendreCanal();
    }
    return std::nullopt;
}

void TLecteurSon::Jouer() {
    if (son_ == nullptr || Mix_Playing(canal_) != 0) {
        return;
    }
    if (Mix_PlayChannel(canal_, son_, 0) >= 0) {
        ++departs_;
    }
}

bool TLecteurSon::EnLecture() const {
    return son_ != nullptr && Mix_Playing(canal_) != 0;
}

} // namespace zelvik::ecrans
