#pragma once
// Floating 3D texts ("FEVER!", "+1", near-miss texts): a text object from the shared pool
// ("TextRef") rises with an elastic ease, holds, rises again and fades out, then goes back to the
// pool. With the defaults (duration 1, delay 0, speed 1) a text is visible for 3.05 s; `speed`
// divides every time but `duration` and `delay`. Rises are 3 and then 6 times the text's scale.
// The object turns with the camera only when asked (alignWithCamera); a text taken again from
// the pool keeps nothing of its earlier use.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/text/TextMesh3D.h"
#include "game/util/GameCommon.h"

namespace game {

class TextManager : public ComponentT<TextManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("textRef", textRef);
        v("perfectTexts", perfectTexts);
    }
    std::shared_ptr<Template> textRef;      // not used by the logic (texts come from the pool)
    std::vector<std::string> perfectTexts;  // not used by the logic

    static TextManager* instance;
    static constexpr const char* kPoolKey = "TextRef";

    // White text at the main knife (nullptr without a knife or a free pooled text).
    TextMesh3D* SpawnText(const std::string& text, float duration = 1, float delay = 0, float speed = 1,
                          bool alignWithCamera = false);
    TextMesh3D* SpawnText(const std::string& text, Color color, float duration = 1, float delay = 0,
                          float speed = 1, bool alignWithCamera = false);
    TextMesh3D* SpawnText(const std::string& text, Color color, Vector3 position, float duration = 1,
                          float delay = 0, float speed = 1, bool alignWithCamera = false);
    TextMesh3D* SpawnText(const std::string& text, Color color, Vector3 position, Vector3 scale,
                          float duration = 1, float delay = 0, float speed = 1, bool alignWithCamera = false);
    TextMesh3D* SpawnText(const std::string& text, Color color, Vector3 position, Vector3 scale,
                          Vector3 eulerAngle, float duration = 1, float delay = 0, float speed = 1,
                          bool alignWithCamera = false);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
