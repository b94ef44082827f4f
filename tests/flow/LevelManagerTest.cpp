// Level flow: the level-number setter with its bonus levels, the sections handed to the main
// track, and the reset that rebuilds the track for a restart or a revive.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "FlowFakes.h"
#include "TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/Controler.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/util/MyRandom.h"

using namespace game;
using namespace flowtest;

namespace {
// Runs a LevelManager on levels built in memory and on the fake track. Level names are resolved
// through the map, and the names asked for are kept in order, so tests can also check which level
// was loaded.
struct LevelManagerTest : ::testing::Test {
    TempSaves saves;
    Runtime rt;
    std::map<std::string, std::shared_ptr<Level>> assets;
    std::vector<std::string> loads;
    FakeTrack* track = nullptr;
    LevelManager* manager = nullptr;

    void SetUp() override {
        // The remote values are static, and several tests change them directly; the reset here and
        // in TearDown keeps those changes within one test.
        RemoteConfigLoader::ResetRecords();
        LevelSource::Install([this](const std::string& name) -> std::shared_ptr<Level> {
            // Noted before the lookup, so a name that does not exist is recorded too.
            loads.push_back(name);
            auto it = assets.find(name);
            return it == assets.end() ? nullptr : it->second;
        });
        // Later expectations rest on these sizes. L0 has 3 bodies, so its start section is
        // position -1, its bodies are 0 to 2 and its end is 3. The procedural level has a pool of
        // 10 bodies and the seed 7.
        assets["L0"] = MakeLevel("L0", LevelType::GAME, 3);
        assets["L1"] = MakeLevel("L1", LevelType::GAME, 2);
        assets["Bonus"] = MakeLevel("Bonus", LevelType::GAME, 1);
        assets["Procedural"] = MakeLevel("Procedural", LevelType::PROCEDURAL, 10, 7);
        track = GameObject::Create("MainPath")->AddComponent<FakeTrack>();
    }
    void TearDown() override { RemoteConfigLoader::ResetRecords(); }

    std::shared_ptr<Level> MakeLevel(const std::string& name, LevelType type, int bodies, int seed = 0) {
        auto level = std::make_shared<Level>();
        level->SetName(name);
        level->levelType = type;
        level->seed = seed;
        // The template names carry the level and the role, so a section handed out can be
        // recognised by its name alone.
        level->startSection = NamedTemplate(name + ".start");
        level->endSection = NamedTemplate(name + ".end");
        for (int i = 0; i < bodies; ++i)
            level->sections.push_back(NamedTemplate(name + ".b" + std::to_string(i)));
        return level;
    }

    LevelManager* CreateManager(int offset = 3, int interval = 5, const std::string& bonus = "Bonus") {
        // The fields are filled right after the component is added and before the next frame,
        // which is when the manager loads its first level.
        manager = GameObject::Create("Levels")->AddComponent<LevelManager>();
        // Eleven entries: number 0 is L0, 1 to 10 are L1, and from 11 on the list is used up and
        // the procedural level is played.
        manager->levels = {"L0", "L1", "L1", "L1", "L1", "L1", "L1", "L1", "L1", "L1", "L1"};
        manager->proceduralLevelname = "Procedural";
        manager->offset = offset;
        manager->interval = interval;
        manager->bonusLevelname = bonus;
        manager->mainPath = track;
        return manager;
    }

    // A missing section reads as "none", so the tables below can list it like any other result.
    static std::string Name(const SectionTemplate& section) { return section ? section.name() : "none"; }
};

struct BonusRule {
    const char* what;
    int offset, interval;
    const char* bonusName;
    bool bonusSwitch;
    const char* levels;  // level number after each completed level; B marks a bonus level
};
}  // namespace

// Each round asks for the current number plus one. With offset 3 and interval 5, asking for 3
// gives the bonus level, shown as 3B. Asking for 4 from there only ends the bonus and stays at 3,
// and the next request reaches 4. The same happens at 8 and at 13.
TEST_F(LevelManagerTest, CompletingLevelsInsertsBonusLevels) {
    const BonusRule rules[] = {
        {"offset 3, interval 5", 3, 5, "Bonus", true, "1 2 3B 3 4 5 6 7 8B 8 9 10 11 12 13B"},
        {"interval 0: only before offset", 3, 0, "Bonus", true, "1 2 3B 3 4 5 6 7 8 9 10 11 12 13 14"},
        {"switch off", 3, 5, "Bonus", false, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
        {"no bonus level named", 3, 5, "", true, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
    };
    for (const BonusRule& r : rules) {
        SCOPED_TRACE(r.what);
        // Clears the saved number, so each rule counts from level 0.
        Prefs::DeleteAll();
        RemoteConfigLoader::LevelDesignConfig.BonusLevel = r.bonusSwitch;
        LevelManager* levels = CreateManager(r.offset, r.interval, r.bonusName);
        std::ostringstream seen;
        for (int i = 0; i < 15; ++i) {
            levels->SetLevelNumber(levels->levelNumber() + 1);
            seen << (i ? " " : "") << levels->levelNumber() << (levels->isBonusLevel() ? "B" : "");
            if (levels->isBonusLevel()) {
                EXPECT_EQ(levels->currentLevel(), assets["Bonus"].get());
            }
        }
        EXPECT_EQ(seen.str(), r.levels);
        Destroy(levels->gameObject());
        // The step lets the destruction take effect before the next rule creates its own manager.
        rt.Step(1.0 / 60);
    }
}

TEST_F(LevelManagerTest, SettingTheSameOrANegativeNumberChangesNothing) {
    LevelManager* levels = CreateManager();
    levels->SetLevelNumber(2);
    // Starts the section count, after which the level counts as loaded; otherwise isLevelLoaded()
    // below could not show that the calls changed nothing.
    levels->ResetSectionNumber();
    // Drops the counter values set so far, so that any entry found later comes from the calls
    // under test.
    track->numbersSet.clear();
    for (int value : {2, -1, -5}) {
        levels->SetLevelNumber(value);
        EXPECT_EQ(levels->levelNumber(), 2);
        EXPECT_TRUE(levels->isLevelLoaded());
        EXPECT_TRUE(track->numbersSet.empty());
    }
    levels->SetLevelNumber(1);  // going back is allowed, and stops streaming until the level starts
    EXPECT_EQ(levels->levelNumber(), 1);
    EXPECT_EQ(track->numbersSet, std::vector<int>{LevelManager::kStopStreaming});
    EXPECT_FALSE(levels->isLevelLoaded());
    // With the counter at the stop value there is no next section, so the track cannot go on with
    // sections of the level just left.
    EXPECT_FALSE(levels->GetNextSection());
}

// The number is saved, but the mark that a bonus level comes first lives only in the manager.
// After a restart level 3 itself is played and the bonus is skipped.
TEST_F(LevelManagerTest, PendingBonusLevelIsForgottenWhenTheGameRestarts) {
    RemoteConfigLoader::LevelDesignConfig.BonusLevel = true;
    LevelManager* levels = CreateManager();
    // Written straight to the saves, so the following request for 3 is the step that brings up the
    // bonus level.
    Prefs::SetInt("levelNumber", 2);
    levels->SetLevelNumber(3);
    ASSERT_TRUE(levels->isBonusLevel());
    Destroy(levels->gameObject());
    rt.Step(1.0 / 60);

    LevelManager* again = CreateManager();
    // The new manager loads its level in this first frame.
    rt.Step(1.0 / 60);
    EXPECT_FALSE(again->isBonusLevel());
    EXPECT_EQ(again->levelNumber(), 3);
    EXPECT_EQ(again->currentLevel(), assets["L1"].get());
}

// The section number alone selects the section: -1 is the start, 0 to 2 are the three bodies, 3 is
// the end, and any other tested number gives none, including the highest int, which the track
// holds while streaming is stopped.
TEST_F(LevelManagerTest, AuthoredLevelStreamsStartBodiesInOrderThenEnd) {
    LevelManager* levels = CreateManager();
    // Assigned directly, so the test does not depend on how a level number leads to a level.
    levels->loadedLevel = assets["L0"];
    const std::pair<int, const char*> expected[] = {{-2, "none"}, {-1, "L0.start"},    {0, "L0.b0"},
                                                    {1, "L0.b1"}, {2, "L0.b2"},        {3, "L0.end"},
                                                    {4, "none"},  {2147483647, "none"}};
    for (auto [n, name] : expected) {
        track->number = n;
        EXPECT_EQ(Name(levels->GetNextSection()), name) << "section number " << n;
    }
}

// The bodies are drawn from a seed made of position, level number and level seed, so nothing has
// to be stored for a level to look the same when it is played again.
TEST_F(LevelManagerTest, ProceduralLevelDrawsTheSameBodiesForTheSameNumberAndSeed) {
    Prefs::SetInt("levelNumber", 20);
    LevelManager* levels = CreateManager();
    levels->proceduralLevel = assets["Procedural"];
    auto stream = [&] {
        std::vector<std::string> out;
        // Covers position -1 to 6, eight answers: the start, five drawn bodies, the end at 5 and
        // nothing at 6.
        for (int n = -1; n <= 6; ++n) {
            track->number = n;
            out.push_back(Name(levels->GetNextSection()));
        }
        return out;
    };
    auto first = stream();
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0], "Procedural.start");
    // rfind with position 0 matches only at the beginning, so this asks whether the name starts
    // with the prefix. Which body is drawn is left open.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(first[i].rfind("Procedural.b", 0), 0u) << first[i];
    EXPECT_EQ(first[6], "Procedural.end");
    EXPECT_EQ(first[7], "none");
    // Streaming the same level again must give the same list, so the draw may not depend on
    // earlier draws.
    EXPECT_EQ(stream(), first);

    // One level further moves each seed by 100: position 0 has 20 * 100 + 7 = 2007 at level 20 and
    // 2107 at level 21.
    Prefs::SetInt("levelNumber", 21);
    EXPECT_NE(stream(), first);

    RemoteConfigLoader::LevelDesignConfig.ShorterLevels = true;
    Prefs::SetInt("levelNumber", 20);
    auto shorter = stream();
    // Shortening cuts the level from five bodies to three without a new draw: the start and the
    // first three bodies stay the same, and the end moves from position 5 to 3.
    EXPECT_EQ(std::vector<std::string>(shorter.begin(), shorter.begin() + 4),
              std::vector<std::string>(first.begin(), first.begin() + 4));
    EXPECT_EQ(shorter[4], "Procedural.end");
    EXPECT_EQ(shorter[5], "none");
}

// Sections behind the track are found by the same positions as those ahead. With number 7 and 4
// sections on the track the position is 7 - 4 - 1 = 2, the last body; with 3 on the track it is 3,
// the end. Positions -2 and 4 lie outside the level.
TEST_F(LevelManagerTest, PreviousSectionIndexesTheBodiesDirectly) {
    LevelManager* levels = CreateManager();
    levels->loadedLevel = assets["L0"];
    struct Case {
        int number, onTrack;
        const char* expected;
    };
    // The section behind the rearmost one on the track sits at position number - onTrack - 1.
    const Case cases[] = {{4, 4, "L0.start"}, {5, 4, "L0.b0"}, {7, 4, "L0.b2"},
                          {7, 3, "L0.end"},   {3, 4, "none"},  {9, 4, "none"}};
    for (const Case& c : cases) {
        // Empties the list first, because Fill only appends and the count on the track is part of
        // the calculation.
        track->sections.clear();
        track->Fill(c.onTrack);
        track->number = c.number;
        EXPECT_EQ(Name(levels->GetPrevSection()), c.expected)
            << c.number << " with " << c.onTrack << " on the track";
    }
}

// Follows one revive from the reset to the arrival of the new section: the old knife stays with
// the section it died on, the new section goes in before that one, the others are removed, and the
// new knife waits with locked controls until it has arrived.
TEST_F(LevelManagerTest, ReviveRebuildsTheTrackFromTheSectionTheKnifeDiedOn) {
    RemoteConfigLoader::GameplayConfig.InvulnerabilityRevive = true;
    auto* controls = GameObject::Create("Controls")->AddComponent<Controler>();
    auto* camera = GameObject::Create("Camera")->AddComponent<FakeCamera>();
    LevelCamera::SetMain(camera);
    LevelManager* levels = CreateManager();
    levels->reviveSection = NamedTemplate("Revive");
    levels->loadedLevel = assets["L0"];
    track->Fill(4);
    track->number = 6;   // positions 2..5 on the track
    track->current = 1;  // the knife died on position 3
    // Created first, so it takes the free main-knife slot and the new knife's Awake leaves it
    // there. That Main() is the new knife later on is therefore the work of the level flow.
    auto* oldKnife = GameObject::Create("OldKnife")->AddComponent<FakeKnife>();
    FakeKnife* newKnife = nullptr;
    // Stands in for the knife a real revive section contains. Its place within the section enters
    // the camera's aim below.
    track->onSectionCreated = [&](GameObject* section) {
        newKnife = GameObject::Create("NewKnife", section->transform())->AddComponent<FakeKnife>();
        newKnife->transform()->SetLocalPosition(Vector3(0, 2, 1));
    };
    std::vector<bool> resets;
    auto sub = levels->OnResetLevel.Subscribe([&](bool revive) {
        resets.push_back(revive);
        EXPECT_FALSE(controls->controlsLocked());  // raised before anything else happens
    });

    // Fetched before the reset, which takes this section off the track, so the old knife's parent
    // can still be compared with it.
    Transform* diedOn = track->sections[1]->transform();
    levels->ResetLevel(true);

    EXPECT_EQ(resets, std::vector<bool>{true});
    // Attached to the section it died on, the old knife goes away together with it.
    EXPECT_EQ(oldKnife->transform()->parent(), diedOn);
    EXPECT_EQ(track->inserted, std::vector<std::string>{"Revive@1 backward"});
    // After the insertion at 1 the track holds five sections with the new one at index 1. Removing
    // 4, 3 and 2 from the back and then 0 keeps the remaining indexes valid and leaves only the
    // revive section.
    EXPECT_EQ(track->removed, (std::vector<int>{4, 3, 2, 0}));
    ASSERT_EQ(track->sections.size(), 1u);
    EXPECT_TRUE(track->autoOn);
    // The counter goes back to where the knife died: 6 + 1 - 4 = 3. The track then continues with
    // position 3, so the player meets the section of the death again.
    EXPECT_EQ(track->number, 3);
    EXPECT_TRUE(levels->isLevelLoaded());
    ASSERT_NE(newKnife, nullptr);
    EXPECT_EQ(LevelKnife::Main(), newKnife);
    // Order matters in this record: physics stop, the collider goes off without a time limit, then
    // invulnerability is requested for 2 sections after 1.5 s.
    EXPECT_EQ(newKnife->calls, "stop;collider inf 0.000000;invulnerable 2 1.500000;");
    EXPECT_TRUE(controls->controlsLocked());
    EXPECT_EQ(camera->calls, (std::vector<std::string>{"aim", "reseting profile"}));
    // The place where the section will come to rest plus the knife's place in it: (0, 0, 10) + (0,
    // 2, 1). The camera aims there while the section is still on its way.
    EXPECT_EQ(camera->aimedAt, Vector3(0, 2, 11));

    // The revive section has flown in.
    track->pendingArrival();
    // The knife is released from the section, so from here on it no longer moves with it.
    EXPECT_EQ(newKnife->transform()->parent(), nullptr);
    EXPECT_TRUE(newKnife->readyToJump());
    EXPECT_FALSE(controls->controlsLocked());
    EXPECT_EQ(camera->calls,
              (std::vector<std::string>{"aim", "reseting profile", "main profile", "follow NewKnife"}));
    // The main camera and knife are shared by the whole process; left set, they would point to
    // destroyed objects, and a later FakeKnife would not register itself.
    LevelCamera::SetMain(nullptr);
    LevelKnife::SetMain(nullptr);
}

TEST_F(LevelManagerTest, FirstLaunchShowsTheTitleAndBuildsTheTutorialStartSectionAfterATenthOfASecond) {
    auto* menus = GameObject::Create("Menus")->AddComponent<MenuManager>();
    // Keeps new and old menu together, so the first change can be seen to come from UNDEFINED.
    std::vector<std::pair<MenuType, MenuType>> changes;
    auto sub = menus->onMenuChange.Subscribe([&](MenuType now, MenuType old) {
        changes.push_back({now, old});
    });
    CreateManager();
    rt.Step(1.0 / 60);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(MenuType::START, MenuType::UNDEFINED));
    // One load and no insertion so far: the level is ready in the first frame, while its start
    // section waits for the delayed reset.
    EXPECT_EQ(loads, std::vector<std::string>{"L0"});
    EXPECT_TRUE(track->inserted.empty());
    rt.Run(5);  // 0.1 s of game time since the first frame
    EXPECT_TRUE(track->inserted.empty());
    rt.Run(2);
    EXPECT_EQ(track->inserted, std::vector<std::string>{"L0.start@0 backward"});
    // With the start section in place the counter stands at 0, the first body, as the next section
    // to fetch.
    EXPECT_EQ(track->number, 0);
}

// Negative saved numbers are replaced by 0 with a log message. Numbers past the list are kept as
// they are and played as procedural levels, up to the highest int.
TEST_F(LevelManagerTest, DamagedSavedLevelNumberNeverStopsTheStart) {
    struct Case {
        int saved;
        const char* loaded;  // the level the first frame loads
        int kept;            // the level number afterwards
    };
    // The manager's list holds 11 levels; past them the procedural level is played.
    const Case cases[] = {{-1, "L0", 0},          {-7, "L0", 0},
                          {-100000, "L0", 0},     {11, "Procedural", 11},
                          {12, "Procedural", 12}, {2147483647, "Procedural", 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Prefs::SetInt("levelNumber", c.saved);
        loads.clear();
        track->inserted.clear();
        // Capturing starts before the manager exists, so a message from its creation would be
        // caught as well.
        engine::LogCapture log;
        LevelManager* levels = CreateManager();
        rt.Step(1.0 / 60);
        ASSERT_FALSE(loads.empty());
        // The last load counts, because the level that is played is the one asked for last.
        EXPECT_EQ(loads.back(), c.loaded);
        EXPECT_EQ(levels->levelNumber(), c.kept);
        EXPECT_EQ(log.Contains("out of range"), c.saved < 0);
        rt.Run(10);  // the first reset
        ASSERT_EQ(track->inserted.size(), 1u);
        EXPECT_EQ(track->inserted[0], std::string(c.loaded) + ".start@0 backward");
        // Asks for each position around the level only to see that nothing fails; with the highest
        // level number the seed calculation passes the int range here.
        for (int n = -1; n <= 6; ++n) {  // the procedural draw of any level number
            track->number = n;
            levels->GetNextSection();
        }
        Destroy(levels->gameObject());
        rt.Step(1.0 / 60);
    }
}

// The seed is calculated in 32 unsigned bits, where overflow is defined to wrap, and is turned
// into an int only at the end. Here 2 + 2147483647 * 100 + 7 wraps to 4294967205, which as an int
// is -91.
TEST_F(LevelManagerTest, ProceduralDrawWrapsItsSeedInsteadOfOverflowing) {
    Prefs::SetInt("levelNumber", 2147483647);
    LevelManager* levels = CreateManager();
    levels->proceduralLevel = assets["Procedural"];
    track->number = 2;
    const uint32_t wrapped = 2u + 2147483647u * 100u + 7u;  // position + level * 100 + the level's seed
    // Repeats the draw with the expected seed over the pool of 10 bodies, so the test holds
    // whatever body comes out.
    const int k = MyRandom::Range(0, 10, static_cast<int>(wrapped));
    EXPECT_EQ(Name(levels->GetNextSection()), "Procedural.b" + std::to_string(k));
}

// The new counter is the old one plus the current index minus the number of sections. At the
// highest int, adding the 2 first in plain int arithmetic would overflow, although the result
// fits.
TEST_F(LevelManagerTest, ReviveWhileStreamingIsStoppedDoesNotOverflowTheCounter) {
    LevelManager* levels = CreateManager();
    levels->reviveSection = NamedTemplate("Revive");
    levels->loadedLevel = assets["L0"];
    track->Fill(3);
    track->number = LevelManager::kStopStreaming;
    track->current = 2;
    levels->ResetLevel(true);
    EXPECT_EQ(track->number, 2147483647 - 1);  // 2147483647 + 2 - 3, exactly
}

// Invulnerability needs all three at once: a revive, the remote switch, and a knife that accepts
// it. Each of the other rows lacks at least one of them.
TEST_F(LevelManagerTest, OnlyARevivedCarvingKnifeIsMadeInvulnerable) {
    struct Case {
        bool revive, remoteSwitch, carving;
        bool invulnerable;
    };
    const Case cases[] = {{true, true, true, true},
                          {false, true, true, false},
                          {true, false, true, false},
                          {true, true, false, false},
                          {false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.revive ? "revive" : "restart") + (c.remoteSwitch ? ", switch on" : "") +
                     (c.carving ? ", carving knife" : ""));
        RemoteConfigLoader::GameplayConfig.InvulnerabilityRevive = c.remoteSwitch;
        LevelManager* levels = CreateManager();
        levels->reviveSection = NamedTemplate("Revive");
        levels->loadedLevel = assets["L0"];
        FakeKnife* knife = nullptr;
        track->onSectionCreated = [&](GameObject* section) {
            knife = GameObject::Create("Knife", section->transform())->AddComponent<FakeKnife>();
            // Set while the section is being created, which is before the flow asks the knife to
            // become invulnerable.
            knife->carving = c.carving;
        };
        levels->ResetLevel(c.revive);
        ASSERT_NE(knife, nullptr);
        // Only the start of the delay is compared, since the record writes it with six decimals.
        EXPECT_EQ(knife->calls.find("invulnerable 2 1.5") != std::string::npos, c.invulnerable)
            << knife->calls;
        // Empties the slot so that the next case does not begin with this destroyed knife as the
        // main one.
        LevelKnife::SetMain(nullptr);
        Destroy(levels->gameObject());
        rt.Step(1.0 / 60);
    }
}

// Going backward, the position indexes the pool of 10 directly, without a draw and without regard
// to the shortened length. Position 3, the end of the short level when streaming forward, is body
// 3 here, and the end comes only at 10.
TEST_F(LevelManagerTest, PreviousSectionOfAProceduralLevelIndexesItsWholePool) {
    RemoteConfigLoader::LevelDesignConfig.ShorterLevels = true;  // 3 bodies ahead, a pool of 10 behind
    Prefs::SetInt("levelNumber", 20);
    LevelManager* levels = CreateManager();
    levels->proceduralLevel = assets["Procedural"];
    const std::pair<int, const char*> cases[] = {{-1, "Procedural.start"}, {3, "Procedural.b3"},
                                                 {5, "Procedural.b5"},     {9, "Procedural.b9"},
                                                 {10, "Procedural.end"},   {11, "none"}};
    track->Fill(2);
    for (auto [position, name] : cases) {
        // Turns the formula of GetPrevSection round: position 3 with 2 sections on the track needs
        // number 6, since 6 - 2 - 1 = 3.
        track->number = position + 2 + 1;  // the position behind the 2 sections on the track
        EXPECT_EQ(Name(levels->GetPrevSection()), name) << "position " << position;
    }
}

// Disabling drops the waiting reset for good. A reset asked for after enabling must still work, so
// the manager itself is not left stopped.
TEST_F(LevelManagerTest, DisablingCancelsThePendingDelayedReset) {
    LevelManager* levels = CreateManager();
    rt.Step(1.0 / 60);  // first frame: the first reset is due 0.1 s later
    levels->SetEnabled(false);
    rt.Run(30);
    EXPECT_TRUE(track->inserted.empty());
    levels->SetEnabled(true);
    rt.Run(30);
    EXPECT_TRUE(track->inserted.empty()) << "a cancelled reset never comes back";

    // The suffix f selects the overload with a delay; the immediate one takes the revive flag.
    levels->ResetLevel(0.2f);
    rt.Run(15);
    EXPECT_EQ(track->inserted, std::vector<std::string>{"L0.start@0 backward"});
}

namespace {
// A requires-expression turns a call that does not compile into false instead of an error, so the
// test can state that such a call is rejected.
template <class T>
concept ResetsWithOneArgument = requires(LevelManager& m, T value) {
    m.ResetLevel(value);
};
}  // namespace

TEST_F(LevelManagerTest, ADelayIsAFloatAndNeverTheReviveFlagOfTheImmediateReset) {
    // A delay written as 1.5 is a double, so leaving out the f stops the build instead of silently
    // choosing one of the two overloads.
    static_assert(!ResetsWithOneArgument<double>, "a double delay does not compile");
    static_assert(!ResetsWithOneArgument<int>, "an int does not compile");
    static_assert(ResetsWithOneArgument<bool> && ResetsWithOneArgument<float>);
    LevelManager* levels = CreateManager();
    rt.Run(10);  // the first reset
    // Drops the insertion of the first reset, so whatever appears afterwards comes from the
    // delayed call.
    track->inserted.clear();
    levels->ResetLevel(1.5f);
    EXPECT_TRUE(track->inserted.empty()) << "1.5f is a delay, not revive = true";
    rt.Run(60);
    EXPECT_TRUE(track->inserted.empty());
    rt.Run(40);
    // The section is the level's own start section and not a revive section, which confirms that
    // the delayed reset is a plain restart.
    EXPECT_EQ(track->inserted, std::vector<std::string>{"L0.start@0 backward"});
}
