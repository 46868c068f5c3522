#pragma once

#include <filesystem>
#include <string>

namespace zelvik::images {

// Whole-file reading and writing; both throw std::runtime_error on failure.
std::string LireFichier(const std::filesystem::path& chemin);
void EcrireFichier(const std::filesystem::path& chemin, const std::string& octets);

} // namespace zelvik::images
