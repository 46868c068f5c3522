/*
 * Checks the lengths declared in a RIFF file against its real size, for bytes in memory or a file
 * on disk. Both entry points give Parcourir a total size and a small reader that fills an
 * eight-byte header at a position, so one walk serves both sources. The walk stops at the first
 * length that overruns and returns a sentence naming that chunk. It returns nothing when the
 * lengths fit, when the file does not start as RIFF or when a header cannot be read.
 */
#include "ecrans/plateforme/entete_wav.h"

#include "ecrans/plateforme/octets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvik::ecrans {

namespace {

constexpr std::uint64_t TailleEnteteBloc = 8;  // four letters, then the length of the content
constexpr std::uint64_t TailleEnteteRiff = 12; // "RIFF", its length, "WAVE"

using TEnteteBloc = std::array<std::byte, TailleEnteteBloc>;

// Does not check the size: `octets` must hold at least as many bytes as `lettres`.
bool Commence(std::span<const std::byte> octets, std::string_view lettres) {
    for (std::size_t k = 0; k < lettres.size(); ++k) {
        if (octets[k] != static_cast<std::byte>(lettres[k])) {
            return false;
        }
    }
    return true;
}

// The name comes from the file and goes into a message, so each byte outside printable ASCII
// becomes '?': the bytes 'd', 'a', 0, 'a' give "da?a".
std::string NomBloc(std::span<const std::byte> entete) {
    std::string nom;
    for (std::size_t k = 0; k < 4; ++k) {
        const auto c = std::to_integer<unsigned char>(entete[k]);
        nom += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return nom;
}

std::string Mensonge(std::span<const std::byte> entete, std::uint64_t longueur) {
    return "le bloc « " + NomBloc(entete) + " » déclare " + std::to_string(longueur) +
           " octets, au-delà de la fin du fichier";
}

// Walks the chunks of a file of `taille` bytes; `lire` fills the header at a position and says
// whether it could.
template <typename Lecteur>
std::optional<std::string> Parcourir(std::uint64_t taille, Lecteur lire) {
    TEnteteBloc entete{};
    if (taille < TailleEnteteRiff || !lire(0, entete) || !Commence(entete, "RIFF")) {
        return std::nullopt;
    }
    // Kept in 64 bits, so that adding the header size to the largest 32-bit length cannot wrap
    // round and pass the test.
    const std::uint64_t longueurRiff = Lire32(entete, 4);
    if (TailleEnteteBloc + longueurRiff > taille) {
        return Mensonge(entete, longueurRiff);
    }
    const std::uint64_t fin = TailleEnteteBloc + longueurRiff;
    // Chunks are padded to an even length; the last one may lack its pad byte.
    for (std::uint64_t position = TailleEnteteRiff; position + TailleEnteteBloc <= fin;) {
        if (!lire(position, entete)) {
            return std::nullopt;
        }
        const std::uint64_t longueur = Lire32(entete, 4);
        // The pad byte is left out of this test: with `fin` at 23, a chunk at 12 of length 3 ends
        // at 12 + 8 + 3 = 23 and is accepted. The position then moves to 24 and the loop ends.
        if (position + TailleEnteteBloc + longueur > fin) {
            return Mensonge(entete, longueur);
        }
        position += TailleEnteteBloc + longueur + (longueur & 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> VerifierTaillesWav(std::span<const std::byte> octets) {
    return Parcourir(octets.size(), [octets](std::uint64_t position, TEnteteBloc& entete) {
        if (position + TailleEnteteBloc > octets.size()) {
            return false;
        }
        std::copy_n(octets.begin() + static_cast<std::ptrdiff_t>(position), TailleEnteteBloc,
                    entete.begin());
        return true;
    });
}

std::optional<std::string> VerifierTaillesFichierWav(const std::filesystem::path& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt; // the mixer reports the file it cannot open
    }
    struct stat etat {};
    std::optional<std::string> cause;
    if (::fstat(fd, &etat) == 0) {
        // pread takes its own offset, so no seek is needed between headers. A short read counts as
        // a failure, which ends the walk without a cause.
        cause = Parcourir(static_cast<std::uint64_t>(etat.st_size), [fd](std::uint64_t position,
                                                                         TEnteteBloc& entete) {
            return ::pread(fd, entete.data(), entete.size(), static_cast<off_t>(position)) ==
                   static_cast<ssize_t>(entete.size());
        });
    }
    ::close(fd);
    return cause;
}

} // namespace zelvik::ecrans
