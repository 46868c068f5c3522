/*
 * Loads the pictures by index, so images[k] comes from FichiersCases[k]; the first failure ends
 * the loop and leaves later entries untouched.
 */
#include "ecrans/images_jeu.h"

namespace zelvik::ecrans {

std::optional<std::string> ChargerImagesCases(TImagesCases& images,
                                              const std::filesystem::path& base) {
    for (std::size_t kind = 0; kind < FichiersCases.size(); ++kind) {
        if (auto erreur = images[kind].Charger(FichiersCases[kind], base)) {
            return erreur;
        }
    }
    return std::nullopt;
}

} // namespace zelvik::ecrans
