#pragma once
// What the tracks copy their sections from: a template file (the usual case: levels and
// backgrounds name section templates by resource path) or a live prototype object kept inactive
// in the scene (sections built in code). Implicitly made from either, so sources hand over
// whatever they hold. Refers to its source, never owns a scene object.
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "game/util/GameCommon.h"

namespace game {

class SectionTemplate {
public:
    SectionTemplate() = default;
    SectionTemplate(std::nullptr_t) {}
    SectionTemplate(std::shared_ptr<engine::Template> file) : file_(std::move(file)) {}
    SectionTemplate(GameObject* prototype) : prototype_(prototype) {}
    SectionTemplate(const Ref<GameObject>& prototype) : prototype_(prototype) {}

    explicit operator bool() const { return file_ || prototype_; }
    // The template's own name (a copy is named "SECTION_" followed by it).
    std::string name() const;
    // A new active copy under `parent`, keeping the template's local pose; its creation callbacks
    // have run. nullptr when the source is missing or broken.
    GameObject* Instantiate(Transform* parent) const;

private:
    std::shared_ptr<engine::Template> file_;
    Ref<GameObject> prototype_;
};

}  // namespace game
