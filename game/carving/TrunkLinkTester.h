#pragma once
// TrunkLinkTester: an authoring aid placed beside two trunks: its 3D text reads "LINKED" in green
// when the two trunks can share one shaving (the second continues the first's spiral holder) and
// "SEPARETED" in red otherwise. Frame phases: Update.
#include "engine/text/TextMesh3D.h"
#include "game/carving/Trunk.h"
#include "game/util/GameCommon.h"

namespace game {

class TrunkLinkTester : public ComponentT<TrunkLinkTester> {
public:
    template <class V>
    void Fields(V& v) {
        v("trunk1", trunk1);
        v("trunk2", trunk2);
        v("text", text);
    }
    Ref<Trunk> trunk1;
    Ref<Trunk> trunk2;
    Ref<TextMesh3D> text;

    void Update() override;
};

}  // namespace game
