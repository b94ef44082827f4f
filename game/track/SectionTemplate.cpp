#include "game/track/SectionTemplate.h"

#include "engine/assets/Instantiate.h"

namespace game {

std::string SectionTemplate::name() const {
    if (file_) return file_->name();
    if (prototype_) return prototype_->name();
    return std::string();
}

GameObject* SectionTemplate::Instantiate(Transform* parent) const {
    if (file_) return engine::Instantiate(file_, parent);
    if (!prototype_) return nullptr;
    // Prototypes stay inactive so that their own creation step never runs; the copy is the live
    // section.
    GameObject* copy = engine::Instantiate(prototype_.get(), parent);
    if (copy) copy->SetActive(true);
    return copy;
}

}  // namespace game
