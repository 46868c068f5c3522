#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>

namespace zelvik::niveaux {

// Reads a whole regular file of at most `maximum` bytes. A folder, a FIFO, a device, a socket, a
// link loop, a missing or unreadable file and a longer file are refused at once, unread past
// `maximum` + 1 bytes: a stranger's source can neither block the tool nor fill its memory.
// The first alternative holds the contents, the second the French error (a sentence with its
// full stop, without the path, which the caller puts in front).
std::variant<std::string, std::string> LireFichierBorne(const std::filesystem::path& chemin,
                                                        std::size_t maximum);

// Where the result came out: index 0, the contents.
inline bool EstLu(const std::variant<std::string, std::string>& lu) {
    return lu.index() == 0;
}

} // namespace zelvik::niveaux
