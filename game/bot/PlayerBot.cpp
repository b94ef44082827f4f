#include "game/bot/PlayerBot.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/bot/BotPolicy.h"
#include "game/economy/GamifiedRvMutiplier.h"
#include "game/flow/GameStarterArea.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/MenuManager.h"
#include "game/flow/RunReport.h"
#include "game/publisher/AdPanels.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/PublisherOverlay.h"

namespace game {

REGISTER_COMPONENT(PlayerBot);

PlayerBot* PlayerBot::instance = nullptr;

namespace {
[[maybe_unused]] const bool g_holds = RunReport::Add("bot_holds", 300, [] {
    return PlayerBot::instance ? std::optional(std::to_string(PlayerBot::instance->holds)) : std::nullopt;
});
[[maybe_unused]] const bool g_restarts = RunReport::Add("bot_restarts", 301, [] {
    return PlayerBot::instance ? std::optional(std::to_string(PlayerBot::instance->restarts)) : std::nullopt;
});

bool Playing(MenuType t) {
    return t == MenuType::GAME || t == MenuType::GAME_BONUS;
}
bool Lost(MenuType t) {
    return t == MenuType::GAME_OVER || t == MenuType::GAME_OVER_AB1;
}
bool Won(MenuType t) {
    return t == MenuType::GAME_WON || t == MenuType::GAME_WON_AB1 || t == MenuType::GAME_WON_AB_SHOP;
}
}  // namespace

PlayerBot* PlayerBot::Install() {
    GameObject* holder = GameObject::Create("PlayerBot");
    DontDestroyOnLoad(holder);
    auto* bot = holder->AddComponent<PlayerBot>();
    bot->m_Script = std::make_shared<ScriptedInput>();
    Input::UseScript(bot->m_Script);
    instance = bot;
    return bot;
}

void PlayerBot::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Vector2 PlayerBot::Centre() {
    return Vector2(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);
}

// A tap "on the screen" outside play goes to the full-screen starter area, unless a panel lies
// over it there (a leaderboard, a mini shop): a player then taps beside the panel. The first of
// a few places, centre first, where the starter area is the topmost thing hit; the centre when
// none is (the tap then does what it does).
Vector2 PlayerBot::OpenSpot() {
    EventSystem* events = EventSystem::current();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!events) return Centre();
    for (Vector2 f :
         {Vector2(0.5f, 0.5f), Vector2(0.5f, 0.2f), Vector2(0.5f, 0.8f), Vector2(0.15f, 0.5f),
          Vector2(0.85f, 0.5f), Vector2(0.5f, 0.1f), Vector2(0.15f, 0.15f), Vector2(0.85f, 0.85f)}) {
        const Vector2 at(w * f.x, h * f.y);
        const std::vector<RaycastResult> hits = events->RaycastAll(at);
        if (!hits.empty() && hits.front().gameObject &&
            hits.front().gameObject->GetComponentInParent<GameStarterArea>())
            return at;
    }
    return Centre();
}

void PlayerBot::Press(Vector2 at) {
    m_Script->Push(InputEvent::PointerDown(at));
    m_Down = true;
}

void PlayerBot::Release() {
    if (!m_Down) return;
    m_Script->Push(InputEvent::PointerUp(m_TapAt));
    m_Down = false;
}

// A press this frame and its release the next: one tap, at most once a kRetry.
void PlayerBot::TapOnce(Vector2 at) {
    const double now = Time::unscaledTimeAsDouble();
    if (now - m_LastTap < kRetry) return;
    Release();
    m_TapAt = at;
    m_Script->Push(InputEvent::PointerDown(at));
    m_TapUpPending = true;
    m_LastTap = now;
    taps += 1;
}

void PlayerBot::TapButton(Button* button) {
    auto* rect = button ? dynamic_cast<RectTransform*>(button->transform()) : nullptr;
    if (!rect || !button->gameObject()->activeInHierarchy()) return;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    TapOnce(RectTransformUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
}

void PlayerBot::Update() {
    if (m_TapUpPending) {
        m_Script->Push(InputEvent::PointerUp(m_TapAt));
        m_TapUpPending = false;
        return;
    }
    // An advert takes every tap while it is up: skip or close it once it lets the player.
    if (AdPanels* ads = AdPanels::Find()) {
        InterstitialPanel* interstitial = ads->interstitial();
        RewardedVideoPanel* rewarded = ads->rewarded();
        const bool interstitialUp =
            interstitial && interstitial->panel() && interstitial->panel()->activeInHierarchy();
        const bool rewardedUp = rewarded && rewarded->panel() && rewarded->panel()->activeInHierarchy();
        if (interstitialUp || rewardedUp) {
            Release();
            TapButton(interstitialUp ? interstitial->skipButton() : rewarded->closeButton());
            return;
        }
    }
    if (OfflinePublisher::Get().modalOpen()) {
        Release();
        PublisherOverlay* overlay = PublisherOverlay::Create();
        ConsentDialog* dialog = overlay ? overlay->consentDialog() : nullptr;
        TapButton(dialog ? dialog->acceptButton() : nullptr);
        return;
    }
    MenuManager* menus = MenuManager::instance;
    if (!menus || !menus->CurrentMenu()) return;
    const MenuType screen = menus->currentMenu();
    const double now = Time::unscaledTimeAsDouble();
    if (screen != m_Screen) {
        if (Lost(m_Screen) && screen == MenuType::START) restarts += 1;
        m_Screen = screen;
        m_ScreenSince = now;
    }
    if (Playing(screen)) {
        Play();
        return;
    }
    Release();
    const bool read = now - m_ScreenSince >= kReadScreen;
    if (screen == MenuType::START) {
        const LevelKnife* knife = LevelKnife::Main();
        if (knife && knife->readyToJump()) TapOnce(Centre());
    } else if (Lost(screen)) {
        if (read) TapOnce(OpenSpot());
    } else if (Won(screen) || screen == MenuType::GAME_WON_BONUS) {
        if (!read) return;
        // The bonus level's wheel: a player says "no thanks" and keeps the level's coins.
        for (GamifiedRvMutiplier* wheel : Runtime::Current().FindObjectsOfType<GamifiedRvMutiplier>())
            if (Button* skip = wheel->skipButton.get();
                skip && skip->gameObject()->activeInHierarchy() && skip->IsInteractable()) {
                TapButton(skip);
                return;
            }
        TapOnce(OpenSpot());
    }
}

void PlayerBot::Play() {
    m_Sight.Look(m_View);
    const BotChoice choice = BotPolicy::Decide(m_View);
    if (choice.tap) {
        TapOnce(Centre());
        return;
    }
    if (choice.hold && !m_Down) {
        m_TapAt = Centre();
        Press(m_TapAt);
        holds += 1;
    } else if (!choice.hold && m_Down) {
        Release();
    }
}

}  // namespace game
