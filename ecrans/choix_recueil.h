#pragma once

#include "jeu/niveaux.h"
#include "tools/niveaux/recueils_disponibles.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QWidget;

namespace zelvik::ecrans {

// The list of packs on the home screen: each with its name and author, the game's own first.
QComboBox* CreerListeRecueils(QWidget* parent,
                              const std::vector<niveaux::TRecueilDisponible>& recueils);

// The pack chosen at the last run, kept in the player's settings; nothing before any choice.
std::optional<std::filesystem::path> RecueilRetenu();
void RetenirRecueil(const std::filesystem::path& recueil);

// Reads the levels of one pack into the game state: the game's own by the game's own reading.
TChargementNiveaux ChargerRecueil(const std::filesystem::path& recueil);

// A question with "Oui" and "Non"; true for "Oui". Tests answer it in place of the player.
using TQuestion = std::function<bool(const QString& texte)>;
bool PoserQuestion(const QString& texte);
void ChoisirRepondeurQuestions(TQuestion repondeur);

// A pack opened from a file manager, not yet among the player's: offers to copy it there, and
// then to play it at the next runs too. Says why a copy failed.
void ProposerGarderRecueil(const std::filesystem::path& recueil);

} // namespace zelvik::ecrans
