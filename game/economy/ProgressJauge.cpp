/*
 * Runs the won screen's gauge from screen changes. Entering the won screen from the game shows the
 * old state, applies the step to the saved record and keeps a ProgressToDisplay copy for the
 * delayed fill. Leaving that screen stops the tweens, shows a completion not yet seen and pays the
 * reward. The record is already on the next stage by then, so the animation and the reward must
 * read the copy and not the record.
 */
#include "game/economy/ProgressJauge.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/MenuManager.h"
#include "game/fx/BackgroundManager.h"
#include "game/fx/SoundManager.h"
#include "game/publisher/Localization.h"

namespace game {

REGISTER_COMPONENT(ProgressJauge);

Event<const ProgressData*> ProgressJauge::OnRewardCollected;

namespace {
std::shared_ptr<ProgressDatas> SchemeData(const std::vector<std::shared_ptr<ProgressDatas>>& all, size_t i) {
    // A missing list gives null, which the progress system counts as zero stages: the reward
    // scheme then goes straight to its default stage, and the zoning scheme has no stage to show.
    return i < all.size() ? all[i] : nullptr;
}
}  // namespace

void ProgressJauge::Start() {
    if (RemoteConfigLoader::VisualConfig.ZoningPoolIndex == 1)
        m_ProgressSystem = std::make_unique<ProgressSystemZoning>(SchemeData(m_ProgressDatas, 1));
    else
        m_ProgressSystem =
            std::make_unique<ProgressSystemReward>(SchemeData(m_ProgressDatas, 0), m_DefaultProgressData);
    // The subscription comes after the scheme is built because the handler needs it; without a
    // menu manager the gauge never reacts.
    if (MenuManager::instance)
        m_MenuChange = MenuManager::instance->onMenuChange.Subscribe(
            [this](MenuType now, MenuType old) { OnMenuChange(now, old); });
}

// The subscription and both tweens hold this object's pointer in their callbacks, so they must end
// before it is gone.
void ProgressJauge::OnDestroy() {
    m_MenuChange.Unsubscribe();
    m_ProgressAnimDelay.Kill();
    m_ProgressAnim.Kill();
}

std::string ProgressJauge::ValueText(int progress, int max) {
    return std::to_string(progress) + "/" + std::to_string(max);
}

float ProgressJauge::Fill(int progress, int max) {
    // A stage of no steps is full at once.
    if (max <= 0) return 1.0f;
    // Both counts are cast first: in whole numbers 2 / 3 would be 0 instead of about 0.67.
    return static_cast<float>(progress) / static_cast<float>(max);
}

void ProgressJauge::OnMenuChange(MenuType _NewMenu, MenuType _OldMenu) {
    if (_NewMenu == MenuType::GAME_WON_BONUS) return;
    const MenuManager* menus = MenuManager::instance;
    if (!menus || !m_ProgressSystem) return;
    // The screen types are resolved through the menu manager because a variant such as
    // GAME_WON_AB1 can stand in for the plain won screen.
    const MenuType won = menus->GetMenuType(MenuType::GAME_WON);

    // Only the change from the game screen counts a win; reaching the won screen from elsewhere
    // adds no step.
    if (_NewMenu == won && _OldMenu == menus->GetMenuType(MenuType::GAME)) {
        std::shared_ptr<ProgressData> stage = m_ProgressSystem->GetCurrentProgressData();
        if (stage) {
            ProgressSave& save = m_ProgressSystem->progressSave();
            // Must run before the count is raised, as the fill animation starts from the old value
            // shown here.
            ShowBefore(*stage, save.CurrentProgress);

            ProgressToDisplay display;
            display.Data = stage;
            save.CurrentProgress += 1;
            // Copied before the record may go back to 0. With a stage of 3 and 2 wins counted, the
            // display keeps 3 while the record becomes the next index with 0 wins, so the gauge
            // still ends on "3/3".
            display.Progress = save.CurrentProgress;
            if (save.CurrentProgress >= stage->m_ProgressMax) {
                save.ProgressIndex += 1;
                save.CurrentProgress = 0;
                display.IsProgressCompleted = true;
                if (RemoteConfigLoader::VisualConfig.ZoningPoolIndex == 1)
                    if (BackgroundManager* background = BackgroundManager::instance)
                        background->SetBackgroundNumber(background->backgroundNumber() + 1);
            }
            m_ProgressSystem->SaveProgress();
            m_ProgressToDisplay = display;

            // With the tween's own 0.5 s delay and 1 s length, the fill ends about 1.6 s after the
            // screen opens, or 5.5 s on the score variant.
            m_ProgressAnimDelay.Kill();
            const float delay = _NewMenu == MenuType::GAME_WON_AB1 ? 4.0f : 0.1f;
            m_ProgressAnimDelay = NewSequence()
                                      .AppendInterval(delay)
                                      .AppendCallback([this] { StartFillAnimation(); })
                                      .SetUnscaled()
                                      .SetTarget(this);
        }
    }

    if (_OldMenu == won) {
        m_ProgressAnimDelay.Kill();
        m_ProgressAnim.Kill();
        // A player who leaves before the fill ends has had its callback killed, so the completion
        // is shown here; the reward is collected either way.
        if (m_ProgressToDisplay && m_ProgressToDisplay->IsProgressCompleted) {
            if (!m_ProgressToDisplay->IsProgressDisplayed) ShowCompletion();
            CollectReward(m_ProgressToDisplay->Data);
        }
        // Emptying the pending display keeps a later exit from paying the same stage again.
        m_ProgressToDisplay.reset();
    }
}

void ProgressJauge::ShowBefore(const ProgressData& data, int current) {
    if (m_IconImage) m_IconImage->sprite = data.m_IconImage;
    if (m_NextUnlockText) m_NextUnlockText->SetText(m_ProgressSystem->GetProgressTitle());
    if (m_ProgressStepName)
        m_ProgressStepName->SetText(Localization::instance->GetTranslation(data.m_ProgressText));
    if (m_ProgressTextValue) m_ProgressTextValue->SetText(ValueText(current, data.m_ProgressMax));
    const float fill = Fill(current, data.m_ProgressMax);
    // Both images start at the old fill; only m_ProgressImage moves afterwards, so the gain stands
    // out against the other.
    if (m_ProgressImageInit) m_ProgressImageInit->SetFillAmount(fill);
    if (m_ProgressImage) m_ProgressImage->SetFillAmount(fill);
}

void ProgressJauge::StartFillAnimation() {
    if (!m_ProgressToDisplay || !m_ProgressToDisplay->Data) return;
    const ProgressToDisplay& display = *m_ProgressToDisplay;
    const int max = display.Data->m_ProgressMax;
    const float target = Fill(display.Progress, max);
    Image* image = m_ProgressImage.get();
    // Progress and max are captured by value because this runs when the tween ends, long after the
    // local reference is gone.
    auto done = [this, progress = display.Progress, max] {
        if (m_ProgressTextValue) m_ProgressTextValue->SetText(ValueText(progress, max));
        if (m_ProgressToDisplay && m_ProgressToDisplay->IsProgressCompleted) ShowCompletion();
    };
    m_ProgressAnim.Kill();
    // With no image to animate, the final text and the completion still appear at once.
    if (!image) {
        done();
        return;
    }
    m_ProgressAnim = To([image] { return image->fillAmount(); },
                        [image](float f) { image->SetFillAmount(f); }, target, 1.0f)
                         .SetDelay(0.5f)
                         .SetEase(Ease::InOutCubic)
                         .SetUnscaled()
                         .OnComplete(done)
                         .SetTarget(this);
}

namespace {
// The gauge lies on a screen canvas, which draws no particles: without confetti of its own, a
// burst of the game's confetti goes up in front of the main camera, below the middle of the
// picture, so it shows over the won scene behind the screen.
void ConfettiInFrontOfCamera() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const std::shared_ptr<Template> confetti = Assets::Load<Template>(ProgressJauge::kScreenConfetti);
    if (!confetti) return;
    Transform* eye = camera->transform();
    // For a camera at the origin with forward (0, 0, 1) and up (0, 1, 0), the burst is placed at
    // (0, -2.5, 7).
    const Vector3 at = eye->position() + eye->forward() * 7.0f - eye->up() * 2.5f;
    GameObject* burst = Instantiate(confetti, at, eye->rotation());
    if (!burst) return;
    // The burst must outlive its slowest system, counting particles born at the very end of the
    // emission. Systems of 1 s + 2 s and 2 s + 0.5 s give 3 s, so the object is destroyed after
    // 3.5 s.
    float lifetime = 0.0f;
    for (ParticleSystem* particles : burst->GetComponentsInChildren<ParticleSystem>()) {
        particles->Play();
        lifetime = std::max(lifetime, particles->main.duration + CurveMaximum(particles->main.startLifetime));
    }
    Destroy(burst, lifetime + 0.5f);
}
}  // namespace

void ProgressJauge::ShowCompletion() {
    if (m_ProgressTextValue) m_ProgressTextValue->SetText(m_ProgressSystem->GetProgressCompleteText());
    if (m_ConfettiFX)
        m_ConfettiFX->Play();
    else
        ConfettiInFrontOfCamera();
    if (SoundManager* sound = SoundManager::instance) sound->PlaySound(sound->unlock);
    // Tells the exit branch of OnMenuChange that the text, confetti and sound have already played.
    if (m_ProgressToDisplay) m_ProgressToDisplay->IsProgressDisplayed = true;
}

void ProgressJauge::CollectReward(const std::shared_ptr<ProgressData>& data) {
    // Raised for every completed stage, before the coin check, so stages that pay nothing are
    // announced too.
    OnRewardCollected.Invoke(data.get());
    // A plain ProgressData, such as a world without a reward, fails this cast and pays nothing.
    const auto* reward = dynamic_cast<const ProgressRewardData*>(data.get());
    if (!reward || reward->m_Type != ProgressRewardType::COINS) return;
    // The balance is set in full first and does not depend on the animation: without a money
    // manager instance the coins are still paid. The 20 passed on is the same whatever the reward
    // amount.
    MoneyManager::SetMoney(MoneyManager::money() + reward->m_RewardAmount);
    if (MoneyManager* money = MoneyManager::instance) money->CoinAnimation(20);
}

}  // namespace game
