/*
 * Swings an arrow on a sine, turns its angle into a multiplier and pays out the level money
 * through a rewarded video or a skip. The menu change to GAME_WON_BONUS starts the swing and sets
 * up the buttons; a change to another menu stops it. Update keeps angle and multiplicator current,
 * and clearing isPlaying freezes both, which is how the video's later answer still finds the
 * multiplier the player stopped on.
 */
#include "game/economy/GamifiedRvMutiplier.h"

#include <cmath>

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "game/economy/MoneyManager.h"
#include "game/endings/FinishSectionLootBoxes.h"
#include "game/flow/MenuManager.h"
#include "game/fx/SoundManager.h"
#include "game/publisher/Zephrin.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(GamifiedRvMutiplier);
REGISTER_ACTION(GamifiedRvMutiplier, "ShowRewardedVideo", &GamifiedRvMutiplier::ShowRewardedVideo);
REGISTER_ACTION(GamifiedRvMutiplier, "Skip", &GamifiedRvMutiplier::Skip);

namespace {
int LevelMoney() {
    return MoneyManager::instance ? MoneyManager::instance->levelMoney() : 0;
}
int RoundHalfEven(float x) {
    return static_cast<int>(std::nearbyint(x));  // the default rounding mode rounds halves to even
}
}  // namespace

// Takes the amount after multiplying: 1200 paid gives 48 coins, and from 5000 on it stays at 200.
int GamifiedRvMutiplier::VideoBurstCount(int paid) {
    return RoundHalfEven(MyLib::MyLerp(0, 5000, 0, 200, static_cast<float>(paid)));
}

int GamifiedRvMutiplier::SkipBurstCount(int levelMoney) {
    return RoundHalfEven(MyLib::MyLerp(0, 1000, 0, 50, static_cast<float>(levelMoney)));
}

// The tests run in order, so the ranges must increase. Each limit belongs to the next zone: with
// the defaults, -24 gives 4, exactly 10 gives 4 and exactly 42 gives 2.
int GamifiedRvMutiplier::MultiplierFor(float arrowAngle) const {
    const float a = std::fabs(arrowAngle);
    if (a < range1) return 5;
    if (a < range2) return 4;
    if (a < range3) return 3;
    return 2;
}

void GamifiedRvMutiplier::Start() {
    SetVideoButton(Zephrin::IsRewardedVideoAvailable(true));
    if (MenuManager::instance)
        m_MenuChange = MenuManager::instance->onMenuChange.Subscribe(
            [this](MenuType now, MenuType old) { OnMenuChange(now, old); });
}

// The video subscription may still be held if the object goes while the bonus screen is open.
void GamifiedRvMutiplier::OnDestroy() {
    m_MenuChange.Unsubscribe();
    m_Loaded.Unsubscribe();
}

void GamifiedRvMutiplier::OnMenuChange(MenuType now, MenuType) {
    if (now == MenuType::GAME_WON_BONUS) {
        m_Loaded = Zephrin::SubscribeOnRewardedVideoLoaded([this](bool loaded) { SetVideoButton(loaded); });
        SetVideoButton(Zephrin::IsRewardedVideoAvailable(true));
        SetSkipButton(true);
        // The skip amount is written once on entry, while Update rewrites the video amount as the
        // arrow moves.
        if (skipMoneyText) skipMoneyText->SetText(std::to_string(LevelMoney()));
        isPlaying = true;
        Zephrin::OnRewardedVideoButtonShown("Multiplier");
    } else {
        Zephrin::UnSubscribeOnRewardedVideoLoaded(m_Loaded);
        SetVideoButton(false, true);
        SetSkipButton(false);
        isPlaying = false;
    }
}

void GamifiedRvMutiplier::Update() {
    if (!isPlaying) return;
    t += Time::deltaTime();
    // With 60 degrees and 0.5 swings per second, a full swing takes 2 s and the arrow reaches 60
    // at t = 0.5. The clock moves only while playing, so a stopped arrow carries on from where it
    // stood.
    angle = amplitude * std::sin(2.0f * Mathf::PI * frequence * t);
    if (arrow) arrow->SetLocalEulerAngles(Vector3(0, 0, angle));
    multiplicator = MultiplierFor(angle);
    ShowMultiplier();
    if (rvMoneyText) rvMoneyText->SetText(std::to_string(LevelMoney() * multiplicator));
}

// At -20 degrees the multiplier is 4 and multiplierX3L is lit, with the other labels at 0.4. If
// the label to light is not set, lit stays null and the rest are all dimmed.
void GamifiedRvMutiplier::ShowMultiplier() {
    CanvasGroup* lit = nullptr;
    const bool left = angle < 0.0f;
    switch (multiplicator) {
        case 5:
            lit = multiplierX5M;
            break;
        case 4:
            lit = left ? multiplierX3L : multiplierX3R;
            break;
        case 3:
            lit = left ? multiplierX2L : multiplierX2R;
            break;
        default:
            lit = left ? multiplierX1L : multiplierX1R;
            break;
    }
    for (CanvasGroup* label :
         {multiplierX1L.get(), multiplierX2L.get(), multiplierX3L.get(), multiplierX5M.get(),
          multiplierX3R.get(), multiplierX2R.get(), multiplierX1R.get()})
        if (label) label->alpha = label == lit ? 1.0f : 0.4f;
}

void GamifiedRvMutiplier::ShowRewardedVideo() {
    // Cleared before the call, so that an answer arriving during it can set the swing going again
    // without being overwritten.
    isPlaying = false;
    // The callback holds a Ref and tests it, since this component may be gone by the time the
    // video ends.
    Zephrin::ShowRewardedVideo([self = Ref<GamifiedRvMutiplier>(this)](bool completed) {
        if (self) self->OnVideoResult(completed);
    });
}

void GamifiedRvMutiplier::OnVideoResult(bool completed) {
    // An unfinished video pays nothing: the swing goes on and the button is set from a fresh
    // availability check.
    if (!completed) {
        isPlaying = true;
        SetVideoButton(Zephrin::IsRewardedVideoAvailable(true));
        return;
    }
    isPlaying = false;
    SetVideoButton(false, false);
    SetSkipButton(false);
    // The finish section's next level 1.7 s from now belongs to the endings.
    const int levelMoney = MoneyManager::instance ? MoneyManager::instance->levelMoney() : 0;
    // The burst is sized by the multiplied amount, the payout gets the multiplier itself: 300 at
    // x4 throws 48 coins.
    if (UICoinsSpawnerFX* coins = coinsSpawner.get())
        coins->Play(VideoBurstCount(levelMoney * multiplicator), 0.2f);
    PlayUnlock();
    if (MoneyManager::instance) MoneyManager::instance->RecoverLevelMoney(multiplicator, 0.2f);
    if (FinishSectionLootBoxes* finish = FinishSectionLootBoxes::Waiting()) finish->GoToNextLevel(1.7f);
}

// Pays at multiplier 1 without the video's 0.2 s payout delay, and sizes the burst by the plain
// level money: 300 throws 15 coins.
void GamifiedRvMutiplier::Skip() {
    SetSkipButton(false);
    SetVideoButton(false, false);
    // The next level 1.7 s from now belongs to the endings, as above.
    const int levelMoney = MoneyManager::instance ? MoneyManager::instance->levelMoney() : 0;
    if (UICoinsSpawnerFX* coins = coinsSpawner.get()) coins->Play(SkipBurstCount(levelMoney), 0.2f);
    PlayUnlock();
    if (MoneyManager::instance) MoneyManager::instance->RecoverLevelMoney(1, 0.0f);
    if (FinishSectionLootBoxes* finish = FinishSectionLootBoxes::Waiting()) finish->GoToNextLevel(1.7f);
}

void GamifiedRvMutiplier::PlayUnlock() {
    SoundManager* sounds = SoundManager::instance;
    if (!sounds || !sounds->unlock) return;
    Camera* camera = Camera::main();
    // Without a main camera the sound is placed at the world origin.
    const Vector3 at = camera ? camera->transform()->position() : Vector3::zero;
    sounds->PlaySound(sounds->unlock, at, 1.0f, 1.0f, 0.2f);
}

// When interactive is true, loading is ignored. Otherwise loading picks between the loading mark
// and the plain icon; it is true by default, so an unavailable video shows as loading, while the
// payout paths pass false to keep the icon.
void GamifiedRvMutiplier::SetVideoButton(bool interactive, bool loading) {
    if (rvButton) rvButton->SetInteractable(interactive);
    if (interactive) {
        if (rvIcon) rvIcon->SetActive(true);
        if (rvLoading) rvLoading->SetActive(false);
        if (Oscillation* o = oscillation.get()) o->Play();
        return;
    }
    if (rvIcon) rvIcon->SetActive(!loading);
    if (rvLoading) rvLoading->SetActive(loading);
    if (Oscillation* o = oscillation.get()) o->Stop();
}

void GamifiedRvMutiplier::SetSkipButton(bool interactive) {
    if (skipButton) skipButton->SetInteractable(interactive);
}

}  // namespace game
