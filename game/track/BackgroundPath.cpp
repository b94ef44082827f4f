/*
 * Forwards both section requests to the source, passing this path along; without a source the
 * answer is nullptr, meaning no section to add.
 */
#include "game/track/BackgroundPath.h"

#include "engine/assets/ComponentRegistry.h"
namespace game {

REGISTER_COMPONENT(BackgroundPath);

SectionTemplate BackgroundPath::GetNextSection() {
    SectionSource* s = source.get();
    return s ? s->GetNextSection(*this) : nullptr;
}

SectionTemplate BackgroundPath::GetPrevSection() {
    SectionSource* s = source.get();
    return s ? s->GetPrevSection(*this) : nullptr;
}

}  // namespace game
