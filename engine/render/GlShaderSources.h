#pragma once
// GLSL ES 3.00 sources of the built-in programs. Uniforms named "_Something" are material
// properties (bound by name, see Shader.h); "u_Something" are set by the backend per frame,
// per camera or per draw.
namespace engine::gl {

// Lit and unlit surfaces share one source; the lit variant is compiled with "#define LIT".
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace engine::gl
