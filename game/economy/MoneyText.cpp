/*
 * Shows the coin balance and pops the text's scale when it changes. Awake shows the saved balance
 * without a pop; later writes arrive from MoneyManager::SetMoney through instance.
 */
#include "game/economy/MoneyText.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "game/economy/MoneyManager.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(MoneyText);

MoneyText* MoneyText::instance = nullptr;

std::string MoneyText::Format(int balance) {
    // Formats the absolute value and leaves the minus sign to the next line.
    const std::string digits =
        MyLib::NormalizeNumber(static_cast<float>(balance < 0 ? -balance : balance), 0, "", " ");
    return (balance < 0 ? "-" : "") + digits + " <sprite=0>";
}

void MoneyText::Awake() {
    instance = this;
    if (!text) text = GetComponent<Text>();
    // Null when the parent is not a RectTransform.
    if (Transform* up = transform()->parent()) m_Parent = dynamic_cast<RectTransform*>(up);
    if (text) text->SetText(Format(MoneyManager::money()));
}

void MoneyText::SetMoney(int balance) {
    if (!text) return;
    text->SetText(Format(balance));
    // Quick successive changes would otherwise run two sequences on one scale; the new one still
    // ends at 1.0, after 0.25 s.
    textSequence.Kill();
    Transform* t = text->transform();
    textSequence = NewSequence();
    textSequence.Append(TweenLocalScale(t, 1.3f, 0.05f).SetEase(Ease::InSine))
        .Append(TweenLocalScale(t, 1.0f, 0.2f).SetEase(Ease::OutExpo));
}

void MoneyText::OnDisable() {
    textSequence.Kill();
}

void MoneyText::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
