#pragma once

#include <cstdint>

namespace zelvik {

// Enemy i's move for one tick: the fall, or a weighted draw among its candidate moves.
void DeplacerEnnemi(std::uint8_t i);

} // namespace zelvik
