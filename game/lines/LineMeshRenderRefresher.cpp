/*
 * Runs one Refresh() as the component wakes, so the mesh exists before any queued request is
 * processed.
 */
#include "game/lines/LineMeshRenderRefresher.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(LineMeshRenderRefresher);

void LineMeshRenderRefresher::Awake() {
    lineMeshRenderer = GetComponent<LineMeshRenderer>();
    if (lineMeshRenderer) lineMeshRenderer->Refresh();
}

}  // namespace game
