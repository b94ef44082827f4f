#pragma once
// Textures generated at load time, so no binary art lives in the repository. Every pattern tiles
// seamlessly (its noise is periodic over the texture), is deterministic for a given seed and never
// draws from the shared random generator (generating art must not change a game's random
// sequence).
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ProceduralTextures {
public:
    struct WoodSettings {
        int width = 256;
        int height = 256;
        Color light = Color(0.87f, 0.66f, 0.42f, 1.0f);
        Color dark = Color(0.62f, 0.39f, 0.2f, 1.0f);
        float rings = 7.0f;   // growth bands across the width
        float warp = 0.35f;   // how much the bands wander
        float fibre = 0.12f;  // fine streaks along the grain
        int seed = 1;
    };
    // Side grain: bands running along v (the length of a log), wandering across u.
    static std::shared_ptr<Texture2D> Wood(const WoodSettings& settings);
    static std::shared_ptr<Texture2D> Wood() { return Wood(WoodSettings{}); }
    // End grain: concentric growth rings around the centre (the cut face of a log).
    static std::shared_ptr<Texture2D> WoodRings(const WoodSettings& settings);
    // Bark: `rings` furrows across u running along v (light = the ridges, dark = the furrows),
    // wandering by `warp`, broken into plates by cross cracks, with `fibre` streaks.
    static std::shared_ptr<Texture2D> Bark(const WoodSettings& settings);
    // Brushed metal: fine streaks along u over a soft sheen.
    static std::shared_ptr<Texture2D> Metal(int size = 128, Color base = Color(0.72f, 0.74f, 0.78f, 1.0f),
                                            int seed = 3);
    // `count` stripes of a then b across u, tilted by `slant` (0 vertical, 1 at 45 degrees).
    static std::shared_ptr<Texture2D> Stripes(int size, Color a, Color b, int count = 8, float slant = 0.0f);
    // Bottom colour at v = 0 to top colour at v = 1.
    static std::shared_ptr<Texture2D> Gradient(int width, int height, Color bottom, Color top);
    // Smooth value noise between a and b, `scale` cells across.
    static std::shared_ptr<Texture2D> Noise(int size, Color a, Color b, int scale = 8, int seed = 7);
    static std::shared_ptr<Texture2D> Checker(int size, Color a, Color b, int cells = 8);
    // White with a round alpha falloff: the default particle.
    static std::shared_ptr<Texture2D> SoftDot(int size = 64);

    // By name, for content that names a generated texture ("wood", "wood_rings", "bark", "metal",
    // "stripes", "noise", "checker", "soft_dot"); nullptr and an error for an unknown name.
    static std::shared_ptr<Texture2D> ByName(const std::string& name);

    // Periodic fractal value noise in [0, 1] at (x, y) in cells, repeating every `period` cells.
    static float PeriodicNoise(float x, float y, int period, int seed, int octaves = 4);
};

}  // namespace engine
