#pragma once
// A shader: which GPU program draws a material, with which blending, and the properties a
// material can give it. The set is fixed and built in (Find by name):
//
//   "Lit"                 one directional light + ambient, fog, vertex colour x _Color x _MainTex
//   "Transparent"         Lit, alpha-blended, no depth write (transparent queue)
//   "Unlit"               vertex colour x _Color x _MainTex, fog
//   "Unlit/Transparent"   Unlit, alpha-blended
//   "Sky"                 drawn behind everything by cameras clearing with the sky: two looks,
//                         each a vertical gradient (_TopColor/_HorizonColor, _TopColor2/
//                         _HorizonColor2) times a texture (_Tex, _Tex2), mixed by _Blend and
//                         tinted by _Color
//   "Line", "Trail"       unlit ribbons with vertex colour, alpha-blended, both faces
//   "Particles/Alpha"     camera-facing particles, alpha-blended (unset texture: a soft dot)
//   "Particles/Additive"  the same, added to what is behind
//   "Text"                3D text: _MainTex is a font atlas (Alpha8) whose alpha shapes the glyphs
//   "UI"                  the 2D batch's program (not for meshes)
//
// Properties are addressed by name ("_Color", "_MainTex", "_Blend"); every texture property has
// a tiling and offset ("_MainTex_ST" in the program). Uniforms named like a property are fed from
// the material, so adding a property to a program needs no binding code.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class ShaderProgram { Lit, Unlit, Sky, UI };
// What an unset texture slot samples: plain white, or a soft round dot (particles look like
// puffs, not squares, before any art is assigned).
enum class DefaultTexture { White, SoftDot };
enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };

enum class ShaderPropertyType { Color, Float, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type;
    Vector4 defaultValue;  // colour (r, g, b, a) or (float, 0, 0, 0); textures default to white
};

namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
// Queues from here on are drawn after the opaque ones, back to front.
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Shader : public Object {
public:
    // The built-in shader with this name, shared; nullptr and an error for an unknown name.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Interned id of a property name, stable for the process.
    static int PropertyToID(const std::string& name);
    static const std::string& IDToProperty(int id);

    ShaderProgram program() const { return program_; }
    BlendMode blend() const { return blend_; }
    bool zWrite() const { return zWrite_; }
    bool cullBackFaces() const { return cull_; }
    int renderQueue() const { return queue_; }
    bool fog() const { return fog_; }
    DefaultTexture defaultTexture() const { return defaultTexture_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(const std::string& name) const;

    struct Desc {
        const char* name;
        ShaderProgram program;
        BlendMode blend;
        bool zWrite;
        bool cull;
        int queue;
        bool fog;
        DefaultTexture defaultTexture = DefaultTexture::White;
    };
    explicit Shader(const Desc& desc);

private:
    ShaderProgram program_;
    BlendMode blend_;
    bool zWrite_;
    bool cull_;
    int queue_;
    bool fog_;
    DefaultTexture defaultTexture_;
    std::vector<ShaderProperty> properties_;
};

}  // namespace engine
