#include "game/track/BackgroundPath.h"

namespace game {

SectionTemplate BackgroundPath::GetNextSection() {
    SectionSource* s = source.get();
    return s ? s->GetNextSection(*this) : nullptr;
}

SectionTemplate BackgroundPath::GetPrevSection() {
    SectionSource* s = source.get();
    return s ? s->GetPrevSection(*this) : nullptr;
}

}  // namespace game
