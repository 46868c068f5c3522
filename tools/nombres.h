#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace zelvik {

// The one way the tools read a number from a command line or a text: a whole decimal number in
// [min, max], nothing before or after it (no sign for an unsigned type, no space, no "1abc").
template <typename T>
std::optional<T> LireNombre(std::string_view texte, T min, T max) {
    T valeur{};
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (texte.empty() || erreur != std::errc{} || fin != texte.data() + texte.size() ||
        valeur < min || valeur > max) {
        return std::nullopt;
    }
    return valeur;
}

// A value of the command line quoted as the error texts quote it: « valeur ».
std::string Cite(std::string_view texte);

} // namespace zelvik
