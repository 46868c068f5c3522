#pragma once

#include "tools/images/toile.h"

#include <string>

namespace zelvik::images {

// A baseline JPEG of three colour components; libjpeg gives the same bytes for the same picture
// and quality.
std::string EncoderJpeg(const TToile& toile, int qualite);

} // namespace zelvik::images
