/*
 * Lends out copies of templates by template name. Start fills the pool through MakeCopy,
 * GetPooledObject hands out a free copy or has MakeCopy add one, and DisablePooledObject starts
 * the HandBack routine that returns it. Two parallel lists tie this together: m_ItemOf holds, at
 * each index of pooledObjects, the item that copy came from.
 */
#include "game/util/ObjectPool.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"

namespace game {

REGISTER_COMPONENT(ObjectPool);

ObjectPool* ObjectPool::SharedInstance = nullptr;

void ObjectPool::Awake() {
    SharedInstance = this;
}

void ObjectPool::OnDestroy() {
    // An older pool destroyed after a newer one woke must not clear the newer one's pointer.
    if (SharedInstance == this) SharedInstance = nullptr;
}

const std::string& ObjectPool::TemplateName(const ObjectPoolItem& item) {
    static const std::string none;
    return item.objectToPool ? item.objectToPool->name() : none;
}

void ObjectPool::Start() {
    // Copies asked for before the first frame stay in the list: they are in use somewhere.
    for (int i = 0; i < static_cast<int>(itemsToPool.size()); ++i)
        for (int n = 0; n < itemsToPool[i].amountToPool; ++n)
            if (GameObject* copy = MakeCopy(i)) copy->SetActive(false);
}

GameObject* ObjectPool::MakeCopy(int itemIndex) {
    const ObjectPoolItem& item = itemsToPool[itemIndex];
    if (!item.objectToPool) return nullptr;
    GameObject* copy = Instantiate(item.objectToPool, transform());
    if (!copy) return nullptr;
    // Both lists must grow together. Nothing here removes an entry, so an index keeps its meaning
    // even after its copy is destroyed.
    pooledObjects.push_back(copy);
    m_ItemOf.push_back(itemIndex);
    return copy;
}

GameObject* ObjectPool::GetPooledObject(const std::string& name) {
    for (size_t i = 0; i < pooledObjects.size(); ++i) {
        GameObject* copy = pooledObjects[i].get();
        if (!copy || copy->destroyRequested() || copy->activeInHierarchy()) continue;
        if (TemplateName(itemsToPool[m_ItemOf[i]]) != name) continue;
        copy->transform()->SetParent(nullptr);
        copy->SetActive(true);
        return copy;
    }
    // Only the first matching item that may expand is tried: if its copy cannot be made, the call
    // gives nullptr.
    for (int i = 0; i < static_cast<int>(itemsToPool.size()); ++i) {
        if (!itemsToPool[i].shouldExpand || TemplateName(itemsToPool[i]) != name) continue;
        GameObject* copy = MakeCopy(i);
        if (!copy) return nullptr;
        copy->transform()->SetParent(nullptr);
        copy->SetActive(true);
        return copy;
    }
    return nullptr;
}

void ObjectPool::DisablePooledObject(GameObject* objectToDisable, float delay) {
    if (!objectToDisable) return;
    StartRoutine(HandBack(objectToDisable, delay));
}

Routine ObjectPool::HandBack(Ref<GameObject> object, float delay) {
    co_await WaitForSeconds(delay);
    // The copy may have been destroyed during the wait; the Ref then reads as empty.
    if (!object) co_return;
    object->transform()->SetParent(transform());
    object->SetActive(false);
}

int ObjectPool::FreeCount(const std::string& name) const {
    int free = 0;
    for (size_t i = 0; i < pooledObjects.size(); ++i) {
        const GameObject* copy = pooledObjects[i].get();
        if (copy && !copy->destroyRequested() && !copy->activeInHierarchy() &&
            TemplateName(itemsToPool[m_ItemOf[i]]) == name)
            ++free;
    }
    return free;
}

}  // namespace game
