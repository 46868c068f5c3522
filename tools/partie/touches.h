#pragma once

namespace zelvik::partie {

// The key a game tick reads, one character each, as the simulator takes them and records hold
// them: '.' no key, 'L' 'U' 'R' 'D' an arrow held, 'F' a space-bar press with no arrow, 'l' 'u'
// 'r' 'd' an arrow and a space-bar press, 'A' this life given up.
inline constexpr char ToucheAbandon = 'A';

// True for the characters a key sequence may hold.
bool EstToucheValide(char c);

// Sets Touche, DemandeFeu and Abandon as the player would between two ticks.
void AppliquerTouche(char c);

// The key the next tick will read, from Touche, DemandeFeu and Abandon as they stand.
char ToucheLue();

} // namespace zelvik::partie
