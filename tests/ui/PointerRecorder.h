/*
 * Each handler passes a fixed word to one private method, which puts the game object's name in
 * front and appends the result to the log. The event data is ignored, so a log shows who received
 * what and in which order, but not where the pointer was.
 */
#pragma once
// A component that writes every pointer event it gets into a shared log as "name:event".
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine::test {

class PointerRecorder : public ComponentT<PointerRecorder>,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    // Set by the user and not owned, so the vector must outlive the events sent here; several
    // recorders can share one to show the order across objects.
    std::vector<std::string>* log = nullptr;

    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin"); }
    void OnDrag(PointerEventData&) override { Write("drag"); }
    void OnEndDrag(PointerEventData&) override { Write("end"); }

private:
    void Write(const char* what) {
        // Until a log is set, events are dropped.
        if (log) log->push_back(gameObject()->name() + ":" + what);
    }
};

}  // namespace engine::test
