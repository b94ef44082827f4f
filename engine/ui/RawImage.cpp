/*
 * Draws one textured quad over the element's rectangle and combines the same inputs into a key, so
 * anything new that PopulateMesh reads has to be added to MeshKey as well.
 */
#include "engine/ui/RawImage.h"

namespace engine {

uint64_t RawImage::MeshKey() {
    KeyBuilder k;
    RectTransform* rt = rectTransform();
    k.Add(rt ? rt->rect() : Rect()).Add(color_).Add(texture.get()).Add(bitmap.get());
    k.Add(uvRect.x).Add(uvRect.y).Add(uvRect.width).Add(uvRect.height);
    return k.value();
}

void RawImage::PopulateMesh(UiMesh& mesh) {
    UiTexture tex;
    if (texture)
        tex.texture = texture;
    else
        tex.bitmap = bitmap ? bitmap.get() : Bitmap::White().get();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    UiMesh::AddQuad(mesh.PartFor(tex), r.min(), r.max(), uvRect.min(), uvRect.max(), Color32(color_));
}

}  // namespace engine
