#include "game/ui/SequenceKiller.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(SequenceKiller);

void SequenceKiller::OnDisable() {
    // Take the list first: killing may run callbacks that touch it.
    std::vector<Sequence> running;
    running.swap(sequences);
    for (Sequence& s : running)
        s.Kill();
}

}  // namespace game
