/*
 * Chooses an ending template from the saved level number and creates it under this object for the
 * finish section to use.
 */
#include "game/endings/EndingHolder.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/storage/Prefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/MyConstants.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(EndingHolder);

int EndingHolder::EndingIndex(int levelNumber) const {
    const int count = static_cast<int>(endings.size());
    if (count == 0) return -1;
    // With the switch on and two entries, saved number 3 gives LoopIndex(4, 2), entry 0, and
    // number 4 gives entry 1.
    if (!RemoteConfigLoader::LevelDesignConfig.NewEndings) return 0;
    // LoopIndex rather than %: a negative saved number still picks an entry.
    return MyLib::LoopIndex(levelNumber + 1, count);
}

void EndingHolder::Awake() {
    const int index = EndingIndex(Prefs::GetInt(MyConstants::SavedKeyNames::levelNumber, 0));
    // An empty list or an empty slot leaves `ending` unset, which the finish section checks for
    // before each use.
    if (index < 0 || !endings[index]) return;
    if (GameObject* instance = Instantiate(endings[index], transform())) {
        ending = instance->GetComponent<Ending>();
        if (!ending)
            Log::Error("EndingHolder: the ending template " + endings[index]->name() + " has no ending");
    }
}

}  // namespace game
