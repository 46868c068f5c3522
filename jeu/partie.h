#pragma once

namespace zelvik {

// A new game: five lives, then the first level. The game screen's show handler.
void NouveauJeu();
// The next level: its number, the images it does not use hidden, then its start.
void NiveauSuivant();
// (Re)starts the current level from its record and runs its first tick. A record that would
// take the rules outside their tables ends the game instead, with an error message.
void DemarrerNiveau();
// The clock's event: one tick.
void HorlogeTimer();
// The tick display, then the outcome or the world update.
void EtapeJeu();
// One world update.
void MettreAJourJeu();
// The outcome of a level that the previous update ended.
void ResoudreFinDePhase();

} // namespace zelvik
