/*
 * Plays timed screen presses through a scripted input source. Install creates the object and its
 * script, and Update then polls until the knife is ready, tapping the consent dialog away if a
 * modal is open. After that it queues all presses at once and goes idle.
 */
#include "game/knife/PressScript.h"

#include <cmath>
#include <cstdlib>

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/flow/LevelKnife.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/PublisherOverlay.h"

namespace game {

REGISTER_COMPONENT(PressScript);

namespace {
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "1s" stops at the s and fails, and "1:2:3" fails because
    // its second part is "2:3". strtod also reads "inf" and "nan", which isfinite turns away.
    return *end == '\0' && std::isfinite(out);
}
}  // namespace

bool PressScript::Parse(const std::string& text, Press& out, std::string& error) {
    const size_t colon = text.find(':');
    double start = 0, duration = 0;
    if (colon == std::string::npos || !ParseSeconds(text.substr(0, colon), start) ||
        !ParseSeconds(text.substr(colon + 1), duration)) {
        error = "not START:DURATION in seconds: " + text;
        return false;
    }
    if (start < 0 || duration <= 0) {
        error = "START must be 0 or more and DURATION more than 0: " + text;
        return false;
    }
    out = {start, duration};
    return true;
}

void PressScript::Install(const std::vector<Press>& presses) {
    if (presses.empty()) return;
    GameObject* holder = GameObject::Create("PressScript");
    DontDestroyOnLoad(holder);
    auto* script = holder->AddComponent<PressScript>();
    script->presses = presses;
    // Update and TapConsent use m_Script without a null check, so the component depends on being
    // set up here.
    script->m_Script = std::make_shared<ScriptedInput>();
    Input::UseScript(script->m_Script);
}

void PressScript::TapConsent() {
    // Once a second until the dialog has gone.
    const double now = Time::unscaledTimeAsDouble();
    // The time starts at -1, meaning no tap yet, and is stored only after a tap was queued. A
    // button that cannot be found is therefore looked for again on the next frame.
    if (m_ConsentTappedAt >= 0.0 && now - m_ConsentTappedAt < 1.0) return;
    PublisherOverlay* overlay = PublisherOverlay::Create();
    Button* accept = overlay && overlay->consentDialog() ? overlay->consentDialog()->acceptButton() : nullptr;
    auto* rect = accept ? dynamic_cast<RectTransform*>(accept->transform()) : nullptr;
    if (!rect) return;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Vector2 at = RectTransformUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    m_Script->Push(InputEvent::PointerDown(at));
    m_Script->AtTime(now + 0.05, InputEvent::PointerUp(at));
    m_ConsentTappedAt = now;
}

void PressScript::Update() {
    if (m_Scheduled) return;
    LevelKnife* knife = LevelKnife::Main();
    if (!knife || !knife->readyToJump()) return;
    if (OfflinePublisher::Get().modalOpen()) {
        TapConsent();
        return;
    }
    m_Scheduled = true;
    m_ReadyAt = Time::unscaledTimeAsDouble();
    const Vector2 centre(static_cast<float>(Screen::width()) * 0.5f,
                         static_cast<float>(Screen::height()) * 0.5f);
    for (const Press& p : presses) {
        // Times are absolute: if the knife is ready at 20, a press of 1:0.5 goes down at 21 and up
        // at 21.5.
        m_Script->AtTime(m_ReadyAt + p.start, InputEvent::PointerDown(centre));
        m_Script->AtTime(m_ReadyAt + p.start + p.duration, InputEvent::PointerUp(centre));
    }
}

}  // namespace game
