/*
 * Holds the fixed table of built-in shaders and builds one shared Shader from each row on the
 * first call to Find. The constructor copies the row's render state and lists the properties its
 * program accepts. Independently of that, property names are interned as small integers, with a
 * map from name to id and a vector from id back to name.
 */
#include "engine/render/Shader.h"

#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr Vector4 kWhite{1, 1, 1, 1};

// Columns follow the field order of Shader::Desc; a row that leaves out the last one gets the
// White texture. Every blended row turns depth writing off, so a see-through surface does not
// block what is drawn after it.
const Shader::Desc kShaders[] = {
    {"Lit", ShaderProgram::Lit, BlendMode::Opaque, true, true, RenderQueue::Geometry, true},
    {"Transparent", ShaderProgram::Lit, BlendMode::Alpha, false, true, RenderQueue::Transparent, true},
    {"Unlit", ShaderProgram::Unlit, BlendMode::Opaque, true, true, RenderQueue::Geometry, true},
    {"Unlit/Transparent", ShaderProgram::Unlit, BlendMode::Alpha, false, true, RenderQueue::Transparent,
     true},
    {"Sky", ShaderProgram::Sky, BlendMode::Opaque, false, false, RenderQueue::Background, false},
    {"Line", ShaderProgram::Unlit, BlendMode::Alpha, false, false, RenderQueue::Transparent, true},
    {"Trail", ShaderProgram::Unlit, BlendMode::Alpha, false, false, RenderQueue::Transparent, true},
    {"Particles/Alpha", ShaderProgram::Unlit, BlendMode::Alpha, false, false, RenderQueue::Transparent, true,
     DefaultTexture::SoftDot},
    {"Particles/Additive", ShaderProgram::Unlit, BlendMode::Additive, false, false, RenderQueue::Transparent,
     true, DefaultTexture::SoftDot},
    // Font atlases are Alpha8 textures, sampled as white with the glyph's coverage as alpha, so
    // text needs no program of its own.
    {"Text", ShaderProgram::Unlit, BlendMode::Alpha, false, false, RenderQueue::Transparent, true},
    {"UI", ShaderProgram::UI, BlendMode::Alpha, false, false, RenderQueue::Overlay, false},
};

// An id is the name's index in names, so both containers must grow together.
struct Interner {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
// A function-local static is built on the first call, so names can be interned even during another
// source file's static initialisation.
Interner& Names() {
    static Interner interner;
    return interner;
}

}  // namespace

Shader::Shader(const Desc& d)
    : program_(d.program),
      blend_(d.blend),
      zWrite_(d.zWrite),
      cull_(d.cull),
      queue_(d.queue),
      fog_(d.fog),
      defaultTexture_(d.defaultTexture) {
    SetName(d.name);
    using T = ShaderPropertyType;
    // White leaves colours unchanged when multiplied in, so a material that never sets _Color is
    // not tinted.
    properties_.push_back({"_Color", T::Color, kWhite});
    if (program_ == ShaderProgram::Sky) {
        properties_.push_back({"_Blend", T::Float, {}});
        properties_.push_back({"_Tex", T::Texture, kWhite});
        properties_.push_back({"_Tex2", T::Texture, kWhite});
        properties_.push_back({"_TopColor", T::Color, {0.45f, 0.7f, 1.0f, 1.0f}});
        properties_.push_back({"_HorizonColor", T::Color, {0.85f, 0.92f, 1.0f, 1.0f}});
        properties_.push_back({"_TopColor2", T::Color, {0.02f, 0.03f, 0.12f, 1.0f}});
        properties_.push_back({"_HorizonColor2", T::Color, {0.15f, 0.12f, 0.3f, 1.0f}});
    } else {
        properties_.push_back({"_MainTex", T::Texture, kWhite});
    }
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    // The lambda runs once; later calls for the same name return the same object.
    static std::map<std::string, std::shared_ptr<Shader>> cache = [] {
        std::map<std::string, std::shared_ptr<Shader>> m;
        for (const Desc& d : kShaders)
            m[d.name] = std::make_shared<Shader>(d);
        return m;
    }();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    Log::Error("Shader not found: '", name, "'");
    return nullptr;
}

int Shader::PropertyToID(const std::string& name) {
    Interner& in = Names();
    // The next id is the current number of names, and try_emplace inserts only a new name. With
    // two names known, a third gets id 2, and asking for it again returns 2 and adds nothing.
    auto [it, added] = in.ids.try_emplace(name, static_cast<int>(in.names.size()));
    if (added) in.names.push_back(name);
    return it->second;
}

const std::string& Shader::IDToProperty(int id) {
    // The result is a reference, so the fallback for an unknown id has to outlive the call.
    static const std::string empty;
    Interner& in = Names();
    return id >= 0 && id < static_cast<int>(in.names.size()) ? in.names[static_cast<size_t>(id)] : empty;
}

// A linear search is enough for two properties, or eight for Sky. The pointer stays valid while
// the shader lives, since the list is filled only in the constructor.
const ShaderProperty* Shader::FindProperty(const std::string& name) const {
    for (auto& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace engine
