#pragma once
// The main track fed by a level manager, for the finishes: levels L0, L1 and a procedural level
// of three 10-unit sections each (start, one body section, the finish under test), the screens,
// the money manager and the controls, the offline publisher, and a rider the track streams
// around. Interstitials stay away unless a test lets them in.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/TemplateIO.h"
#include "engine/storage/Prefs.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/Controler.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/Zephrin.h"
#include "game/track/GamePath.h"
#include "game/track/TrackRider.h"
#include "publisher/PublisherFixture.h"

namespace endingstest {
using namespace game;

// A loot-box finish section: a 4-unit finish line, a 6-unit end line and a classic ending below
// them, 10 units from tag to tag.
inline constexpr const char* kLootBoxFinish = R"({"kind": "template", "name": "{name}",
    "components": {"FinishSectionLootBoxes": {"finishRidableLine": "Finish", "endRidableLine": "End",
                                              "endingHolder": "Ending"}},
    "children": [
        {"name": "Start", "components": {"StartTag": {}}},
        {"name": "EndTag", "transform": {"position": [0, 0, 10]}, "components": {"EndTag": {}}},
        {"name": "Finish", "components": {
            "LineMeshRenderer": {"useMeshCollider": false, "positions": [{"position": [0, 0, 0]}, {"position": [0, 0, 4]}]},
            "LineMeshRenderRefresher": {}, "RidableLine": {"line": "Finish"}, "LineSpeedControler": {}}},
        {"name": "End", "components": {
            "LineMeshRenderer": {"useMeshCollider": false, "positions": [{"position": [0, 0, 4]}, {"position": [0, 0, 10]}]},
            "LineMeshRenderRefresher": {}, "RidableLine": {"line": "End"}, "LineSpeedControler": {"targetSpeed": 12}}},
        {"name": "Ending", "transform": {"position": [0, -3, 5]},
         "components": {"EndingHolder": {"endings": ["endings/tpl_ending_classic"]}}}]})";

class FinishTrack : public PublisherFixture {
protected:
    flowtest::TempSaves saves;
    std::map<std::string, std::shared_ptr<Level>> assets;
    GamePath* track = nullptr;
    LevelManager* manager = nullptr;
    MenuManager* menus = nullptr;
    MoneyManager* money = nullptr;
    Controler* controls = nullptr;
    GameObject* rider = nullptr;
    Runtime* run = &rt;  // cases of a table run each in a runtime of their own

    // L0, L1 and Procedural end with `finish` (a template's JSON text, {name} standing for the
    // section's name). The saved level number is `savedLevel`; the level starts playing.
    void Build(const std::string& finish, int savedLevel = 0, bool interstitials = false) {
        RemoteConfigLoader::ResetRecords();
        Configure(Settings()).AnswerConsent(true);  // the analytics log is written only with consent
        if (!interstitials) Zephrin::SetInterstitialAdsDisplayConditions(100000, -1, -1, -1, -1, -1, -1);
        LevelSource::Install([this](const std::string& name) -> std::shared_ptr<Level> {
            auto it = assets.find(name);
            return it == assets.end() ? nullptr : it->second;
        });
        for (const char* name : {"L0", "L1", "Procedural"})
            assets[name] = MakeLevel(name, finish);
        Prefs::SetInt("levelNumber", savedLevel);
        GameObject* managers = GameObject::Create("Managers");
        menus = managers->AddComponent<MenuManager>();
        money = managers->AddComponent<MoneyManager>();
        controls = managers->AddComponent<Controler>();
        track = GameObject::Create("MainPath")->AddComponent<GamePath>();
        manager = GameObject::Create("Levels")->AddComponent<LevelManager>();
        manager->levels = {"L0", "L1"};
        manager->proceduralLevelname = "Procedural";
        manager->mainPath = track;
        run->Run(10);  // the first reset runs 0.1 s after the manager's first frame
        menus->ChangeMenu(MenuType::GAME);
    }
    void TearDown() override {
        TrackRider::standIn = nullptr;
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }

    // A finish section of 10 units with only its component, as the plain finish needs.
    static std::string Plain(const std::string& component) {
        return R"({"kind": "template", "name": "{name}", "components": {")" + component + R"(": {}},
            "children": [{"name": "Start", "components": {"StartTag": {}}},
                {"name": "End", "transform": {"position": [0, 0, 10]}, "components": {"EndTag": {}}}]})";
    }

    std::shared_ptr<Level> MakeLevel(const std::string& name, const std::string& finish) {
        auto level = std::make_shared<Level>();
        level->SetName(name);
        level->startSection = SectionFile(name + ".start", Plain("AdvancedSection"));
        level->sections.push_back(SectionFile(name + ".b0", Plain("AdvancedSection")));
        level->endSection = SectionFile(name + ".end", finish);
        return level;
    }
    static std::shared_ptr<engine::Template> SectionFile(const std::string& name, std::string text) {
        for (size_t at; (at = text.find("{name}")) != std::string::npos;)
            text.replace(at, 6, name);
        auto t = engine::LoadTemplateFromText(text, "assets/test/" + name + ".json");
        if (t) t->SetName(name);
        return t;
    }
    void RideTo(float z) {
        if (!rider) {
            rider = GameObject::Create("Rider");
            TrackRider::standIn = rider;
        }
        rider->transform()->SetPosition({0, 0, z});
        run->Step(1.0 / 60);
    }
    void Seconds(double s) { run->Run(static_cast<int>(s * 60 + 0.5)); }
    std::string NameAt(int index) const {
        return track->path.at(index)->transform->gameObject()->name().substr(8);  // without "SECTION_"
    }
    GameObject* SectionAt(int index) const { return track->path.at(index)->transform->gameObject(); }
};

}  // namespace endingstest
