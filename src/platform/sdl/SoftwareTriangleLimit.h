#pragma once

// How long a textured triangle's edges may be before SDL's software renderer draws it wrongly.
//
// SDL2's software rasterizer (SDL_SW_BlitTriangle) keeps vertex positions as whole pixels with
// one fraction bit, so its doubled triangle area is 4 times the pixel one. Before the pixel loop
// it multiplies that area by the texel coordinate (up to the texture's width or height) of the
// triangle's third corner in a 32-bit int. A 1024 x 1024 picture drawn 1:1 as two triangles
// makes 4 * 1024 * 1024 * 1023, past 2^31: the product wraps, every texel lookup lands far
// outside the texture, and SDL crashes or copies whatever memory is there (often the texture
// drawn before). The overflow begins at about 814 x 814 pixels; accelerated backends
// interpolate in floating point and have no such limit.

namespace platform {

// The longest edge, in output pixels, that keeps that product in range for a texture of the
// given size (an untextured triangle counts as a texture of one pixel). Edges this short also
// keep SDL's other per-pixel sums far from overflowing.
float softwareSafeEdge(int textureWidth, int textureHeight);

} // namespace platform
