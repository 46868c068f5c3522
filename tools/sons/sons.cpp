// zelvik-sons RACINE
//     Synthesises the game's six sounds into RACINE/zelvdata/: 16-bit stereo PCM wave files at
//     44100 Hz, made of plain tones with soft attacks and decays, the same bytes every time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The format the game opens its mixer in (ecrans/plateforme/son.h): a sound stored so is played
// as it is, with nothing converted when the game loads it at start-up.
constexpr int Frequence = 44100;
constexpr int NbVoies = 2;
constexpr int OctetsEchantillon = 2;

enum class TTimbre {
    Cloche, // sine with a bright overtone, for chimes
    Carre,  // soft square, for fanfares
    Glisse, // sine sliding to the note's end frequency
};

// Times count from the start of the sound, not from the previous note, so notes may overlap and
// their order in a list does not matter. Hz and HzFin apply whatever the timbre.
struct TNote {
    double Debut; // seconds
    double Duree; // seconds
    double Hz;
    double HzFin;  // for a slide; equal to Hz otherwise
    double Volume; // 0..1
    TTimbre Timbre;
};

// `phase` is in radians. Each timbre stays within -1..1, so a note is never louder than its
// Volume; the square peaks near 0.8, as tanh(3) is about 0.995.
double Onde(TTimbre timbre, double phase) {
    const double s = std::sin(phase);
    switch (timbre) {
    case TTimbre::Cloche:
        return 0.75 * s + 0.25 * std::sin(2.0 * phase);
    case TTimbre::Carre:
        return std::tanh(3.0 * s) * 0.8;
    case TTimbre::Glisse:
        return s;
    }
    return s;
}

// Renders one channel by adding every note into a shared buffer. Overlapping notes may sum beyond
// 1; Wave does the clamping.
std::vector<double> Mixer(const std::vector<TNote>& notes) {
    double fin = 0;
    for (const auto& n : notes) {
        fin = std::max(fin, n.Debut + n.Duree);
    }
    // The extra sample leaves room after truncation and gives an empty list one silent sample. A
    // single note of 0.25 s fills indexes 0..11024 of 11026.
    std::vector<double> mix(static_cast<std::size_t>(fin * Frequence) + 1, 0.0);
    for (const auto& n : notes) {
        const int debut = static_cast<int>(n.Debut * Frequence);
        const int longueur = static_cast<int>(n.Duree * Frequence);
        double phase = 0;
        for (int i = 0; i < longueur; ++i) {
            const double t = static_cast<double>(i) / longueur;
            const double hz = n.Hz + (n.HzFin - n.Hz) * t;
            // The phase is accumulated because the frequency may change at each sample.
            // Multiplying the current frequency by the elapsed time would make a slide travel
            // twice its interval.
            phase += 2 * std::numbers::pi * hz / Frequence;
            // A linear rise over 441 samples (10 ms) starts the note from zero, which avoids a
            // click.
            const double attaque = std::min(1.0, i / (0.01 * Frequence));
            // The decay brings the note close to zero at its end: halfway through, 0.5^1.6 leaves
            // about a third of the level.
            const double enveloppe = attaque * std::pow(1.0 - t, 1.6);
            mix[static_cast<std::size_t>(debut + i)] +=
                n.Volume * enveloppe * Onde(n.Timbre, phase);
        }
    }
    return mix;
}

// Appends the low `octets` bytes of `v`, least significant first as RIFF requires: 44100 (0xAC44)
// on 4 bytes gives 44 AC 00 00.
void Ajouter(std::string& s, std::uint32_t v, int octets) {
    for (int k = 0; k < octets; ++k) {
        s += static_cast<char>((v >> (8 * k)) & 0xFF);
    }
}

std::string Wave(const std::vector<double>& echantillons) {
    constexpr int octetsTrame = NbVoies * OctetsEchantillon;
    const auto taille = static_cast<std::uint32_t>(echantillons.size() * octetsTrame);
    std::string s = "RIFF";
    // The RIFF size excludes its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    Ajouter(s, 36 + taille, 4);
    s += "WAVEfmt ";
    Ajouter(s, 16, 4);
    Ajouter(s, 1, 2); // PCM
    Ajouter(s, NbVoies, 2);
    Ajouter(s, Frequence, 4);
    Ajouter(s, Frequence * octetsTrame, 4);
    Ajouter(s, octetsTrame, 2);
    Ajouter(s, 8 * OctetsEchantillon, 2);
    s += "data";
    Ajouter(s, taille, 4);
    for (const double e : echantillons) {
        // Clamping must precede the conversion: a sum of 1.2 would give 36000, which does not fit
        // 16 bits.
        const double borne = std::clamp(e, -1.0, 1.0);
        const auto v = static_cast<std::int16_t>(std::lround(borne * 30000));
        // The same sample on both sides: the sounds come from the middle.
        for (int voie = 0; voie < NbVoies; ++voie) {
            Ajouter(s, static_cast<std::uint16_t>(v), OctetsEchantillon);
        }
    }
    return s;
}

// Notes of the equal-tempered scale, A4 = 440 Hz.
double Note(int demiTonsDepuisLa4) {
    return 440.0 * std::pow(2.0, demiTonsDepuisLa4 / 12.0);
}

// Semitones from A4, so adding or subtracting 12 moves an octave: Do5 is 3, Do4 is -9.
constexpr int Do5 = 3, Mi5 = 7, Sol5 = 10, Do6 = 15, Mi6 = 19, Sol6 = 22, Si5 = 14;
constexpr int La4 = 0, Fa4 = -4, Re4 = -7, Do4 = -9, Sol4 = -2, Mib4 = -6, Si3 = -10;

// Starts a note every `pas` seconds from `depart`, at constant pitch. A `duree` longer than `pas`
// lets each note ring under the next.
std::vector<TNote> Melodie(const std::vector<int>& notes, double pas, double duree, double volume,
                           TTimbre timbre, double depart = 0) {
    std::vector<TNote> sortie;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const double hz = Note(notes[k]);
        sortie.push_back({depart + pas * static_cast<double>(k), duree, hz, hz, volume, timbre});
    }
    return sortie;
}

std::vector<TNote> Cadeau() {
    return Melodie({Mi6, Si5 + 5}, 0.07, 0.22, 0.5, TTimbre::Cloche);
}

std::vector<TNote> PorteOuverte() {
    auto notes = Melodie({Do5, Mi5, Sol5, Do6, Mi6}, 0.08, 0.35, 0.4, TTimbre::Cloche);
    notes.push_back({0.42, 0.5, Note(Sol6), Note(Sol6), 0.3, TTimbre::Cloche});
    return notes;
}

// Each slide starts at the pitch and time where the previous one ends, but with its own attack and
// decay, so three falls are heard.
std::vector<TNote> PerduVie() {
    return {{0.0, 0.25, Note(La4), Note(Fa4), 0.45, TTimbre::Glisse},
            {0.25, 0.25, Note(Fa4), Note(Re4), 0.45, TTimbre::Glisse},
            {0.5, 0.45, Note(Re4), Note(Si3), 0.45, TTimbre::Glisse}};
}

std::vector<TNote> JeuTermine() {
    auto notes = Melodie({Sol4, Mib4, Do4}, 0.38, 0.5, 0.35, TTimbre::Carre);
    // 1.14 is 3 * 0.38, the next beat of the melody; this last note slides down an octave.
    notes.push_back({1.14, 1.1, Note(Do4), Note(Do4 - 12), 0.35, TTimbre::Carre});
    return notes;
}

std::vector<TNote> NiveauFini() {
    auto notes = Melodie({Do5, Mi5, Sol5, Mi5, Sol5, Do6}, 0.11, 0.2, 0.3, TTimbre::Carre);
    notes.push_back({0.66, 0.5, Note(Do6), Note(Do6), 0.3, TTimbre::Cloche});
    return notes;
}

std::vector<TNote> ToutFini() {
    auto notes = Melodie({Do5, Do5, Do5, Sol5, Mi5, Sol5, Do6}, 0.14, 0.22, 0.28, TTimbre::Carre);
    // A slower line under the tune, both starting at 0.
    for (const auto& n : Melodie({Do4, Mi5 - 12, Sol4, Do5}, 0.25, 0.45, 0.18, TTimbre::Cloche)) {
        notes.push_back(n);
    }
    // The closing chord enters while the tune's last note, from 0.84 to 1.06, still fades. Its
    // four notes add up to 0.72 at most.
    const double fin = 1.0;
    for (const int n : {Do5, Mi5, Sol5, Do6}) {
        notes.push_back({fin, 1.6, Note(n), Note(n), 0.18, TTimbre::Cloche});
    }
    return notes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : zelvik-sons RACINE\n");
        return 2;
    }
    const fs::path dossier = fs::path(argv[1]) / "zelvdata";
    fs::create_directories(dossier);
    const std::pair<const char*, std::vector<TNote>> sons[] = {
        {"cadeau.wav", Cadeau()},      {"porteouv.wav", PorteOuverte()},
        {"perduvie.wav", PerduVie()},  {"gameover.wav", JeuTermine()},
        {"nivfini.wav", NiveauFini()}, {"toutfini.wav", ToutFini()}};
    for (const auto& [nom, notes] : sons) {
        std::ofstream sortie(dossier / nom, std::ios::binary | std::ios::trunc);
        // The whole file is built in memory because the header holds the data size.
        const std::string octets = Wave(Mixer(notes));
        sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
        // Also catches a file that could not be opened. Sounds already written stay in place.
        if (!sortie) {
            std::fprintf(stderr, "zelvik-sons : écriture impossible : %s\n", nom);
            return 1;
        }
    }
    return 0;
}
