/*
 * Lays the text out flat on a rectangle one perimeter wide, then rolls its vertices onto the
 * cylinder. Refresh sets the rectangle and margins before ApplyBend, because the layout that gets
 * bent depends on them. The m_ fields hold the values of the last bend, and Update compares
 * against them so that an unchanged text is not rebuilt.
 */
#include "game/carving/TextProOnCylinder.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace game {

REGISTER_COMPONENT(TextProOnCylinder);

void TextProOnCylinder::Awake() {
    textComponent = GetComponent<TextMesh3D>();
}

void TextProOnCylinder::Start() {
    if (alignOnCamera) AlignOnCamera();
}

void TextProOnCylinder::Update() {
    if (alignOnCamera) AlignOnCamera();
    TextMesh3D* text = textComponent.get();
    if (!text) return;
    const bool changed = !m_PreviousSet || text->havePropertiesChanged() || radius != m_Radius ||
                         posX != m_PosX || posY != m_PosY || sizeX != m_SizeX || sizeY != m_SizeY;
    if (changed) Refresh();
}

void TextProOnCylinder::AlignOnCamera() {
    Camera* camera = Camera::main();
    if (!camera) return;
    // The camera is measured in the text's own turned space, so the yaw is what remains to be
    // turned: local (1, 0, 1) gives 45 degrees.
    const Vector3 v = transform()->InverseTransformPoint(camera->transform()->position());
    transform()->Rotate(Vector3::up, std::atan2(v.x, v.z) * Mathf::Rad2Deg, Space::Self);
}

// Half the chord and the radius form a right triangle: a = 6 and r = 4 give sqrt(9 + 16) - 4 = 1.
float TextProOnCylinder::BendOffset(float a, float r) {
    return std::sqrt((a / 2.0f) * (a / 2.0f) + r * r) - r;
}

Vector3 TextProOnCylinder::Bend(Vector3 vertex, float R) {
    if (R == 0.0f) return vertex;
    // x is used as arc length, so x / R is the angle; the added quarter turn puts x = 0 at (0, y,
    // R).
    const float angle = vertex.x / R + Mathf::PI / 2.0f;
    return Vector3(R * std::cos(angle), vertex.y, R * std::sin(angle));
}

void TextProOnCylinder::Refresh() {
    TextMesh3D* text = textComponent.get();
    if (!text) return;
    Vector2 size = text->rectSize();
    size.x = perimeter();
    text->SetRectSize(size);
    const float w = size.x, h = size.y;
    // With w = 10, posX = 0 and sizeX = 0.5, c = 5 and d = 2.5, so the left and right margins are
    // both 2.5.
    const float c = w * (posX + 1.0f) / 2.0f, d = w * sizeX / 2.0f;
    const float e = h * (posY + 1.0f) / 2.0f, f = h * sizeY / 2.0f;
    text->SetMargin(Vector4(std::clamp(c - d, 0.0f, w), std::clamp(e - f, 0.0f, h),
                            std::clamp(w - c - d, 0.0f, w), std::clamp(h - e - f, 0.0f, h)));
    ApplyBend();
    m_Radius = radius;
    m_PosX = posX;
    m_PosY = posY;
    m_SizeX = sizeX;
    m_SizeY = sizeY;
    m_PreviousSet = true;
}

void TextProOnCylinder::ApplyBend() {
    TextMesh3D* text = textComponent.get();
    // Brings back flat vertices; without it, vertices already bent would be bent again.
    text->ForceMeshUpdate();
    TextInfo& info = text->textInfo();
    float a = 0.0f;
    for (const CharacterInfo& ch : info.characterInfo) {
        if (!ch.isVisible) continue;
        const Vector3 diagonal(ch.bottomRight.x - ch.bottomLeft.x, ch.bottomRight.y - ch.topRight.y,
                               ch.bottomRight.z - ch.topRight.z);
        a = std::max(a, diagonal.magnitude());
    }
    offset = BendOffset(a, radius);
    const float R = radius + offset;
    for (const CharacterInfo& ch : info.characterInfo) {
        if (!ch.isVisible || ch.materialIndex < 0 || ch.vertexIndex < 0) continue;
        if (static_cast<size_t>(ch.materialIndex) >= info.meshInfo.size()) continue;
        std::vector<Vector3>& vertices = info.meshInfo[static_cast<size_t>(ch.materialIndex)].vertices;
        for (int k = 0; k < 4; ++k) {
            const size_t i = static_cast<size_t>(ch.vertexIndex + k);
            if (i < vertices.size()) vertices[i] = Bend(vertices[i], R);
        }
    }
    text->UpdateVertexData();
}

}  // namespace game
