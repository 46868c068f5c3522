#include "ecrans/plateforme/son.h"

#include "ecrans/plateforme/entete_wav.h"
#include "ecrans/plateforme/sdl.h"
#include "jeu/chemins.h"
#include "jeu/niveaux.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <vector>

namespace zelvik::ecrans {

namespace {

constexpr int TailleTampon = 1024;

bool OuvrirPilote(const TSdl& sdl) {
    // SDL would turn SIGINT and SIGTERM into events that nobody reads here: the program must
    // still end when it is told to.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (sdl.OpenAudio(FrequenceMixeur, MIX_DEFAULT_FORMAT, VoiesMixeur, TailleTampon) != 0) {
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The audio of the run, opened on first use and closed at the end of the program.
class TAudio {
  public:
    TAudio() : sdl_(Sdl()) {
        if (sdl_ == nullptr) {
            sortie_ = TSortieAudio::Silencieuse;
            return;
        }
        if (OuvrirPilote(*sdl_)) {
            ouvert_ = true;
            return;
        }
        // No sound device is no reason to refuse the game: it then plays without sound.
        sortie_ = TSortieAudio::Silencieuse;
        sdl_->SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ouvert_ = OuvrirPilote(*sdl_);
    }
    ~TAudio() {
        if (ouvert_) {
            sdl_->HaltChannel(-1);
            sdl_->CloseAudio();
            sdl_->QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    TAudio(const TAudio&) = delete;
    TAudio& operator=(const TAudio&) = delete;

    TSortieAudio Sortie() const { return sortie_; }
    bool Ouvert() const { return ouvert_; }
    // The libraries, or nullptr when they could not be loaded.
    const TSdl* Bibliotheque() const { return sdl_; }

    // A channel of its own for each player, so that one sound never cuts another.
    int PrendreCanal() {
        for (std::size_t i = 0; i < pris_.size(); ++i) {
            if (!pris_[i]) {
                pris_[i] = true;
                return static_cast<int>(i);
            }
        }
        pris_.push_back(true);
        sdl_->AllocateChannels(static_cast<int>(pris_.size()));
        return static_cast<int>(pris_.size()) - 1;
    }
    void RendreCanal(int canal) {
        sdl_->HaltChannel(canal);
        pris_[static_cast<std::size_t>(canal)] = false;
    }

  private:
    const TSdl* sdl_;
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

// The audio library's reason is English and technical: it goes to the error stream, with the
// file's path, and the box says in French what it means for the player.
std::string EchecBibliotheque(std::string_view nom, const std::string& chemin, const char* raison) {
    std::fprintf(stderr, "%s : %s\n", chemin.c_str(), raison);
    return TexteEchec(nom, "son illisible, format audio abîmé ou inconnu");
}

// Why the resolved path is no sound file to open, or nothing: the audio library would only say
// it could not read it, and would block on a FIFO or read a device without end.
std::optional<std::string> RaisonFichierInutilisable(const std::filesystem::path& chemin) {
    if (chemin.empty()) {
        return std::string("fichier introuvable");
    }
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) != 0) {
        return errno == ELOOP ? std::string("boucle de liens symboliques")
                              : std::string("fichier introuvable");
    }
    if (!S_ISREG(etat.st_mode)) {
        return std::string(NatureFichier(etat.st_mode)) + ", pas un fichier ordinaire";
    }
    return std::nullopt;
}

// Without any audio output the players stay silent, but a broken file is still reported.
std::optional<std::string> VerifierSansAudio(const TSdl& sdl, std::string_view nom,
                                             const std::string& chemin) {
    SDL_AudioSpec format;
    Uint8* octets = nullptr;
    Uint32 taille = 0;
    if (sdl.LoadWAV_RW(sdl.RWFromFile(chemin.c_str(), "rb"), 1, &format, &octets, &taille) ==
        nullptr) {
        return EchecBibliotheque(nom, chemin, sdl.GetError());
    }
    sdl.FreeWAV(octets);
    return std::nullopt;
}

} // namespace

TSortieAudio OuvrirAudio() {
    return Audio().Sortie();
}

void FinirFilAudio() {
    if (const TSdl* sdl = Sdl()) {
        sdl->TLSCleanup();
    }
}

TLecteurSon::~TLecteurSon() {
    Liberer();
}

TLecteurSon::TLecteurSon(TLecteurSon&& autre) noexcept
    : son_(std::exchange(autre.son_, nullptr)), canal_(std::exchange(autre.canal_, -1)),
      departs_(std::exchange(autre.departs_, 0)) {}

TLecteurSon& TLecteurSon::operator=(TLecteurSon&& autre) noexcept {
    if (this != &autre) {
        Liberer();
        son_ = std::exchange(autre.son_, nullptr);
        canal_ = std::exchange(autre.canal_, -1);
        departs_ = std::exchange(autre.departs_, 0);
    }
    return *this;
}

void TLecteurSon::Liberer() {
    if (canal_ >= 0) {
        Audio().RendreCanal(canal_);
        canal_ = -1;
    }
    if (son_ != nullptr) {
        Audio().Bibliotheque()->FreeChunk(son_);
        son_ = nullptr;
    }
}

std::optional<std::string> TLecteurSon::Ouvrir(std::string_view nom,
                                               const std::filesystem::path& base) {
    const std::filesystem::path chemin = ResoudreChemin(nom, base);
    if (auto raison = RaisonFichierInutilisable(chemin)) {
        return TexteEchec(nom, *raison);
    }
    if (auto mensonge = VerifierTaillesFichierWav(chemin)) {
        return TexteEchec(nom, *mensonge);
    }
    const TSdl* sdl = Audio().Bibliotheque();
    if (sdl == nullptr) {
        return TexteEchec(nom, RaisonSdlAbsente());
    }
    if (!Audio().Ouvert()) {
        return VerifierSansAudio(*sdl, nom, chemin.string());
    }
    Mix_Chunk* son = sdl->LoadWAV_RW_Mix(sdl->RWFromFile(chemin.string().c_str(), "rb"), 1);
    if (son == nullptr) {
        return EchecBibliotheque(nom, chemin.string(), sdl->GetError());
    }
    if (son_ != nullptr) {
        sdl->HaltChannel(canal_);
        sdl->FreeChunk(son_);
    }
    son_ = son;
    if (canal_ < 0) {
        canal_ = Audio().PrendreCanal();
    }
    return std::nullopt;
}

void TLecteurSon::Jouer() {
    if (son_ == nullptr) {
        return;
    }
    const TSdl& sdl = *Audio().Bibliotheque();
    if (sdl.Playing(canal_) != 0) {
        return;
    }
    if (sdl.PlayChannelTimed(canal_, son_, 0, -1) >= 0) {
        ++departs_;
    }
}

bool TLecteurSon::EnLecture() const {
    return son_ != nullptr && Audio().Bibliotheque()->Playing(canal_) != 0;
}

} // namespace zelvik::ecrans
