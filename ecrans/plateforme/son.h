#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace zelvik::ecrans {

// The format the mixer is opened in, 16-bit samples: the shipped sounds are stored in it, so
// that none is converted when it is loaded.
inline constexpr int FrequenceMixeur = 44100;
inline constexpr int VoiesMixeur = 2;

// Where the sounds go: the machine's sound device, or, when none can be opened, a silent one
// that plays them all the same.
enum class TSortieAudio {
    Peripherique,
    Silencieuse,
};

// Opens the audio once for the whole run (audio only); later calls return the same answer.
TSortieAudio OuvrirAudio();

// To be called by a thread other than the program's main one that opened sounds, as it ends: SDL
// keeps data of its own for each thread (its error text), which it does not free by itself.
void FinirFilAudio();

// One sound player: a wave file opened once and kept, with a channel of its own.
class TLecteurSon {
  public:
    TLecteurSon() = default;
    ~TLecteurSon();
    TLecteurSon(const TLecteurSon&) = delete;
    TLecteurSon& operator=(const TLecteurSon&) = delete;
    // A player opened elsewhere (on another thread, say) can be handed to its screen.
    TLecteurSon(TLecteurSon&& autre) noexcept;
    TLecteurSon& operator=(TLecteurSon&& autre) noexcept;

    // Opens the file that the game names with "\" inside `base`. Returns the text to report
    // when it cannot be opened, full stop included.
    std::optional<std::string> Ouvrir(std::string_view nom,
                                      const std::filesystem::path& base = ".");

    // Starts the sound and returns at once. A sound that played to its end starts again from
    // its beginning; one that is still playing goes on undisturbed. A failure is ignored.
    void Jouer();

    bool EnLecture() const;
    // How many times Jouer actually started the sound.
    int Departs() const { return departs_; }

  private:
    void Liberer();

    Mix_Chunk* son_ = nullptr;
    int canal_ = -1;
    int departs_ = 0;
};

} // namespace zelvik::ecrans
