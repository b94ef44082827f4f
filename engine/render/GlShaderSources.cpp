/*
 * Holds the GLSL text of three vertex and fragment pairs: lit or unlit surfaces, a sky drawn over
 * the whole screen, and a 2D overlay. The strings carry no #version line, so that line, and the
 * LIT define for the lit variant, must be put in front before compiling. Values pass between the
 * two stages by name (v_UV, v_Color and so on), so an output and its matching input have to change
 * together. Attribute locations are fixed in the text, and the overlay keeps UV at 2 and colour at
 * 3 as the surfaces do.
 */
#include "engine/render/GlShaderSources.h"

namespace engine::gl {

// _MainTex_ST holds scale in xy and offset in zw: a UV of 0.5 with scale 2 and offset 0.25 becomes
// 1.25. Fog uses straight-line distance to the camera rather than depth, so turning the camera
// does not change it.
const char* const kSurfaceVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat4 u_NormalMatrix;
uniform vec3 u_CameraPos;
uniform vec4 _MainTex_ST;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out float v_FogDistance;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    gl_Position = u_ViewProj * world;
    v_Normal = mat3(u_NormalMatrix) * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    v_FogDistance = length(world.xyz - u_CameraPos);
}
)";

// The fog mode arrives as a float, hence the half-step comparisons. Linear fog from 10 to 50 keeps
// (50 - 20) / 40 = 0.75 of the surface colour at distance 20, and the 1e-4 floor prevents a
// division by zero when start equals end. With u_AmbientOcclusion 0.4, a downward face gets 0.6 of
// the ambient light and a vertical wall 0.8.
const char* const kSurfaceFragment = R"(
precision highp float;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in float v_FogDistance;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 u_ToLight;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform float u_AmbientOcclusion;  // share of the ambient light downward faces lose
uniform vec3 u_FogColor;
uniform vec4 u_FogParams;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform float u_OpaqueAlpha;
out vec4 o_Color;

float FogKeep(float d) {
    if (u_FogParams.x < 0.5) return 1.0;
    if (u_FogParams.x < 1.5) return clamp((u_FogParams.w - d) / max(u_FogParams.w - u_FogParams.z, 1e-4), 0.0, 1.0);
    float x = u_FogParams.y * d;
    if (u_FogParams.x < 2.5) return clamp(exp(-x), 0.0, 1.0);
    return clamp(exp(-x * x), 0.0, 1.0);
}

void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
#ifdef LIT
    // Zero normals (degenerate triangles, zero-scaled objects) get ambient light only.
    float len = length(v_Normal);
    vec3 n = len > 1e-6 ? v_Normal / len : vec3(0.0);
    float ndl = max(dot(n, u_ToLight), 0.0);
    // Hemisphere ambient: full from the sky above, less from the ground below, so undersides of
    // tubes, trunks and props read as shaded (a cheap stand-in for ambient occlusion).
    float skyward = len > 1e-6 ? n.y * 0.5 + 0.5 : 1.0;
    vec3 ambient = u_Ambient * mix(1.0 - u_AmbientOcclusion, 1.0, skyward);
    vec3 rgb = albedo.rgb * (ambient + u_LightColor * ndl);
#else
    vec3 rgb = albedo.rgb;
#endif
    rgb = mix(u_FogColor, rgb, FogKeep(v_FogDistance));
    o_Color = vec4(rgb, mix(albedo.a, 1.0, u_OpaqueAlpha));
}
)";

// Vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), so no vertex attributes are
// needed.
const char* const kSkyVertex = R"(
precision highp float;
uniform mat4 u_InvViewProj;  // inverse of projection x rotation-only view
out vec3 v_Direction;
void main() {
    // One triangle covering the screen, on the far plane.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 1.0, 1.0);
    vec4 w = u_InvViewProj * vec4(p, 1.0, 1.0);
    v_Direction = w.xyz / w.w;
}
)";

// 0.15915494 is 1 / (2 pi), which maps the heading to 0..1 with +z at u = 0.5.
const char* const kSkyFragment = R"(
precision highp float;
in vec3 v_Direction;
uniform vec4 _Color;
uniform float _Blend;
uniform sampler2D _Tex;
uniform sampler2D _Tex2;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _TopColor2;
uniform vec4 _HorizonColor2;
out vec4 o_Color;
void main() {
    vec3 d = normalize(v_Direction);
    float t = smoothstep(0.0, 0.7, clamp(d.y, 0.0, 1.0));
    vec2 uv = vec2(atan(d.x, d.z) * 0.15915494 + 0.5, clamp(d.y * 0.5 + 0.5, 0.0, 1.0));
    vec4 a = mix(_HorizonColor, _TopColor, t) * texture(_Tex, uv);
    vec4 b = mix(_HorizonColor2, _TopColor2, t) * texture(_Tex2, uv);
    vec4 c = mix(a, b, clamp(_Blend, 0.0, 1.0)) * _Color;
    o_Color = vec4(c.rgb, 1.0);
}
)";

// Positions use the units of u_ScreenSize: x = 400 on a width of 800 lands at 0, the centre.
const char* const kOverlayVertex = R"(
precision highp float;
layout(location = 0) in vec2 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
    v_UV = a_UV;
    v_Color = a_Color;
}
)";

const char* const kOverlayFragment = R"(
precision mediump float;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D u_Texture;
uniform float u_Premultiplied;
out vec4 o_Color;
void main() {
    vec4 c = v_Color;
    // A premultiplied texture needs a premultiplied tint to match its (one, 1 - alpha) blend.
    c.rgb *= mix(1.0, c.a, u_Premultiplied);
    o_Color = texture(u_Texture, v_UV) * c;
}
)";

}  // namespace engine::gl
