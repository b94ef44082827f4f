#pragma once
// LootBoxPlacer: puts one of several box-row templates in place, chosen at random when the placer
// is created. Placers listed as `friends` take the same choice (those created later reuse it), so
// rows meant to match do. Helper children named "Marker" (authoring guides) go at once. With
// `ridable` false a row that carries a rail keeps its boxes but loses its ridable line.
//
// Frame phases: everything at creation (Awake).
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "game/util/GameCommon.h"

namespace game {

class LootBoxPlacer : public ComponentT<LootBoxPlacer> {
public:
    template <class V>
    void Fields(V& v) {
        v("ridable", ridable);
        v("lootBoxHolders", lootBoxHolders);
        v("friends", friends);
    }
    bool ridable = true;
    std::vector<std::shared_ptr<Template>> lootBoxHolders;
    std::vector<Ref<LootBoxPlacer>> friends;

    const std::shared_ptr<Template>& chosen() const { return m_Chosen; }
    GameObject* placed() const { return m_Placed.get(); }

    void Awake() override;

private:
    std::shared_ptr<Template> m_Chosen;
    Ref<GameObject> m_Placed;
};

}  // namespace game
