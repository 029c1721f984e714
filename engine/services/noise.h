// Two-dimensional Perlin noise: smooth, repeatable values in [0, 1] for wobbles, shakes and pulses.
#pragma once

namespace engine {

// Gradient noise over the plane with a period of 256 along each axis. Values lie in [0, 1] (clamped;
// most fall between about 0.15 and 0.85), are exactly 0.5 at whole-number points and vary smoothly in
// between. The same input always gives the same output. A non-finite coordinate gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace engine
