#pragma once
// CPU rasterisation of generated sprites, so that the renderer only uploads textures and tests can look at
// the pixels without a GPU.
#include <cstdint>
#include <vector>

namespace engine {

class Sprite;

/// Fills `rgba` with width x height x 4 bytes, rows from the top of the picture down, straight (not
/// premultiplied) alpha. Shapes are white with their coverage in alpha; a Gradient sprite carries its
/// colours. Icon sprites are left to the platform's font renderer: they give false and leave `rgba` empty.
bool RasterizeSprite(const Sprite& sprite, std::vector<std::uint8_t>& rgba);

}  // namespace engine
