#pragma once

class QString;

namespace zelvik::ecrans {

class TFormJeu;
class TFormMain;

// The caption of the game screen while a demonstration plays.
extern const QString TitreDemonstration;

// A demonstration: the expert robot plays a game on the game screen from level `niveau`, with
// the home screen's settings, its speed included. Its boxes close by themselves after a second;
// any key or click ends it. Returns when the game screen has closed, the screens as they were.
void JouerDemonstration(TFormMain& formMain, TFormJeu& formJeu, int niveau);

} // namespace zelvik::ecrans
