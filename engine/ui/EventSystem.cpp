/*
 * Turns one pointer state per frame into calls on handler components. Process updates the
 * position, finds the topmost hit, then runs press, drag, release and hover in that order. The
 * steps share data_, which carries the press, drag and hover targets from one frame to the next.
 * Handlers get that same object and can change it, so targets are kept as Refs and read again
 * after handlers have run.
 */
#include "engine/ui/EventSystem.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr double kDoubleClickSeconds = 0.3;

// Points exactly on an edge count as inside, on all four sides.
bool ClipContains(const Rect& r, Vector2 p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}
}  // namespace

EventSystem* EventSystem::current() {
    UiSystem* ui = UiSystem::Find();
    return ui ? &ui->eventSystem() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) const {
    std::vector<RaycastResult> hits;
    UiSystem* ui = UiSystem::Find();
    if (!ui) return hits;
    const std::vector<Canvas*> canvases = ui->RootCanvases();  // a copy: handlers may change the tree
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto& entries = (*it)->CollectGraphics();
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g->raycastTarget || !e->blocksRaycasts) continue;
            // The flag and rectangle tests come first, so the virtual Raycast runs only for
            // graphics that could still be hit.
            if (e->clipped && !ClipContains(e->clip, point)) continue;
            if (!g->Raycast(point)) continue;
            RaycastResult r;
            r.gameObject = Ref<GameObject>(g->gameObject());
            r.graphic = Ref<Graphic>(g);
            r.screenPosition = point;
            // Numbers the hits across all canvases together, so index 0 is the topmost one
            // overall.
            r.index = static_cast<int>(hits.size());
            hits.push_back(r);
        }
    }
    return hits;
}

void EventSystem::Process(UiSystem&, UiInput& input) {
    const PointerState& p = input.pointer;
    // The first call has no earlier position to compare with, so it reports no movement instead of
    // a jump from the default position.
    data_.delta = hasPosition_ ? p.position - data_.position : Vector2::zero;
    data_.position = p.position;
    hasPosition_ = true;

    // A lifted touch can have only released set, and ProcessRelease still needs to know what lies
    // under it. With nothing tracked, hit stays empty and nothing counts as being under the
    // pointer.
    bool tracking = p.present || p.held || p.pressed || p.released;
    RaycastResult hit;
    if (tracking) {
        auto hits = RaycastAll(p.position);
        if (!hits.empty()) hit = hits.front();
    }
    data_.pointerCurrentRaycast = hit;
    GameObject* current = hit.gameObject.get();

    if (p.pressed) ProcessPress(current);
    if (p.held || p.released) ProcessDrag();
    if (p.released) ProcessRelease(current);
    // Passing null exits everything hovered. ProcessRelease above still got the real hit, so a
    // click is decided before the hover ends.
    HandleEnterExit((p.present || p.held) ? current : nullptr);
}

void EventSystem::ProcessPress(GameObject* current) {
    data_.eligibleForClick = true;
    data_.delta = Vector2::zero;
    data_.dragging = false;
    data_.useDragThreshold = true;
    data_.pressPosition = data_.position;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    data_.used = false;

    // A touch may arrive without having hovered first, so enter is sent here, ahead of down. The
    // call at the end of Process then normally finds the same target and does nothing.
    HandleEnterExit(current);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // With no down handler up the hierarchy, the click handler becomes the press target, so that
    // ProcessRelease has an object to match the release against.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(current);

    double now = Time::unscaledTimeAsDouble();
    // Measured from press to press, each against the one before: presses on one object at 1.0, 1.2
    // and 1.4 seconds count 1, 2, 3, and one at 1.8 starts again at 1.
    if (pressed && data_.lastPress.get() == pressed && now - data_.clickTime < kDoubleClickSeconds)
        ++data_.clickCount;
    else
        data_.clickCount = 1;
    data_.clickTime = now;

    data_.pointerPress = Ref<GameObject>(pressed);
    data_.rawPointerPress = Ref<GameObject>(current);
    data_.lastPress = Ref<GameObject>(pressed);
    // Looked up apart from the press target, so a child can take the press while an ancestor
    // stands ready to take the drag.
    data_.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(current));
    if (GameObject* drag = data_.pointerDrag.get())
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::ProcessDrag() {
    GameObject* drag = data_.pointerDrag.get();
    if (!drag || !data_.IsPointerMoving()) return;
    if (!data_.dragging) {
        // Distance from the press point, not from the last frame, so slow movement adds up: at a
        // threshold of 10, steps of 4 pixels in one direction begin the drag on the third, at 12.
        float moved = (data_.position - data_.pressPosition).magnitude();
        if (data_.useDragThreshold && moved < dragThreshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
    }
    // A press held by something else ends here: the drag takes over and there is no click.
    if (GameObject* press = data_.pointerPress.get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        data_.eligibleForClick = false;
        // With the press cleared, later drag frames skip this block and ProcessRelease has no
        // target for a second up event.
        data_.pointerPress.Reset();
        data_.rawPointerPress.Reset();
    }
    // Read again because the begin and up handlers may have changed the drag target.
    if ((drag = data_.pointerDrag.get()))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::ProcessRelease(GameObject* current) {
    GameObject* press = data_.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // Both ends must resolve to the same object: pressing a button's label and releasing on its
    // background still clicks, as the search upward from either ends at the button.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
    press = data_.pointerPress.get();
    if (press && press == clickHandler && data_.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    // A drag that never passed the threshold got no begin event, so it gets no end event.
    if (GameObject* drag = data_.pointerDrag.get(); drag && data_.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.eligibleForClick = false;
    data_.pointerPress.Reset();
    data_.rawPointerPress.Reset();
    data_.pointerDrag.Reset();
    data_.dragging = false;
}

void EventSystem::HandleEnterExit(GameObject* newEnter) {
    GameObject* old = data_.pointerEnter.get();
    if (!newEnter || !old) {
        // Leaving everything (or entering from nothing): exit whatever is still hovered.
        auto hovered = data_.hovered;
        // Runs over a copy, so a change to data_.hovered during a handler does not disturb the
        // loop.
        for (auto& h : hovered)
            Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data_); });
        data_.hovered.clear();
        if (!newEnter) {
            data_.pointerEnter.Reset();
            return;
        }
    }
    if (old == newEnter && old) return;

    // Objects above both the old and the new target stay hovered and hear nothing.
    GameObject* common = nullptr;
    // Finds the nearest shared ancestor. Moving from panel/a/label to panel/b gives panel: label
    // and a are exited, b is entered, and panel gets no event.
    if (old)
        for (GameObject* a = newEnter; a && !common; a = a->parentObject())
            for (GameObject* b = old; b; b = b->parentObject())
                if (a == b) {
                    common = a;
                    break;
                }

    if (old) {
        for (GameObject* o = old; o && o != common; o = o->parentObject()) {
            Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(data_); });
            auto& hv = data_.hovered;
            // Removes the object just exited, along with any entries whose Ref has become empty.
            for (auto it = hv.begin(); it != hv.end();)
                it = (!*it || it->get() == o) ? hv.erase(it) : it + 1;
        }
    }
    // Set between the two halves: exit handlers still see the old target in data_, enter handlers
    // the new one.
    data_.pointerEnter = Ref<GameObject>(newEnter);
    std::vector<GameObject*> entered;
    // Without a shared ancestor, common is null and the walk goes up to the root. Enter events go
    // out from the target upward.
    for (GameObject* o = newEnter; o && o != common; o = o->parentObject())
        entered.push_back(o);
    for (GameObject* o : entered) {
        Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data_); });
        data_.hovered.emplace_back(o);
    }
}

}  // namespace engine
