#pragma once
// A material: a shader plus named property values (colours, floats, textures with tiling and
// offset). Materials are shared resources: every renderer that lists one sees a change to it.
// Renderer::material() gives an object its own copy instead (see Renderer.h).
//
// A property never set reads as the shader's default (white for "_Color" and textures, the
// listed value otherwise); a name the shader does not declare can still be set and read back
// (HasProperty says whether the shader uses it).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Object {
public:
    // A material with no shader draws nothing (and says so once in the log when drawn).
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, const std::string& name = "");
    static std::shared_ptr<Material> Create(const std::string& shaderName, const std::string& name = "");
    // A new material with this one's shader, queue and every property; name "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    // The shader's queue unless set (-1 goes back to the shader's).
    int renderQueue() const;
    void SetRenderQueue(int queue) { queue_ = queue; }

    // "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    // "_MainTex".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 v) { SetTextureScale("_MainTex", v); }

    bool HasProperty(const std::string& name) const;
    void SetColor(const std::string& name, Color c) { SetColor(Shader::PropertyToID(name), c); }
    Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetFloat(const std::string& name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
    // nullptr clears the slot back to the default (white).
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    // The set texture, or nullptr when none is set.
    std::shared_ptr<Texture> GetTexture(const std::string& name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale);
    Vector2 GetTextureScale(const std::string& name) const;

    // Id forms (Shader::PropertyToID) for per-frame code.
    void SetColor(int id, Color c);
    Color GetColor(int id) const;
    void SetFloat(int id, float v);
    float GetFloat(int id) const;
    void SetTexture(int id, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(int id) const;
    // Texture tiling and offset packed as (scale x, scale y, offset x, offset y).
    Vector4 GetTextureST(int id) const;

    // Replaces every property value (not the shader or the name) by those of `other`.
    void CopyPropertiesFromMaterial(const Material& other);

    enum class ValueType { Color, Float, Texture };
    struct Property {
        int id;
        ValueType type;
        Vector4 value;  // colour, or (float, 0, 0, 0), or the texture's (scale, offset)
        std::shared_ptr<Texture> texture;
    };
    const std::vector<Property>& properties() const { return properties_; }

protected:
    void OnResourceDestroyed() override;

private:
    Property* Find(int id, ValueType type);
    const Property* Find(int id, ValueType type) const;
    Property& FindOrAdd(int id, ValueType type);
    Vector4 DefaultOf(int id) const;

    std::shared_ptr<Shader> shader_;
    int queue_ = -1;
    std::vector<Property> properties_;
};

}  // namespace engine
