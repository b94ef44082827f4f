/*
 * Runs layout over a subtree in four sweeps: measure widths, set widths, measure heights, set
 * heights. RebuildTree flattens the active objects into one list and walks it backwards to measure
 * and forwards to set.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {
// Lists parents before their children; an inactive object cuts off its whole branch. The flag
// reports whether any enabled controller was found.
void Collect(GameObject* go, std::vector<GameObject*>& out, bool& anyController) {
    if (!go->activeInHierarchy()) return;
    out.push_back(go);
    if (!anyController)
        for (auto* c : go->GetComponents<ILayoutController>())
            if (auto* comp = dynamic_cast<Component*>(c); comp && comp->isActiveAndEnabled())
                anyController = true;
    for (auto& child : go->children())
        Collect(child.get(), out, anyController);
}

template <class F>
void ForElements(GameObject* go, F&& f) {
    for (auto* e : go->GetComponents<ILayoutElement>())
        if (auto* c = dynamic_cast<Component*>(e); c && c->isActiveAndEnabled()) f(*e);
}

template <class F>
void ForControllers(GameObject* go, F&& f) {
    auto list = go->GetComponents<ILayoutController>();
    // The first pass takes controllers that size their own rectangle, the second the rest, which
    // then place children within the final size.
    for (int pass = 0; pass < 2; ++pass)
        for (auto* ctl : list) {
            auto* c = dynamic_cast<Component*>(ctl);
            if (!c || !c->isActiveAndEnabled() || ctl->selfController() != (pass == 0)) continue;
            f(*ctl);
        }
}
}  // namespace

void LayoutRebuilder::RebuildTree(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    // These raw pointers are used through all four sweeps, so layout callbacks must not destroy
    // objects in the subtree.
    std::vector<GameObject*> order;
    bool anyController = false;
    Collect(root->gameObject(), order, anyController);
    // With no controller nothing would act on the measurements, so they are skipped.
    if (!anyController) return;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        ForElements(*it, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    for (GameObject* go : order)
        ForControllers(go, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    // Heights are measured only after every width is set, because an element's height may depend
    // on its width.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        ForElements(*it, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    for (GameObject* go : order)
        ForControllers(go, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine
