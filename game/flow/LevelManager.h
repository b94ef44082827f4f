#pragma once
// Decides which level is played: keeps the persisted level number, loads level assets by name,
// inserts a bonus level every `interval` levels from `offset` on, hands the main track the
// current level's sections one by one (start, body, end) and rebuilds the track when the player
// restarts or is revived.
//
// Frame phases: created with the game scene; its first frame shows the title screen and
// schedules the first reset 0.1 s later; the main track calls GetNextSection / GetPrevSection
// from its per-frame update; the finishes, buttons and the starter area call the rest.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/tween/Sequence.h"
#include "game/flow/Level.h"
#include "game/flow/LevelTrack.h"
#include "game/flow/RuntimeSeam.h"
#include "game/util/GameCommon.h"

namespace game {

// Where level assets come from (the asset at "All Levels/<name>" unless a test or tool installs
// levels built in code); nullptr when there is no such level.
using LevelSource = RuntimeSeam<struct LevelSourceSeam, std::shared_ptr<Level>(const std::string& name)>;

class LevelManager : public ComponentT<LevelManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("pathRef", pathRef);
        v("levels", levels, FieldRule::NamesAsset<Level>(kLevelsFolder));
        v("proceduralLevelname", proceduralLevelname, FieldRule::NamesAsset<Level>(kLevelsFolder));
        v("interval", interval);
        v("offset", offset);
        v("bonusLevelname", bonusLevelname, FieldRule::NamesAsset<Level>(kLevelsFolder, true));
        v("reviveSection", reviveSection);
    }
    std::shared_ptr<Template> pathRef;        // main track template (carries the main track component)
    std::vector<std::string> levels;          // authored levels; index = level number (0 = tutorial)
    std::string proceduralLevelname;          // played once `levels` is exhausted
    int interval = 0;                         // a bonus level every `interval` levels ...
    int offset = 0;                           // ... from level number `offset` on (interval 0: only there)
    std::string bonusLevelname;               // no bonus levels when empty
    std::shared_ptr<Template> reviveSection;  // inserted instead of the start section on a revive

    static constexpr const char* kLevelsFolder = "All Levels/";
    static constexpr int kStopStreaming = INT_MAX;

    static LevelManager* instance;
    Event<bool> OnResetLevel;  // revive; raised at the very beginning of every reset

    std::shared_ptr<Level> proceduralLevel;
    // A procedural level built at run time (adaptive difficulty). While set, loading the level
    // named proceduralLevelname gives it instead of the asset, so the finishes, which reload the
    // procedural level by name when the next level begins, play the built one.
    std::shared_ptr<Level> runtimeProceduralLevel;
    std::shared_ptr<Level> bonusLevel;
    std::shared_ptr<Level> loadedLevel;
    Ref<LevelTrack> mainPath;

    int levelNumber() const;
    void SetLevelNumber(int value);
    Level* currentLevel() const;
    bool isBonusLevel() const { return m_IsBonusLevel; }
    bool isLevelLoaded() const { return m_IsLevelLoaded; }

    // Loads "All Levels/<levelName>" into loadedLevel and returns it (nullptr when missing).
    std::shared_ptr<Level> LoadLevel(const std::string& levelName);
    // Cancels a pending delayed reset and resets once after `delay` scaled seconds.
    void ResetLevel(float delay, bool revive = false);
    // Resets at once.
    void ResetLevel(bool revive = false);
    // Any other single argument (ResetLevel(1.5), ResetLevel(0)) does not compile: a number must
    // never quietly become the immediate reset's revive flag. Delays are floats: ResetLevel(1.5f).
    template <class T>
    requires(!std::is_same_v<T, bool> && !std::is_same_v<T, float>) void ResetLevel(T) = delete;
    // The next section the main track asks for is the current level's start section.
    void ResetSectionNumber();
    // The section to append at the front of the main track, or nothing.
    SectionTemplate GetNextSection() const;
    // The section to insert behind the rearmost one on the main track, or nothing.
    SectionTemplate GetPrevSection() const;

    // Registers the instance and, without a main track, makes one from pathRef.
    void Awake() override;
    // A saved level number below 0 (a damaged save) is logged and replaced by 0 first.
    void Start() override;
    // Cancels the pending delayed reset.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnResetComplete();
    int BodyLength(const Level& level) const;

    bool m_IsBonusLevel = false;
    bool m_IsLevelLoaded = false;
    Sequence m_ResetTimer;  // the pending delayed reset
};

}  // namespace game
