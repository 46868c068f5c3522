#pragma once

#include "tools/images/toile.h"

#include <string>

namespace zelvik::images {

// A 24-bit PNG, for screenshots and previews.
std::string EncoderPng(const TToile& toile);

} // namespace zelvik::images
