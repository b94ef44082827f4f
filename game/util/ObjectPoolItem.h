#pragma once
// One entry of the shared pool's authored list: which template to keep copies of, how many to
// make up front, and whether more may be made when every copy is in use.
#include <cstdint>
#include <memory>

#include "engine/assets/Template.h"

namespace game {

struct ObjectPoolItem {
    std::shared_ptr<engine::Template> objectToPool;
    std::int32_t amountToPool = 0;
    bool shouldExpand = true;

    template <class V>
    void Fields(V& v) {
        v("objectToPool", objectToPool);
        v("amountToPool", amountToPool);
        v("shouldExpand", shouldExpand);
    }
};

}  // namespace game
