/*
 * Helpers on a finished layout: one moves outline quads to their glyphs' current corners, the
 * other tells which link lies under a point.
 */
#include "engine/text/TextInfo.h"

namespace engine {

void TextInfo::SyncOutlines() {
    for (const CharacterInfo& c : characterInfo) {
        if (c.outlineVertexIndex < 0 || c.materialIndex < 0) continue;
        auto& v = meshInfo[c.materialIndex].vertices;
        // Only positions are copied; the outline quad keeps its own uvs and colours.
        for (int k = 0; k < 4; ++k)
            v[c.outlineVertexIndex + k] = v[c.vertexIndex + k];
    }
}

int TextInfo::FindLinkAtPoint(Vector2 p) const {
    for (size_t l = 0; l < linkInfo.size(); ++l) {
        const LinkInfo& link = linkInfo[l];
        for (int i = link.firstCharacterIndex; i < link.firstCharacterIndex + link.characterCount; ++i) {
            const CharacterInfo& c = characterInfo[i];
            // Edges count as inside, so where two links touch the earlier one wins.
            if (p.x >= c.origin && p.x <= c.origin + c.xAdvance && p.y >= c.descender && p.y <= c.ascender)
                return static_cast<int>(l);
        }
    }
    return -1;
}

}  // namespace engine
