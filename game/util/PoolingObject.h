#pragma once
// Base of the components a Pooling<T> list hands out (rows of the recycling scroll list): the
// in-use flag follows the object's active state. Subclasses override objectName to name their
// kind and may extend OnCollect / OnRelease (calling the base) to clear what an earlier use left.
#include "game/util/GameCommon.h"
#include "game/util/IPooling.h"

namespace game::pooling {

class PoolingObject : public ComponentT<PoolingObject>, public IPooling {
public:
    std::string objectName() const override { return "PoolingObject"; }
    bool isUsing() const override { return m_IsUsing; }
    void SetIsUsing(bool value) override { m_IsUsing = value; }
    void OnCollect() override;
    void OnRelease() override;

private:
    bool m_IsUsing = false;
};

}  // namespace game::pooling
