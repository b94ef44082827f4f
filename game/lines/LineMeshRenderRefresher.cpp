#include "game/lines/LineMeshRenderRefresher.h"

namespace game {

void LineMeshRenderRefresher::Awake() {
    lineMeshRenderer = GetComponent<LineMeshRenderer>();
    if (lineMeshRenderer) lineMeshRenderer->Refresh();
}

}  // namespace game
