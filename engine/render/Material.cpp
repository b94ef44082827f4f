/*
 * Keeps the values set on a material as a flat list of entries keyed by id and type, and falls
 * back to the shader's declared defaults for colours and floats that were not set. Setters go
 * through FindOrAdd and getters through Find, so reading adds no entry. A texture shares one entry
 * with its scale and offset, so either can be set first.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr Vector4 kIdentityST{1, 1, 0, 0};
}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, const std::string& name) {
    auto m = std::make_shared<Material>();
    m->shader_ = std::move(shader);
    m->SetName(name);
    return m;
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName, const std::string& name) {
    return Create(Shader::Find(shaderName), name);
}

// The property list is copied but its textures are shared pointers, so both materials refer to the
// same textures.
std::shared_ptr<Material> Material::Clone() const {
    auto m = Create(shader_, name() + " (Instance)");
    m->queue_ = queue_;
    m->properties_ = properties_;
    return m;
}

int Material::renderQueue() const {
    if (queue_ >= 0) return queue_;
    return shader_ ? shader_->renderQueue() : RenderQueue::Geometry;
}

bool Material::HasProperty(const std::string& name) const {
    return shader_ && shader_->FindProperty(name) != nullptr;
}

// The type is part of the key: one id set as both a float and a colour has two separate entries.
Material::Property* Material::Find(int id, ValueType type) {
    for (auto& p : properties_)
        if (p.id == id && p.type == type) return &p;
    return nullptr;
}

const Material::Property* Material::Find(int id, ValueType type) const {
    for (auto& p : properties_)
        if (p.id == id && p.type == type) return &p;
    return nullptr;
}

// The reference points into a vector, so use it before the next add, which may reallocate.
// Textures start at scale 1 and offset 0 because a zero scale would collapse every UV to one
// point.
Material::Property& Material::FindOrAdd(int id, ValueType type) {
    if (Property* p = Find(id, type)) return *p;
    Vector4 initial = type == ValueType::Texture ? kIdentityST : DefaultOf(id);
    properties_.push_back({id, type, initial, nullptr});
    return properties_.back();
}

Vector4 Material::DefaultOf(int id) const {
    if (shader_)
        if (const ShaderProperty* sp = shader_->FindProperty(Shader::IDToProperty(id)))
            return sp->defaultValue;
    return {};
}

void Material::SetColor(int id, Color c) {
    FindOrAdd(id, ValueType::Color).value = Vector4(c);
}

Color Material::GetColor(int id) const {
    if (const Property* p = Find(id, ValueType::Color)) return Color(p->value);
    return Color(DefaultOf(id));
}

void Material::SetFloat(int id, float v) {
    FindOrAdd(id, ValueType::Float).value = {v, 0, 0, 0};
}

float Material::GetFloat(int id) const {
    if (const Property* p = Find(id, ValueType::Float)) return p->value.x;
    return DefaultOf(id).x;
}

// Setting nullptr keeps the entry, and with it the scale and offset.
void Material::SetTexture(int id, std::shared_ptr<Texture> t) {
    FindOrAdd(id, ValueType::Texture).texture = std::move(t);
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const Property* p = Find(id, ValueType::Texture);
    return p ? p->texture : nullptr;
}

Vector4 Material::GetTextureST(int id) const {
    const Property* p = Find(id, ValueType::Texture);
    return p ? p->value : kIdentityST;
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    Property& p = FindOrAdd(Shader::PropertyToID(name), ValueType::Texture);
    p.value.z = offset.x;
    p.value.w = offset.y;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    Vector4 st = GetTextureST(Shader::PropertyToID(name));
    return {st.z, st.w};
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
    Property& p = FindOrAdd(Shader::PropertyToID(name), ValueType::Texture);
    p.value.x = scale.x;
    p.value.y = scale.y;
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    Vector4 st = GetTextureST(Shader::PropertyToID(name));
    return {st.x, st.y};
}

// Values that `other` lacks disappear here and read as defaults again; the render queue is left as
// it was.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    properties_ = other.properties_;
}

void Material::OnResourceDestroyed() {
    properties_.clear();
}

}  // namespace engine
