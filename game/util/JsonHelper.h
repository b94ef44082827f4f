#pragma once
// JsonHelper: a JSON array read as a list of T, through the engine's record reader, which only
// reads objects: the array is wrapped as the one member of an object first.
//   JsonHelper::getJsonArray<int>("[1,2,3]") -> {1, 2, 3}
// Text that does not parse gives an empty list (and the reader's warning).
#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"

namespace game {

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> array;
        template <class V>
        void Fields(V& v) {
            v("array", array);
        }
    };

    template <class T>
    static std::vector<T> getJsonArray(const std::string& json) {
        Wrapper<T> wrapper;
        engine::JsonRecord::FromJson("{ \"array\": " + json + "}", wrapper);
        return wrapper.array;
    }
};

}  // namespace game
