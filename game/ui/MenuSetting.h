#pragma once
// The settings of one menu element for one screen type: whether it is shown there, its start,
// idle and end poses, and a duration, delay and easing per channel for showing and for hiding.
// A setting made for an element (the constructor with the element) starts with start = idle =
// end = the element's current look; one loaded from a file takes that look for whatever it
// leaves out (see RectPoseData and CanvasGroupData).
#include "engine/tween/Ease.h"
#include "game/ui/CanvasGroupData.h"
#include "game/ui/MenuAnimationTypes.h"
#include "game/ui/RectPoseData.h"
#include "game/util/GameCommon.h"

namespace game {

class MenuElement;

struct MenuSetting {
    bool fold = false;                                      // display state of an editor; unused
    AnimationType animationType = AnimationType::POSITION;  // display state of an editor; unused
    Ref<MenuElement> menuElement;                           // the owner (not authored)
    bool useInThisMenu = false;

    float durationShowPosition = 1, delayShowPosition = 0;
    Ease easeShowPosition = Ease::OutExpo;
    float durationHidePosition = 1, delayHidePosition = 0;
    Ease easeHidePosition = Ease::OutExpo;
    float durationShowRotation = 1, delayShowRotation = 0;
    Ease easeShowRotation = Ease::OutExpo;
    float durationHideRotation = 1, delayHideRotation = 0;
    Ease easeHideRotation = Ease::OutExpo;
    float durationShowSize = 1, delayShowSize = 0;
    Ease easeShowSize = Ease::OutExpo;
    float durationHideSize = 1, delayHideSize = 0;
    Ease easeHideSize = Ease::OutExpo;
    float durationShowScale = 1, delayShowScale = 0;
    Ease easeShowScale = Ease::OutExpo;
    float durationHideScale = 1, delayHideScale = 0;
    Ease easeHideScale = Ease::OutExpo;
    float durationShowAlpha = 1, delayShowAlpha = 0;
    Ease easeShowAlpha = Ease::Linear;
    float durationHideAlpha = 1, delayHideAlpha = 0;
    Ease easeHideAlpha = Ease::Linear;

    RectPoseData startRectData, idleRectData, endRectData;
    CanvasGroupData startCanvasGroupData, idleCanvasGroupData, endCanvasGroupData;

    MenuSetting() = default;
    // Defaults, the owner, and its current look in all three poses.
    explicit MenuSetting(MenuElement* element);
    // Fills what a file left out from the element's current look.
    void FillUnset(const MenuElement* element);

    template <class V>
    void Fields(V& v) {
        v("fold", fold);
        v("animationType", animationType);
        v("useInThisMenu", useInThisMenu);
        v("durationShowPosition", durationShowPosition);
        v("delayShowPosition", delayShowPosition);
        v("easeShowPosition", easeShowPosition);
        v("durationHidePosition", durationHidePosition);
        v("delayHidePosition", delayHidePosition);
        v("easeHidePosition", easeHidePosition);
        v("durationShowRotation", durationShowRotation);
        v("delayShowRotation", delayShowRotation);
        v("easeShowRotation", easeShowRotation);
        v("durationHideRotation", durationHideRotation);
        v("delayHideRotation", delayHideRotation);
        v("easeHideRotation", easeHideRotation);
        v("durationShowSize", durationShowSize);
        v("delayShowSize", delayShowSize);
        v("easeShowSize", easeShowSize);
        v("durationHideSize", durationHideSize);
        v("delayHideSize", delayHideSize);
        v("easeHideSize", easeHideSize);
        v("durationShowScale", durationShowScale);
        v("delayShowScale", delayShowScale);
        v("easeShowScale", easeShowScale);
        v("durationHideScale", durationHideScale);
        v("delayHideScale", delayHideScale);
        v("easeHideScale", easeHideScale);
        v("durationShowAlpha", durationShowAlpha);
        v("delayShowAlpha", delayShowAlpha);
        v("easeShowAlpha", easeShowAlpha);
        v("durationHideAlpha", durationHideAlpha);
        v("delayHideAlpha", delayHideAlpha);
        v("easeHideAlpha", easeHideAlpha);
        v("startRectData", startRectData);
        v("idleRectData", idleRectData);
        v("endRectData", endRectData);
        v("startCanvasGroupData", startCanvasGroupData);
        v("idleCanvasGroupData", idleCanvasGroupData);
        v("endCanvasGroupData", endCanvasGroupData);
    }
};

}  // namespace game
