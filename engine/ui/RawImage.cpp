#include "engine/ui/RawImage.h"

namespace engine {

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
