#pragma once
// Plain data passed from the scene side of the renderer to a backend: what one camera sees
// (CameraView), the frame's lighting and fog, and one draw of one sub-mesh (DrawItem).
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;
class Material;
class RenderTexture;

// A rectangle of whole pixels, origin bottom-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct CameraView {
    Matrix4x4 view;  // world to camera (left-handed, looking down +z)
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 forward = Vector3(0, 0, 1);
    Vector3 up = Vector3(0, 1, 0);
    Vector3 right = Vector3(1, 0, 0);
    bool orthographic = false;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    RenderTexture* target = nullptr;  // nullptr: the screen
    PixelRect viewport;
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct FrameLighting {
    Vector3 toLight = Vector3(0, 1, 0);  // unit vector from a surface toward the light
    Color lightColor = Color::black;     // colour x intensity; black without a light
    Color ambient = Color(0.2f, 0.2f, 0.2f, 1.0f);
    float ambientOcclusion = 0.0f;  // share of the ambient light that downward faces lose
    bool fog = false;
    FogMode fogMode = FogMode::Exponential;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 model = Matrix4x4::identity;
    int queue = 2000;
    float distance = 0.0f;  // from the camera to the renderer's bounds centre (sorts transparent)
    uint32_t sequence = 0;  // submission order, the tie breaker
};

}  // namespace engine
