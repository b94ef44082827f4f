#include "game/track/AutorunScene.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/flow/RunMeter.h"
#include "game/track/AutorunMarker.h"
#include "game/track/BackgroundPath.h"
#include "game/track/PlaceholderBox.h"
#include "game/track/SectionCycle.h"

namespace game {

namespace {
// Body sections: every template under sections/ named sec_b...
std::vector<SectionTemplate> BodySections() {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(Assets::Root() + "/sections", ec))
        if (entry.path().extension() == ".json" && entry.path().stem().string().rfind("sec_b", 0) == 0)
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    std::vector<SectionTemplate> out;
    for (auto& n : names)
        if (auto t = Assets::Load<Template>("sections/" + n)) out.push_back(t);
    return out;
}
}  // namespace

GameObject* BuildAutorunScene(float speed) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>();

    GameObject* marker = GameObject::Create("AutorunMarker");
    marker->transform()->SetPosition({0, 0.5f, 2});
    auto* rider = marker->AddComponent<AutorunMarker>();
    rider->speed = speed;
    GameObject* body = GameObject::Create("Body", marker->transform());
    body->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    body->AddComponent<PlaceholderBox>()->color = Color(0.95f, 0.55f, 0.1f, 1);
    rider->body = body;

    GameObject* track = GameObject::Create("AutorunTrack");
    auto* source = track->AddComponent<SectionCycle>();
    source->first = Assets::Load<Template>("sections/sec_start");
    source->sections = BodySections();
    if (!source->first && source->sections.empty())
        Log::Error("Autorun: no section templates under sections/");
    auto* path = track->AddComponent<BackgroundPath>();
    path->source = source;
    track->AddComponent<RunMeter>();
    // The start section comes first, as a level reset brings it: the ride begins when it has
    // arrived, with the knife it holds. Streaming goes on after it.
    Ref<AutorunMarker> begin = rider;
    if (source->first && path->Add(source->first, [begin] {
            if (begin) begin->Begin();
        })) {
        path->sectionNumber = 1;
    } else {
        rider->Begin();
    }

    // High above and a little aside, looking ahead of the marker, so sections are seen arriving
    // ahead and falling away behind on a portrait screen.
    GameObject* eye = GameObject::Create("Main Camera", marker->transform());
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition(marker->transform()->position() + Vector3(3, 42, -4));
    eye->transform()->LookAt(marker->transform()->position() + Vector3(0, 0, 10));
    eye->AddComponent<Camera>()->farClipPlane = 400.0f;
    return marker;
}

}  // namespace game
