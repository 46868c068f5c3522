#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace zelvik::ecrans {

// Why a wave file lies about its size, or nothing: the RIFF chunk and every chunk in it must end
// within the file. The mixer allocates what a chunk declares, so a few bytes claiming 4 GiB
// would cost as much; it is refused before. Files that are not RIFF wave files are left to the
// mixer, which says what is wrong with them.
std::optional<std::string> VerifierTaillesWav(std::span<const std::byte> octets);
// The same for a file, of which only the chunk headers are read.
std::optional<std::string> VerifierTaillesFichierWav(const std::filesystem::path& chemin);

} // namespace zelvik::ecrans
