#pragma once

#include <cstdint>

namespace zelvik {

// The candidate enemy i prefers among Choix[0..NbChoix-1], by its strategy.
std::uint8_t MeilleurChoix(std::uint8_t i);

} // namespace zelvik
