#pragma once
// BackgroundManager: the scenery behind the track and the scene's colours. The current background
// is picked by a persisted number, cyclically among the backgrounds of the set in use: in the
// default scheme (VisualConfig.ZoningPoolIndex 0) the number is the level number, so the theme
// changes with every level; in the zoning scheme (1) it is "backgroundNumber", which the progress
// gauge raises when a world is completed, and the scenery track is rebuilt when that reward is
// collected. The scenery track (a copy of pathRef, "BackgroundPath") asks this manager for its
// sections, cycling through the current background's list.
//
// Night mode (the near-miss reward) switches the sky to its night look with the fog in the
// background's night colour, and back.
//
// Frame phases: Awake registers `instance` and the level reset's hook; Start picks the set,
// makes the scenery track and applies the colours; the level reset (LevelManager) calls
// ResetBackground; the finishes and the progress gauge set backgroundNumber.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "game/flow/LevelBackground.h"
#include "game/fx/Background.h"
#include "game/track/AdvancedPath.h"
#include "game/track/SectionSource.h"
#include "game/util/GameCommon.h"

namespace game {

class BackgroundManager : public ComponentT<BackgroundManager>, public LevelBackground, public SectionSource {
public:
    template <class V>
    void Fields(V& v) {
        v("pathRef", pathRef);
        v("m_BackgroundsData", m_BackgroundsData);
        v("m_BackgroundsIndex", m_BackgroundsIndex);
        v("debugBackground", debugBackground);
    }
    std::shared_ptr<Template> pathRef;                                // carries a BackgroundPath
    std::vector<std::shared_ptr<BackgroundsData>> m_BackgroundsData;  // one set per scheme
    int m_BackgroundsIndex = 0;                                       // the set in use
    std::shared_ptr<Background> debugBackground;                      // not used

    static BackgroundManager* instance;
    static constexpr const char* kPathName = "BackgroundPath";

    AdvancedPath* backgroundPath() const { return m_BackgroundPath.get(); }

    int backgroundNumber() const;
    // Writes "backgroundNumber" when v >= 0 and v differs from the number read.
    void SetBackgroundNumber(int v);
    // nullptr when the set in use has no backgrounds.
    Background* currentBackground() const;

    void ResetBackground() override;
    SectionTemplate GetNextSection(const AdvancedPath& path) override;
    SectionTemplate GetPrevSection(const AdvancedPath& path) override;
    void ActivateNightMode(float _Duration = 3.0f, bool _IsActive = true);
    // A progress stage's reward was collected: in the zoning scheme the scenery track is rebuilt
    // with the (new) current background.
    void OnRewardCollected();

    // Keeps the run at night (--night), as the near-miss reward would switch it, from its first
    // reset on.
    static bool startInNightMode;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool zoning() const;
    Subscription m_RewardCollected;
    void CreatePath();

    Ref<AdvancedPath> m_BackgroundPath;
};

}  // namespace game
