#pragma once
// The result of laying out a text: one entry per character (spaces, line breaks and inline
// sprites included), the lines, the links and the meshes. Positions are in the text's local
// units (canvas units for interface text, scene units for world text), x right, y up, z 0.
//
// Every visible character owns one quad in meshInfo[materialIndex], vertices vertexIndex ..
// vertexIndex + 3 in the order bottom-left, top-left, top-right, bottom-right (triangles
// counter-clockwise). Mesh 0 samples the glyph atlas; sprite sheets follow. A glyph with an
// outline also owns an outline quad drawn just before it (outlineVertexIndex), with the same
// corners. Code may rewrite the vertices (and colours and uvs) after layout and push them back
// with the text component's UpdateVertexData; outline quads then follow their glyph's quad.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Bitmap.h"

namespace engine {

struct CharacterInfo {
    char32_t character = 0;
    bool isVisible = false;
    bool isSprite = false;
    int lineNumber = 0;
    int linkIndex = -1;
    float pointSize = 0;
    // Pen position on the baseline and the distance to the next character.
    float origin = 0, xAdvance = 0, baseLine = 0;
    // The character's line extent above and below the baseline (absolute y).
    float ascender = 0, descender = 0;
    Vector3 bottomLeft, topLeft, topRight, bottomRight;
    Vector2 uvBottomLeft, uvTopLeft, uvTopRight, uvBottomRight;
    Color32 color;
    int materialIndex = -1;
    int vertexIndex = -1;
    int outlineVertexIndex = -1;
};

struct LineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;                      // inclusive; below first for an empty line
    float width = 0;                                  // trailing spaces excluded
    float ascender = 0, descender = 0, baseline = 0;  // absolute y
};

struct LinkInfo {
    std::string id;
    int firstCharacterIndex = 0;
    int characterCount = 0;
};

struct MeshInfo {
    std::shared_ptr<Bitmap> texture;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color32> colors;
    std::vector<uint32_t> triangles;
};

struct TextInfo {
    std::vector<CharacterInfo> characterInfo;
    std::vector<LineInfo> lineInfo;
    std::vector<LinkInfo> linkInfo;
    std::vector<MeshInfo> meshInfo;
    int characterCount() const { return static_cast<int>(characterInfo.size()); }
    int lineCount() const { return static_cast<int>(lineInfo.size()); }
    // Height of the laid-out lines and the widest line, margins excluded.
    float textHeight = 0;
    float textWidth = 0;

    // Copies each glyph's quad corners to its outline quad.
    void SyncOutlines();
    // The link whose characters' boxes (advance wide, line high) contain the point, or -1.
    int FindLinkAtPoint(Vector2 localPoint) const;
};

}  // namespace engine
