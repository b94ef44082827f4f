#include "game/track/BackgroundPath.h"

namespace game {

GameObject* BackgroundPath::GetNextSection() {
    SectionSource* s = source.get();
    return s ? s->GetNextSection(*this) : nullptr;
}

GameObject* BackgroundPath::GetPrevSection() {
    SectionSource* s = source.get();
    return s ? s->GetPrevSection(*this) : nullptr;
}

}  // namespace game
