#include "engine/ui/DrawList.h"

namespace engine {

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void UiDrawList::SetState(UiTexture texture, bool clipped, Rect clip) {
    if (!commands_.empty()) {
        UiDrawCommand& last = commands_.back();
        bool sameClip = last.clipped == clipped && (!clipped || last.clip == clip);
        if (last.texture == texture && sameClip) return;
        if (last.indexCount == 0) {
            last.texture = texture;
            last.clipped = clipped;
            last.clip = clip;
            return;
        }
    }
    UiDrawCommand cmd;
    cmd.texture = texture;
    cmd.clipped = clipped;
    cmd.clip = clip;
    cmd.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(cmd);
}

void UiDrawList::AddTriangle(uint32_t base, uint32_t a, uint32_t b, uint32_t c) {
    if (commands_.empty()) SetState({}, false, {});
    indices_.push_back(base + a);
    indices_.push_back(base + b);
    indices_.push_back(base + c);
    commands_.back().indexCount += 3;
}

void UiDrawList::AddQuad(const UiVertex quad[4]) {
    uint32_t base = BeginShape();
    for (int i = 0; i < 4; ++i)
        AddVertex(quad[i]);
    AddTriangle(base, 0, 3, 2);
    AddTriangle(base, 0, 2, 1);
}

}  // namespace engine
