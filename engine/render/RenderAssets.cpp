/*
 * Turns asset sources into textures, meshes and materials, and registers the decoders with Assets
 * during static initialisation. A texture comes from an image file or from a JSON description run
 * through ProceduralTextures; meshes come from Primitives, and materials combine a shader with
 * properties and textures loaded through Assets. Problems are collected in AssetErrors with the
 * path of the member at fault. Decoding carries on past a bad optional member, so one pass can
 * report several mistakes, and gives up with nullptr when the main choice (image, generator,
 * primitive or shader) cannot be settled.
 */
#include "engine/render/RenderAssets.h"

#include <fstream>
#include <iterator>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldJson.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/StbImage.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Reads member `name` of an object through the field reader, so colours and vectors accept
// exactly the forms (and give exactly the errors) of component fields.
template <class T>
bool ReadMember(const Json& j, const char* name, T& out, AssetErrors& errors, const std::string& base = "") {
    // An absent member returns false without an error and leaves `out` untouched. Callers rely on
    // this: they preset the default and ignore the result when the member is optional.
    auto it = j.find(name);
    if (it == j.end()) return false;
    FieldReader reader(errors);
    // Refuses object references, as the values read here are plain data in an asset file.
    reader.allowObjectRefs = false;
    return reader.ReadValue(*it, &out, FieldTypeOf<T>(), json_path::Append(base, name), "");
}

// Catches misspelt members, which would otherwise be skipped silently and leave a default in
// place. It checks top-level names and does not stop the decoding, so a member newly read by a
// decoder must also be added to that decoder's list.
void CheckMembers(const Json& j, std::initializer_list<const char*> known, AssetErrors& errors) {
    for (auto& [key, value] : j.items()) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || key == k;
        if (!ok) errors.Add(json_path::Append("", key), "unknown member");
    }
}

std::shared_ptr<Texture2D> DecodeImage(const AssetSource& source, AssetErrors& errors) {
    std::ifstream in(source.file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. Stream buffer
    // iterators copy raw bytes, where formatted ones would skip whitespace values. A file that
    // does not open yields an empty vector, which is left to DecodeImageRGBA to judge.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!DecodeImageRGBA(bytes, rgba, w, h)) {
        errors.Add("", "not a readable image");
        return nullptr;
    }
    auto t = Texture2D::Create(w, h);
    const size_t row = static_cast<size_t>(w) * 4;
    // Reverses the row order, so the last decoded row becomes row 0, the v = 0 end used by the
    // generated textures. With h = 4, row 0 is copied from row 3. The casts to size_t keep the
    // offsets of large images out of int arithmetic.
    for (int y = 0; y < h; ++y)
        std::copy_n(rgba.data() + static_cast<size_t>(h - 1 - y) * row, row,
                    t->mutableData().data() + static_cast<size_t>(y) * row);
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> GenerateTexture(const Json& j, AssetErrors& errors) {
    CheckMembers(j, {"kind", "generate", "size", "colors", "count", "seed", "filter", "wrap"}, errors);
    std::string kind;
    if (!ReadMember(j, "generate", kind, errors)) {
        errors.Add("/generate", "missing: the generator's name");
        return nullptr;
    }
    Vector2 size(256, 256);
    ReadMember(j, "size", size, errors);
    std::vector<Color> colors;
    ReadMember(j, "colors", colors, errors);
    // A count of 0 stands for not given, so zero or negative counts fall back to the generator's
    // default. The seed starts at 1 for all kinds, so metal without a seed differs from
    // ProceduralTextures::Metal(), whose default is 3.
    int count = 0, seed = 1;
    ReadMember(j, "count", count, errors);
    ReadMember(j, "seed", seed, errors);
    // Fractions are cut off and the result is kept within 1 to 4096, so 300.7 becomes 300 and 0
    // becomes 1. This bounds the memory a small JSON file can ask for. The square generators use
    // the width alone.
    const int w = std::clamp(static_cast<int>(size.x), 1, 4096),
              h = std::clamp(static_cast<int>(size.y), 1, 4096);
    // Lets a file give no colours, the first one or both; missing entries keep the fallback and
    // extra ones are ignored.
    auto color = [&](size_t i, Color fallback) { return i < colors.size() ? colors[i] : fallback; };
    std::shared_ptr<Texture2D> t;
    if (kind == "wood" || kind == "wood_rings" || kind == "bark") {
        ProceduralTextures::WoodSettings s;
        // Warp and fibre cannot be set from JSON and keep the WoodSettings defaults.
        s.width = w;
        s.height = h;
        s.light = color(0, s.light);
        s.dark = color(1, s.dark);
        if (count > 0) s.rings = static_cast<float>(count);
        s.seed = seed;
        t = kind == "wood"         ? ProceduralTextures::Wood(s)
            : kind == "wood_rings" ? ProceduralTextures::WoodRings(s)
                                   : ProceduralTextures::Bark(s);
    } else if (kind == "metal") {
        t = ProceduralTextures::Metal(w, color(0, Color(0.72f, 0.74f, 0.78f, 1)), seed);
    } else if (kind == "stripes") {
        t = ProceduralTextures::Stripes(w, color(0, Color::white), color(1, Color::black),
                                        count > 0 ? count : 8);
    } else if (kind == "gradient") {
        t = ProceduralTextures::Gradient(w, h, color(0, Color::black), color(1, Color::white));
    } else if (kind == "noise") {
        t = ProceduralTextures::Noise(w, color(0, Color::black), color(1, Color::white),
                                      count > 0 ? count : 8, seed);
    } else if (kind == "checker") {
        t = ProceduralTextures::Checker(w, color(0, Color::white), color(1, Color::gray),
                                        count > 0 ? count : 8);
    } else if (kind == "soft_dot") {
        t = ProceduralTextures::SoftDot(w);
    } else {
        errors.Add("/generate",
                   "unknown generator \"" + kind +
                       "\" (wood, wood_rings, bark, metal, stripes, gradient, noise, checker, soft_dot)");
        return nullptr;
    }
    std::string filter, wrap;
    // Applied after generating, so a wrap given in the file replaces the Clamp that Gradient and
    // SoftDot choose themselves. An unknown value is reported, but the texture is still returned
    // with the mode it had.
    if (ReadMember(j, "filter", filter, errors)) {
        if (filter == "Point")
            t->SetFilterMode(FilterMode::Point);
        else if (filter == "Bilinear")
            t->SetFilterMode(FilterMode::Bilinear);
        else if (filter == "Trilinear")
            t->SetFilterMode(FilterMode::Trilinear);
        else
            errors.Add("/filter", "expected Point, Bilinear or Trilinear, got \"" + filter + "\"");
    }
    if (ReadMember(j, "wrap", wrap, errors)) {
        if (wrap == "Repeat")
            t->SetWrapMode(TextureWrapMode::Repeat);
        else if (wrap == "Clamp")
            t->SetWrapMode(TextureWrapMode::Clamp);
        else
            errors.Add("/wrap", "expected Repeat or Clamp, got \"" + wrap + "\"");
    }
    return t;
}

std::shared_ptr<Texture2D> DecodeTexture(const AssetSource& source, AssetErrors& errors) {
    std::shared_ptr<Texture2D> t =
        source.json ? GenerateTexture(*source.json, errors) : DecodeImage(source, errors);
    // Replaces the generator's own name with the last part of the resource path: "ui/logo" becomes
    // "logo". Without a slash find_last_of returns npos, and npos + 1 wraps to 0, which keeps the
    // whole path.
    if (t) t->SetName(source.resourcePath.substr(source.resourcePath.find_last_of('/') + 1));
    return t;
}

std::shared_ptr<Mesh> DecodeMesh(const AssetSource& source, AssetErrors& errors) {
    const std::string name = source.resourcePath.substr(source.resourcePath.find_last_of('/') + 1);
    // Relies on the source having JSON, which is why this loader is registered for .json alone.
    // DecodeMaterial depends on the same thing.
    const Json& j = *source.json;
    CheckMembers(j,
                 {"kind", "primitive", "width", "height", "depth", "size", "radius", "length", "segments",
                  "rings", "cells", "caps"},
                 errors);
    std::string primitive;
    if (!ReadMember(j, "primitive", primitive, errors)) {
        errors.Add("/primitive", "missing: quad, cube, sphere, cylinder or plane");
        return nullptr;
    }
    float width = 1, height = 1, depth = 10, size = 1, radius = 0.5f, length = 1;
    int segments = 24, rings = 16, cells = 1;
    bool caps = true;
    // Sizes are read before the primitive is looked at, so a radius given for a cube is checked
    // for type and then has no effect. Low segment, ring and cell counts are passed on as they are
    // and raised inside Primitives.
    ReadMember(j, "width", width, errors);
    ReadMember(j, "height", height, errors);
    ReadMember(j, "depth", depth, errors);
    ReadMember(j, "size", size, errors);
    ReadMember(j, "radius", radius, errors);
    ReadMember(j, "length", length, errors);
    ReadMember(j, "segments", segments, errors);
    ReadMember(j, "rings", rings, errors);
    ReadMember(j, "cells", cells, errors);
    ReadMember(j, "caps", caps, errors);
    std::shared_ptr<Mesh> mesh;
    if (primitive == "quad")
        mesh = Primitives::Quad(width, height);
    else if (primitive == "cube")
        mesh = Primitives::Cube(size);
    else if (primitive == "sphere")
        mesh = Primitives::Sphere(radius, segments, rings);
    else if (primitive == "cylinder")
        mesh = Primitives::Cylinder(radius, length, segments, caps);
    else if (primitive == "plane")
        mesh = Primitives::Plane(width, depth, cells);
    else {
        errors.Add("/primitive",
                   "unknown primitive \"" + primitive + "\" (quad, cube, sphere, cylinder, plane)");
        return nullptr;
    }
    mesh->SetName(name);
    return mesh;
}

// Takes the path from the caller, so an entry inside the "textures" table is reported at its own
// place. Returns nullptr after reporting, and the callers hand that on to the material without a
// check, so the recorded error is what tells a failed load from a texture left out.
std::shared_ptr<Texture> LoadTextureMember(const Json& value, const std::string& path, AssetErrors& errors) {
    if (!value.is_string()) {
        errors.Add(path, "expected a texture's resource path, got " + DescribeJson(value));
        return nullptr;
    }
    auto t = Assets::Load<Texture2D>(value.get<std::string>());
    if (!t) errors.Add(path, "missing texture \"" + value.get<std::string>() + "\"");
    return t;
}

std::shared_ptr<Material> DecodeMaterial(const AssetSource& source, AssetErrors& errors) {
    const Json& j = *source.json;
    CheckMembers(j,
                 {"kind", "shader", "color", "texture", "tiling", "offset", "renderQueue", "colors", "floats",
                  "textures"},
                 errors);
    std::string shaderName = "Lit";
    ReadMember(j, "shader", shaderName, errors);
    // Looked up first because the material is created from the shader; without one there is
    // nothing to put the remaining members on.
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        errors.Add("/shader", "unknown shader \"" + shaderName + "\"");
        return nullptr;
    }
    auto m = Material::Create(shader, source.resourcePath.substr(source.resourcePath.find_last_of('/') + 1));
    // Shared by the reads below and passed on only when a read succeeds, so an absent member
    // leaves the material's own default alone.
    Color c;
    if (ReadMember(j, "color", c, errors)) m->SetColor(c);
    if (auto it = j.find("texture"); it != j.end())
        m->SetMainTexture(LoadTextureMember(*it, "/texture", errors));
    Vector2 v;
    if (ReadMember(j, "tiling", v, errors)) m->SetMainTextureScale(v);
    if (ReadMember(j, "offset", v, errors)) m->SetMainTextureOffset(v);
    int queue = -1;
    if (ReadMember(j, "renderQueue", queue, errors)) m->SetRenderQueue(queue);
    // Walks one object of named properties and gives each entry its own error path. `apply` is
    // auto because the three callbacks are lambdas of different types. A missing table is fine;
    // one that is not an object is reported and skipped. The tables run after the single members
    // above, so if both set the same property, the table's value is written last.
    auto table = [&](const char* name, auto apply) {
        auto it = j.find(name);
        if (it == j.end()) return;
        if (!it->is_object()) {
            errors.Add(json_path::Append("", name),
                       "expected an object of named properties, got " + DescribeJson(*it));
            return;
        }
        for (auto& [key, value] : it->items())
            apply(key, value, json_path::Append(json_path::Append("", name), key));
    };
    table("colors", [&](const std::string& key, const Json& value, const std::string& path) {
        Color color;
        FieldReader reader(errors);
        reader.allowObjectRefs = false;
        if (reader.ReadValue(value, &color, FieldTypeOf<Color>(), path, "")) m->SetColor(key, color);
    });
    table("floats", [&](const std::string& key, const Json& value, const std::string& path) {
        if (!value.is_number()) {
            errors.Add(path, "expected a number, got " + DescribeJson(value));
            return;
        }
        // Integers count as numbers too, so 1 and 1.0 are both accepted.
        m->SetFloat(key, value.get<float>());
    });
    table("textures", [&](const std::string& key, const Json& value, const std::string& path) {
        m->SetTexture(key, LoadTextureMember(value, path, errors));
    });
    return m;
}

// Runs during static initialisation, so RegisterLoader must already work at that point. The &&
// stops at the first failure, so the loaders after it would not be registered and the flag stays
// false.
const bool kRegistered = Assets::RegisterLoader<Texture2D>("texture", {".png", ".json"}, &DecodeTexture) &&
                         Assets::RegisterLoader<Mesh>("mesh", {".json"}, &DecodeMesh) &&
                         Assets::RegisterLoader<Material>("material", {".json"}, &DecodeMaterial);

}  // namespace

// Gives other code a symbol to refer to. If the engine is linked as a static library, an object
// file that nothing refers to is left out, and its registrations would go with it.
bool RenderAssetsRegistered() {
    return kRegistered;
}

}  // namespace engine
