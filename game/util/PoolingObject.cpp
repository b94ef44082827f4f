/*
 * Collecting and releasing change the in-use flag first, so it is already current when the object
 * switches active state.
 */
#include "game/util/PoolingObject.h"

#include "engine/assets/ComponentRegistry.h"

namespace game::pooling {

REGISTER_COMPONENT(PoolingObject);

void PoolingObject::OnCollect() {
    m_IsUsing = true;
    gameObject()->SetActive(true);
}

void PoolingObject::OnRelease() {
    m_IsUsing = false;
    gameObject()->SetActive(false);
}

}  // namespace game::pooling
