#include "game/flow/RunMeter.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/RunReport.h"
#include "game/track/Path3D.h"
#include "game/track/Section.h"
#include "game/track/TrackRider.h"

namespace game {

REGISTER_COMPONENT(RunMeter);

RunMeter* RunMeter::main = nullptr;

namespace {
// Every run reports both keys; a run without a track (the demo scene) reports zeros.
[[maybe_unused]] const bool g_sections = RunReport::Add("sections", 30, [] {
    return std::optional(std::to_string(RunMeter::main ? RunMeter::main->sectionsAdded() : 0));
});
[[maybe_unused]] const bool g_distance = RunReport::Add("distance", 40, [] {
    return std::optional(RunReport::Fixed(RunMeter::main ? RunMeter::main->distance() : 0.0, 2));
});
}  // namespace

void RunMeter::Awake() {
    main = this;
    if (Path3D* chain = GetComponent<Path3D>()) {
        m_AddedSub = chain->OnPathElementAdded.Subscribe([this](PathElement&) { ++m_Added; });
        m_RemovedSub = chain->OnPathElementRemoved.Subscribe([this](PathElement&) { ++m_Removed; });
    } else {
        Log::Error("RunMeter on '", gameObject()->name(),
                   "': no track on this object; sections are not counted");
    }
}

void RunMeter::LateUpdate() {
    GameObject* rider = TrackRider::Main();
    // A knife still inside its section is carried by it (the start section flying in), not
    // travelling along the track.
    if (!rider || rider->GetComponentInParent<Section>()) {
        m_Rider = nullptr;
        return;
    }
    const float z = rider->transform()->position().z;
    if (m_Rider.get() == rider) m_Distance += static_cast<double>(z) - static_cast<double>(m_LastZ);
    m_Rider = rider;
    m_LastZ = z;
}

void RunMeter::OnDestroy() {
    if (main == this) main = nullptr;
}

}  // namespace game
