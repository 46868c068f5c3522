/*
 * Moves whole files in and out of a std::string in binary mode, so that no line-ending conversion
 * alters the bytes, and reports a failed open or write as an exception that names the path.
 */
#include "tools/images/fichiers.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zelvik::images {

std::string LireFichier(const std::filesystem::path& chemin) {
    std::ifstream entree(chemin, std::ios::binary);
    if (!entree) {
        throw std::runtime_error("lecture impossible : " + chemin.string());
    }
    return {std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
}

void EcrireFichier(const std::filesystem::path& chemin, const std::string& octets) {
    // A bare file name has no parent, so there is no folder to create.
    if (chemin.has_parent_path()) {
        std::filesystem::create_directories(chemin.parent_path());
    }
    std::ofstream sortie(chemin, std::ios::binary | std::ios::trunc);
    sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!sortie) {
        throw std::runtime_error("écriture impossible : " + chemin.string());
    }
}

} // namespace zelvik::images
