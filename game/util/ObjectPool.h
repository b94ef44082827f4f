#pragma once
// The scene-wide pool of inactive copies, keyed by the name of the template they were made from
// ("TextRef" floating texts, "CoinModel" flying coins, "CircleLineEffect" rings). Callers take a
// copy with GetPooledObject and hand it back with DisablePooledObject instead of creating and
// destroying objects during play.
//
// A free copy is inactive and a child of the pool; a copy in use is active and at the scene root.
// The copies are made on the pool's first frame; GetPooledObject before that finds none free and
// makes one if its item may expand. Lookups are linear scans in creation order. Copies destroyed
// by someone else are skipped.
#include <string>
#include <vector>

#include "game/util/GameCommon.h"
#include "game/util/ObjectPoolItem.h"

namespace game {

class ObjectPool : public ComponentT<ObjectPool> {
public:
    template <class V>
    void Fields(V& v) {
        v("itemsToPool", itemsToPool);
    }
    std::vector<ObjectPoolItem> itemsToPool;

    // The pool created last; cleared when it is destroyed.
    static ObjectPool* SharedInstance;

    // Every copy made so far, in use or not (destroyed ones read as empty).
    std::vector<Ref<GameObject>> pooledObjects;

    // A free copy of the template named `name`, detached to the scene root and activated; a new
    // copy when none is free and its item may expand; nullptr otherwise (unknown name included).
    GameObject* GetPooledObject(const std::string& name);
    // Hands a copy back after `delay` seconds of game time. A zero delay still waits until a later
    // frame, so an object handed back is never free again in the same frame.
    void DisablePooledObject(GameObject* objectToDisable, float delay = 0.0f);

    // How many copies of the template named `name` are free now (for tests and the summary).
    int FreeCount(const std::string& name) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    GameObject* MakeCopy(int itemIndex);
    Routine HandBack(Ref<GameObject> object, float delay);
    static const std::string& TemplateName(const ObjectPoolItem& item);

    // The item each copy of pooledObjects was made from (same index).
    std::vector<int> m_ItemOf;
};

}  // namespace game
