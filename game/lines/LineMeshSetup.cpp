/*
 * Adds whichever engine parts the object lacks, then rebuilds a line that was built before a part
 * receiving its mesh existed.
 */
#include "game/lines/LineMeshSetup.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/lines/LineMeshRenderer.h"

namespace game {

REGISTER_COMPONENT(LineMeshSetup);

void LineMeshSetup::Awake() {
    bool added = false;
    if (!GetComponent<MeshFilter>()) {
        gameObject()->AddComponent<MeshFilter>();
        added = true;
    }
    // Leaves added unset, because the line loads its mesh into the filter and the collider, not
    // into the renderer.
    if (!GetComponent<MeshRenderer>()) gameObject()->AddComponent<MeshRenderer>();
    if (collider && !GetComponent<MeshCollider>()) {
        gameObject()->AddComponent<MeshCollider>()->SetIsTrigger(colliderIsTrigger);
        added = true;
    }
    auto* line = GetComponent<LineMeshRenderer>();
    if (added && line && !line->verticesMain().empty()) line->Refresh();
}

}  // namespace game
