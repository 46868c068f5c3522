#pragma once

#include <cstddef>
#include <span>

namespace zelvik::ecrans {

// Whether the headers of a Windows bitmap agree with its bytes and describe a picture of
// `largeur` x `hauteur` pixels: a bit depth and compression the format knows, the palette and
// the pixel data inside the file, and as many bytes of pixels as the size and depth need. The
// picture decoder fills what a file lacks with garbage and says nothing, so this comes first.
bool EnteteBitmapCoherente(std::span<const std::byte> octets, int largeur, int hauteur);

} // namespace zelvik::ecrans
