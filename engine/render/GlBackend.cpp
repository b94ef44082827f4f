/*
 * Draws a frame through OpenGL ES 3: camera passes into an offscreen screen buffer or a render
 * texture, 2D lists over the screen, then a copy to the window. The calls go BeginFrame, then per
 * camera BeginPass followed by Clear, DrawSky and DrawMesh, then DrawOverlay and EndFrame. GPU
 * copies of meshes and textures are made on first use, keyed by instance id, refreshed when a
 * version number differs, and freed by Sweep once their owner is dead. scratch_ is a packing
 * buffer shared by vertex and index uploads, so its contents last until the next packing.
 */
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ios>

#include "engine/core/Log.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Interleaved vertex as the surface programs read it: 36 bytes.
struct GpuVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    uint8_t r, g, b, a;
};
// Strides and offsets below assume no padding; Vertex2D is four floats and four colour bytes, 20.
static_assert(sizeof(GpuVertex) == 36);
static_assert(sizeof(Vertex2D) == 20);

enum ProgramIndex { kLit = 0, kUnlit = 1, kSky = 2, kOverlay = 3 };

int ProgramFor(ShaderProgram p) {
    switch (p) {
        case ShaderProgram::Lit:
            return kLit;
        case ShaderProgram::Unlit:
            return kUnlit;
        case ShaderProgram::Sky:
            return kSky;
        case ShaderProgram::UI:
            return kOverlay;
    }
    return kUnlit;
}

bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The length test comes first, since s.size() - n would wrap round for a string shorter than
    // the suffix.
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Returns 0 after logging the driver's message when compilation fails; GL does not use 0 as a
// shader name, so BuildProgram can test for it.
unsigned Compile(GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        Log::Error("GL shader compile failed: ", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Needs a current GL context, as do the destructor and the methods that issue GL calls.
GlBackend::GlBackend(int msaaSamples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 samples on a driver that allows 4 gives 4; 0 turns multisampling off, which
    // EnsureScreen and EndFrame handle separately.
    samples_ = std::clamp(msaaSamples, 0, static_cast<int>(maxSamples));
    // The chain stops at the first program that fails; ok_ is then false and DrawSky, DrawMesh and
    // DrawOverlay return without drawing.
    ok_ = BuildProgram(programs_[kLit], gl::kSurfaceVertex, gl::kSurfaceFragment, "#define LIT\n") &&
          BuildProgram(programs_[kUnlit], gl::kSurfaceVertex, gl::kSurfaceFragment, "") &&
          BuildProgram(programs_[kSky], gl::kSkyVertex, gl::kSkyFragment, "") &&
          BuildProgram(programs_[kOverlay], gl::kOverlayVertex, gl::kOverlayFragment, "");
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glGenBuffers(1, &overlayIbo_);
    // The vertex array has to be bound first: it records the index buffer binding and, for an
    // attribute pointer, the array buffer bound at that moment. Slots 0, 2 and 3 carry position,
    // uv and colour as in Upload; slot 1, the normal, is unused here.
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
    softDot_ = ProceduralTextures::SoftDot(64);
    // Rows are tightly packed. With the default alignment of 4, an Alpha8 texture 5 pixels wide
    // would be read as 8 bytes a row and come out sheared.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GlBackend::~GlBackend() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) {
        glDeleteTextures(1, &t.id);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    ReleaseScreen();
    for (auto& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVbo_);
    glDeleteBuffers(1, &overlayIbo_);
}

std::string GlBackend::rendererName() const {
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    return std::string(r ? reinterpret_cast<const char*>(r) : "?") + " / " +
           (v ? reinterpret_cast<const char*>(v) : "?");
}

// Compiles, links and then asks the linked program for its active uniforms, so the locations are
// known once and draws need not look them up by name. The defines select a variant of one source:
// the lit and unlit programs share their shaders and differ by LIT.
bool GlBackend::BuildProgram(Program& p, const char* vertex, const char* fragment, const char* defines) {
    // GLSL wants #version on the first line, so it goes ahead of the defines and the source.
    const std::string head = std::string("#version 300 es\n") + defines;
    GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragment);
    if (!vs || !fs) return false;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof(log) - 1, nullptr, log);
        Log::Error("GL program link failed: ", log);
        return false;
    }
    // glUniform1i writes to the program in use, so the program is bound before the samplers get
    // their units.
    glUseProgram(p.id);
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    // Counts up per material sampler, so two textures of one material never share a unit.
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof(name) - 1, &len, &size, &type, name);
        std::string n(name, static_cast<size_t>(len));
        GLint loc = glGetUniformLocation(p.id, name);
        if (n.empty() || loc < 0) continue;
        // A leading underscore marks a material property, recorded with its kind: 0 a
        // four-component value, 1 a float, 2 a texture, 3 a texture's ST vector. The _ST test
        // comes first because such a uniform would otherwise be taken for kind 0; _MainTex_ST is
        // stored under _MainTex.
        if (n[0] == '_') {
            if (EndsWith(n, "_ST")) {
                p.material.push_back({Shader::PropertyToID(n.substr(0, n.size() - 3)), 3, loc, 0});
            } else if (type == GL_SAMPLER_2D) {
                glUniform1i(loc, unit);
                p.material.push_back({Shader::PropertyToID(n), 2, loc, unit++});
            } else if (type == GL_FLOAT) {
                p.material.push_back({Shader::PropertyToID(n), 1, loc, 0});
            } else {
                p.material.push_back({Shader::PropertyToID(n), 0, loc, 0});
            }
            continue;
        }
        // The engine's own uniforms, matched by name to the slot that keeps their location. One
        // the linker dropped as unused is not listed by GL, so its slot keeps its initial value.
        struct {
            const char* name;
            int* slot;
        } known[] = {
            {"u_Model", &p.model},
            {"u_ViewProj", &p.viewProj},
            {"u_NormalMatrix", &p.normalMatrix},
            {"u_CameraPos", &p.cameraPos},
            {"u_ToLight", &p.toLight},
            {"u_LightColor", &p.lightColor},
            {"u_Ambient", &p.ambient},
            {"u_AmbientOcclusion", &p.ambientOcclusion},
            {"u_FogColor", &p.fogColor},
            {"u_FogParams", &p.fogParams},
            {"u_OpaqueAlpha", &p.opaqueAlpha},
            {"u_InvViewProj", &p.invViewProj},
            {"u_ScreenSize", &p.screenSize},
            {"u_Texture", &p.texture},
            {"u_Premultiplied", &p.premultiplied},
        };
        for (auto& k : known)
            if (n == k.name) *k.slot = loc;
    }
    if (p.texture >= 0) glUniform1i(p.texture, 0);
    return true;
}

// Screen framebuffer ------------------------------------------------------------------------------

void GlBackend::ReleaseScreen() {
    // Without multisampling the resolve names equal the screen's; the comparison keeps them from
    // being deleted here as well.
    if (resolveFbo_ && resolveFbo_ != screenFbo_) {
        glDeleteFramebuffers(1, &resolveFbo_);
        glDeleteRenderbuffers(1, &resolveColor_);
    }
    if (screenFbo_) {
        glDeleteFramebuffers(1, &screenFbo_);
        glDeleteRenderbuffers(1, &screenColor_);
        glDeleteRenderbuffers(1, &screenDepth_);
    }
    screenFbo_ = screenColor_ = screenDepth_ = resolveFbo_ = resolveColor_ = 0;
    screenWidth_ = screenHeight_ = 0;
}

void GlBackend::EnsureScreen(int w, int h) {
    if (w == screenWidth_ && h == screenHeight_ && screenFbo_) return;
    ReleaseScreen();
    screenWidth_ = w;
    screenHeight_ = h;
    glGenFramebuffers(1, &screenFbo_);
    glGenRenderbuffers(1, &screenColor_);
    glGenRenderbuffers(1, &screenDepth_);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, screenColor_);
    // Colour and depth need the same sample count for the framebuffer to be complete; 0 gives
    // ordinary storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screenColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, screenDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screenDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL screen framebuffer incomplete (", w, "x", h, ", ", samples_, " samples)");
    // With no samples the screen buffer is its own resolve target, so EndFrame and ReadPixels can
    // read resolveFbo_ in both cases.
    if (samples_ == 0) {
        resolveFbo_ = screenFbo_;
        resolveColor_ = screenColor_;
        return;
    }
    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
}

// Resources -----------------------------------------------------------------------------------------

void GlBackend::PackVertices(const Mesh& mesh, size_t first, size_t count) {
    // Interleaves count vertices from first into scratch_, starting at its beginning. Attribute
    // lists may be shorter than the positions: missing normals and uvs become 0 and missing
    // colours opaque white, so with 4 positions and 2 colours vertices 2 and 3 are white. The
    // caller has to ensure that first + count positions exist.
    const auto& pos = mesh.vertices();
    const auto& nrm = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& col = mesh.colors();
    scratch_.resize(count * sizeof(GpuVertex));
    auto* out = reinterpret_cast<GpuVertex*>(scratch_.data());
    for (size_t k = 0; k < count; ++k) {
        const size_t i = first + k;
        GpuVertex& v = out[k];
        v.px = pos[i].x;
        v.py = pos[i].y;
        v.pz = pos[i].z;
        if (i < nrm.size()) {
            v.nx = nrm[i].x;
            v.ny = nrm[i].y;
            v.nz = nrm[i].z;
        } else {
            v.nx = v.ny = v.nz = 0.0f;
        }
        if (i < uv.size()) {
            v.u = uv[i].x;
            v.v = uv[i].y;
        } else {
            v.u = v.v = 0.0f;
        }
        if (i < col.size()) {
            v.r = col[i].r;
            v.g = col[i].g;
            v.b = col[i].b;
            v.a = col[i].a;
        } else {
            v.r = v.g = v.b = v.a = 255;
        }
    }
}

void GlBackend::UploadVertexRun(const Mesh& mesh, size_t first, size_t count) {
    // Writes into the buffer already bound to GL_ARRAY_BUFFER, whose storage has to reach first +
    // count vertices. With first 10 and count 3, 108 bytes go to offset 360.
    PackVertices(mesh, first, count);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(GpuVertex)),
                    static_cast<GLsizeiptr>(count * sizeof(GpuVertex)), scratch_.data());
    uploadedVertices_ += count;
}

// Brings the GPU copy up to date and leaves the mesh's vertex array bound. Vertices go first,
// since the index step checks against the new vertex count; a step whose version is unchanged is
// skipped, except that a new vertex count also repeats the index step.
GlBackend::GpuMesh* GlBackend::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.instanceId()];
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        // Kept so that Sweep can tell the mesh is gone without touching it.
        g.life = mesh.lifeToken();
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const GLsizei stride = sizeof(GpuVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, px)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, nx)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, u)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, r)));
    }
    glBindVertexArray(g.vao);

    // Rewritten more than once means rewritten every frame: move to a dynamic buffer with room to
    // grow, so later frames only pay a sub-data copy.
    auto store = [&](GLenum target, size_t& capacity, const void* data, size_t bytes, bool firstUpload) {
        const bool wantDynamic = mesh.isDynamic() || !firstUpload;
        // Storage is replaced when too small or when its usage changes; glBufferData drops the old
        // contents, so data has to be the whole buffer. A dynamic one gets half as much again:
        // 1000 bytes reserve 1500, and growth up to there needs no new allocation.
        if (bytes > capacity || wantDynamic != g.dynamic) {
            size_t cap = wantDynamic ? bytes + bytes / 2 : bytes;
            glBufferData(target, static_cast<GLsizeiptr>(std::max<size_t>(cap, 1)), nullptr,
                         wantDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
            capacity = std::max<size_t>(cap, 1);
            g.dynamic = wantDynamic;
            ++bufferAllocations_;
        }
        if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    };

    bool rangesStale = false;
    if (g.vertexVersion != mesh.vertexVersion()) {
        const auto& pos = mesh.vertices();
        const size_t n = pos.size();
        // A mesh edited in place says which vertices changed since the copy the GPU holds; those
        // runs go with buffer sub-data at their offsets, everything else stays.
        const bool partial = g.dynamic && g.vertexVersion != 0 && !mesh.wholeUploadNeeded() &&
                             g.vertexVersion == mesh.uploadBaseVersion() &&
                             n >= static_cast<size_t>(g.vertexCount) &&
                             n * sizeof(GpuVertex) <= g.vboCapacity;
        // The array buffer binding is not part of the vertex array, so it is set again before the
        // writes below.
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        if (partial) {
            const std::vector<int>& changed = mesh.changedVerticesForUpload();
            // Runs of changed vertices, joined across small gaps (one call per run); the vertices
            // added since the last upload form the last run.
            constexpr size_t kJoinGap = 16;
            // Changed indices from here on are skipped in the loop, as the final run sends all
            // added vertices.
            const size_t grownFrom = static_cast<size_t>(g.vertexCount);
            size_t k = 0;
            // The list has to be in ascending order. With 3, 5, 30 and 31 changed, 5 is within 16
            // of 3 and joins it, while 30 is past 5 + 16 and starts a new run: 3..5 and 30..31 are
            // sent, vertex 4 along with them.
            while (k < changed.size() && static_cast<size_t>(changed[k]) < grownFrom) {
                size_t first = static_cast<size_t>(changed[k]), last = first;
                while (k + 1 < changed.size() && static_cast<size_t>(changed[k + 1]) < grownFrom &&
                       static_cast<size_t>(changed[k + 1]) <= last + kJoinGap)
                    last = static_cast<size_t>(changed[++k]);
                ++k;
                UploadVertexRun(mesh, first, last + 1 - first);
            }
            if (n > grownFrom) UploadVertexRun(mesh, grownFrom, n - grownFrom);
            ++partialUploads_;
        } else {
            PackVertices(mesh, 0, n);
            store(GL_ARRAY_BUFFER, g.vboCapacity, scratch_.data(), n * sizeof(GpuVertex),
                  g.vertexVersion == 0);
        }
        mesh.MarkUploaded();
        // A different vertex count can turn valid indices invalid or back, though the indices are
        // the same: index 9 is fine with 10 vertices and not with 8.
        rangesStale = g.vertexCount != static_cast<int>(n);
        g.vertexCount = static_cast<int>(n);
        g.vertexVersion = mesh.vertexVersion();
    }
    if (g.indexVersion != mesh.indexVersion() || rangesStale) {
        const bool first = g.indexVersion == 0;
        // Sub-meshes share one index buffer, one after another. Sizes 6 and 3 give ranges starting
        // at 0 and 6.
        size_t total = 0;
        for (int s = 0; s < mesh.subMeshCount(); ++s)
            total += mesh.GetTriangles(s).size();
        scratch_.resize(total * sizeof(uint32_t));
        auto* out = reinterpret_cast<uint32_t*>(scratch_.data());
        g.ranges.clear();
        uint32_t at = 0;
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& tris = mesh.GetTriangles(s);
            bool valid = true;
            for (int i : tris) {
                // One index out of range marks the whole sub-mesh, and DrawMesh then skips it, so
                // the GPU is not sent past the vertex buffer.
                valid = valid && i >= 0 && i < g.vertexCount;
                out[at++] = static_cast<uint32_t>(i);
            }
            g.ranges.push_back(
                {at - static_cast<uint32_t>(tris.size()), static_cast<uint32_t>(tris.size()), valid});
            // Once per backend, not per mesh: later bad sub-meshes are skipped silently.
            if (!valid && !warnedBadIndices_) {
                warnedBadIndices_ = true;
                Log::Error("Mesh '", mesh.name(), "': sub-mesh ", s, " indexes past its ", g.vertexCount,
                           " vertices; not drawn");
            }
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        store(GL_ELEMENT_ARRAY_BUFFER, g.iboCapacity, scratch_.data(), scratch_.size(), first);
        g.indexVersion = mesh.indexVersion();
    }
    return &g;
}

// Finds the GL name for a texture, uploading it if its version moved on. A null or dead texture is
// replaced by a default, and a type that is neither RenderTexture nor Texture2D gives 0. The
// texture is not bound on every path, so callers bind the returned name themselves; the active
// unit must already be chosen, since an upload binds to it.
unsigned GlBackend::TextureId(const Texture* texture, DefaultTexture fallback) {
    if (!texture || !texture->alive())
        texture = fallback == DefaultTexture::SoftDot ? softDot_.get() : Texture2D::white().get();
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) return RenderTarget(*rt)->id;
    auto* t2 = dynamic_cast<const Texture2D*>(texture);
    if (!t2) return 0;
    GpuTexture& g = textures_[t2->instanceId()];
    if (!g.id) {
        glGenTextures(1, &g.id);
        g.life = t2->lifeToken();
    }
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.version != t2->version()) {
        const bool alpha = t2->format() == TextureFormat::Alpha8;
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t2->width(), t2->height(), 0,
                     alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, t2->data().data());
        if (alpha) {
            // Coverage-only atlases read as white with that alpha in every program.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        // Point sampling reads the base level, so it needs no mipmaps. The min filter may name
        // mipmaps where they were generated; otherwise the texture would be incomplete and not
        // sample its image.
        const bool mips = t2->mipmaps() && t2->filterMode() != FilterMode::Point;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
        if (t2->filterMode() == FilterMode::Point) {
            minFilter = magFilter = GL_NEAREST;
        } else if (mips) {
            minFilter = t2->filterMode() == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                  : GL_LINEAR_MIPMAP_NEAREST;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
        const GLint wrap = t2->wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.version = t2->version();
        g.width = t2->width();
        g.height = t2->height();
    }
    return g.id;
}

GlBackend::GpuTexture* GlBackend::RenderTarget(const RenderTexture& rt) {
    GpuTexture& g = textures_[rt.instanceId()];
    if (g.fbo && g.version == rt.version()) return &g;
    // Creation may happen in the middle of another pass (a material sampling the texture first);
    // leave that pass's framebuffer bound.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (!g.id) {
        glGenTextures(1, &g.id);
        glGenFramebuffers(1, &g.fbo);
        g.life = rt.lifeToken();
    }
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Passing nullptr allocates without contents, and is skipped when the size is unchanged, so
    // new settings at the same size keep the picture.
    if (g.width != rt.width() || g.height != rt.height())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    const GLint filter = rt.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = rt.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.id, 0);
    if (rt.depthBits() > 0 && !g.depth) {
        glGenRenderbuffers(1, &g.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.width(), rt.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL render texture '", rt.name(), "' incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    g.width = rt.width();
    g.height = rt.height();
    g.version = rt.version();
    return &g;
}

void GlBackend::Sweep() {
    // A missing or dead life token frees the entry. erase returns the next iterator, so the walk
    // goes on without touching the removed one.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.life && it->second.life->alive()) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.life && it->second.life->alive()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
        if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
        it = textures_.erase(it);
    }
}

// Frame ------------------------------------------------------------------------------------------------

void GlBackend::BeginFrame(int screenWidth, int screenHeight, const FrameLighting& lighting) {
    stats_ = {};
    lighting_ = lighting;
    // A size of 0 would make an unusable framebuffer, so 1 is the least.
    EnsureScreen(std::max(1, screenWidth), std::max(1, screenHeight));
}

void GlBackend::BeginPass(const CameraView& view) {
    ++stats_.passes;
    GLuint fbo = screenFbo_;
    if (view.target) fbo = RenderTarget(*view.target)->fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const PixelRect& r = view.viewport;
    glViewport(r.x, r.y, r.width, r.height);
    // glClear ignores the viewport but obeys the scissor box, so this is what keeps Clear inside
    // the camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.width, r.height);
}

void GlBackend::Clear(bool color, bool depth, Color c) {
    GLbitfield bits = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // DrawSky and materials that do not write depth leave the mask off, and glClear obeys it;
        // without this the old depth would survive.
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void GlBackend::ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            return;
        case BlendMode::Alpha:
            // Colour blends straight; alpha accumulates coverage, so a render texture cleared to
            // transparent ends up holding premultiplied colour (see RenderTexture.h).
            glEnable(GL_BLEND);
            // Red at alpha 0.5 over transparent black leaves colour 0.5 and alpha 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Alpha keeps the destination's value, so added light does not change coverage.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            return;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
    }
}

void GlBackend::BindMaterial(Program& p, const Material& m, DefaultTexture fallback) {
    // Walks the uniforms found by BuildProgram and sets them from the material; p must be the
    // program in use.
    for (const Uniform& u : p.material) {
        switch (u.kind) {
            case 0: {
                Color c = m.GetColor(u.property);
                glUniform4f(u.location, c.r, c.g, c.b, c.a);
                break;
            }
            case 1:
                glUniform1f(u.location, m.GetFloat(u.property));
                break;
            case 2: {
                std::shared_ptr<Texture> t = m.GetTexture(u.property);
                // The unit is chosen before TextureId runs, so an upload there disturbs no binding
                // but the one about to be set.
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
                // The id is looked up once. _MainTex takes the caller's fallback, the other
                // textures white.
                static const int mainTex = Shader::PropertyToID("_MainTex");
                glBindTexture(GL_TEXTURE_2D,
                              TextureId(t.get(), u.property == mainTex ? fallback : DefaultTexture::White));
                break;
            }
            case 3: {
                Vector4 st = m.GetTextureST(u.property);
                glUniform4f(u.location, st.x, st.y, st.z, st.w);
                break;
            }
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlBackend::DrawSky(const Material& sky, const CameraView& view) {
    if (!ok_) return;
    Program& p = programs_[kSky];
    glUseProgram(p.id);
    // Dropping the translation column keeps the sky centred on the camera however far it moves,
    // and keeps large positions out of the inverse.
    Matrix4x4 rotationOnly = view.view;
    rotationOnly(0, 3) = rotationOnly(1, 3) = rotationOnly(2, 3) = 0.0f;
    Matrix4x4 inv = (view.projection * rotationOnly).inverse();
    glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, inv.m);
    BindMaterial(p, sky, DefaultTexture::White);
    // On the far plane, kept where the depth buffer is still clear: behind everything drawn.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth is 1.0, the far plane's own depth, so equality has to pass.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    ApplyBlend(BlendMode::Opaque);
    glBindVertexArray(emptyVao_);
    // Three vertices without buffers: the vertex shader has to make the positions itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void GlBackend::DrawMesh(const DrawItem& item, const CameraView& view) {
    if (!ok_ || !item.mesh || !item.material) return;
    const Shader* shader = item.material->shader().get();
    if (!shader) return;
    int index = ProgramFor(shader->program());
    // A mesh is not drawn with the sky or overlay program; such a material falls back to unlit.
    if (index == kSky || index == kOverlay) index = kUnlit;
    Program& p = programs_[index];
    GpuMesh* g = Upload(*item.mesh);
    // Upload fills ranges, so the sub-mesh number can be checked from here on and not before.
    if (item.subMesh < 0 || item.subMesh >= static_cast<int>(g->ranges.size())) return;
    const SubRange& range = g->ranges[static_cast<size_t>(item.subMesh)];
    if (!range.valid || range.count == 0) return;

    glUseProgram(p.id);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, view.viewProjection.m);
    if (p.normalMatrix >= 0) {
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1) a normal's x is halved, not doubled. It costs an inversion, so programs without the
        // uniform skip it.
        Matrix4x4 nm = item.model.inverse().transpose();
        glUniformMatrix4fv(p.normalMatrix, 1, GL_FALSE, nm.m);
    }
    glUniform3f(p.cameraPos, view.position.x, view.position.y, view.position.z);
    const FrameLighting& l = lighting_;
    if (p.toLight >= 0) {
        glUniform3f(p.toLight, l.toLight.x, l.toLight.y, l.toLight.z);
        glUniform3f(p.lightColor, l.lightColor.r, l.lightColor.g, l.lightColor.b);
        glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
        if (p.ambientOcclusion >= 0) glUniform1f(p.ambientOcclusion, l.ambientOcclusion);
    }
    // 0 means no fog, so the enumerators are shifted up by one: value 0 is sent as 1.
    float fogMode = 0.0f;
    if (l.fog && shader->fog()) fogMode = 1.0f + static_cast<float>(static_cast<int>(l.fogMode));
    glUniform4f(p.fogParams, fogMode, l.fogDensity, l.fogStart, l.fogEnd);
    // Added light fades to nothing in fog rather than to the fog colour.
    Color fogColor = shader->blend() == BlendMode::Additive ? Color::black : l.fogColor;
    glUniform3f(p.fogColor, fogColor.r, fogColor.g, fogColor.b);
    glUniform1f(p.opaqueAlpha, shader->blend() == BlendMode::Opaque ? 1.0f : 0.0f);
    BindMaterial(p, *item.material, shader->defaultTexture());

    ApplyBlend(shader->blend());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(shader->zWrite() ? GL_TRUE : GL_FALSE);
    if (shader->cullBackFaces()) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Clockwise faces are front faces; a mirrored transform turns them counter-clockwise.
        glFrontFace(item.model.determinant() < 0 ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(g->vao);
    // GL takes the start as a byte offset into the bound index buffer: index 6 is byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * sizeof(uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(range.count / 3);
}

void GlBackend::DrawOverlay(const DrawList2D& list, int screenWidth, int screenHeight) {
    if (!ok_ || list.empty()) return;
    Program& p = programs_[kOverlay];
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    glViewport(0, 0, screenWidth_, screenHeight_);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(p.id);
    glUniform2f(p.screenSize, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    // Bound before the index buffer is touched, so that binding lands in this vertex array and not
    // in a mesh's.
    glBindVertexArray(overlayVao_);
    const size_t vbytes = list.vertices.size() * sizeof(Vertex2D);
    const size_t ibytes = list.indices.size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    // Doubling leaves room for growth: 1000 bytes reserve 2000, and lists up to that size reuse
    // the storage. It does not shrink.
    if (vbytes > overlayVboCapacity_) {
        overlayVboCapacity_ = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayVboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
    if (ibytes > overlayIboCapacity_) {
        overlayIboCapacity_ = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayIboCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices.data());
    const uint32_t indexCount = static_cast<uint32_t>(list.indices.size());
    for (const DrawCommand2D& cmd : list.commands) {
        // Commands that are empty or reach past the index list are skipped, and the rest still
        // draw.
        if (cmd.indexCount == 0 || cmd.firstIndex + cmd.indexCount > indexCount) continue;
        const bool premultiplied = cmd.texture && cmd.texture->premultiplied();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureId(cmd.texture.get(), DefaultTexture::White));
        glUniform1f(p.premultiplied, premultiplied ? 1.0f : 0.0f);
        // Additive wins over the texture's own mode; otherwise premultiplied textures get the
        // blend that does not multiply by alpha a second time.
        if (cmd.blend == Blend2D::Additive)
            ApplyBlend(BlendMode::Additive);
        else
            ApplyBlend(premultiplied ? BlendMode::Premultiplied : BlendMode::Alpha);
        if (cmd.clip) {
            // Rounded outwards so pixels partly covered stay visible: 10.3..20.2 becomes 10..21,
            // width 11. An inverted rectangle gives size 0, since GL rejects a negative one.
            const int x0 = static_cast<int>(std::floor(cmd.clipRect.xMin()));
            const int y0 = static_cast<int>(std::floor(cmd.clipRect.yMin()));
            const int x1 = static_cast<int>(std::ceil(cmd.clipRect.xMax()));
            const int y1 = static_cast<int>(std::ceil(cmd.clipRect.yMax()));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            // The previous command's scissor box would otherwise still apply.
            glScissor(0, 0, screenWidth_, screenHeight_);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
        ++stats_.overlayDraws;
    }
}

void GlBackend::EndFrame() {
    // Blits obey the scissor test, and the last clip rectangle would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    // Resolves the samples into the single-sampled buffer. A multisample blit needs equal source
    // and destination rectangles, so no scaling can happen here.
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, screenWidth_, screenHeight_, 0, 0, screenWidth_, screenHeight_,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (presentToWindow) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, screenWidth_, screenHeight_, 0, 0, screenWidth_, screenHeight_,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Sweep();
    // One report per kind of error: a broken state repeats every frame.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        // insert reports whether the code is new, so a repeat is drained but not logged.
        if (reportedErrors_.insert(e).second) Log::Error("GL error 0x", std::hex, e, " during a frame");
    }
}

bool GlBackend::ReadPixels(const RenderTexture* target, std::vector<uint8_t>& rgba, int& width, int& height) {
    // The screen's pixels are up to date after EndFrame, which does the resolve. Rows come out
    // bottom first, as GL counts them.
    GLuint fbo = resolveFbo_;
    width = screenWidth_;
    height = screenHeight_;
    if (target) {
        // find does not create an entry: a texture the backend has neither rendered to nor sampled
        // yields false.
        auto it = textures_.find(target->instanceId());
        if (it == textures_.end() || !it->second.fbo) return false;
        fbo = it->second.fbo;
        width = it->second.width;
        height = it->second.height;
    }
    if (!fbo || width <= 0 || height <= 0) return false;
    // Widened before multiplying, so a large picture does not overflow int. At four bytes a pixel,
    // 540x960 takes 2,073,600.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Also false when an earlier GL error is still queued.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
