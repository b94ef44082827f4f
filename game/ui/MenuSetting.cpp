/*
 * Gives a setting's poses and canvas states their values from an element's present look, either
 * all of them or only the unset ones.
 */
#include "game/ui/MenuSetting.h"

#include "game/ui/MenuElement.h"

namespace game {

// The element must already have its RectTransform and CanvasGroup, which MenuElement::Awake
// resolves before adding settings.
MenuSetting::MenuSetting(MenuElement* element) : menuElement(element) {
    startRectData.PullFromTransform(element->rectTransform());
    idleRectData = endRectData = startRectData;
    startCanvasGroupData.PullFromTransform(element->canvasGroup());
    idleCanvasGroupData = endCanvasGroupData = startCanvasGroupData;
}

void MenuSetting::FillUnset(const MenuElement* element) {
    for (RectPoseData* pose : {&startRectData, &idleRectData, &endRectData})
        pose->FillUnset(element->rectTransform());
    for (CanvasGroupData* state : {&startCanvasGroupData, &idleCanvasGroupData, &endCanvasGroupData})
        state->FillUnset(element->canvasGroup());
}

}  // namespace game
