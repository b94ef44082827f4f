/*
 * Keeps the coin balance in the saves and throws pooled coins as an effect. Rewards, purchases and
 * the level multiplier all end in SetMoney, which saves the value, raises the event and then
 * updates the counter. A level's earnings are not stored: they are the balance minus a baseline
 * taken in Awake and again when the game menu is entered.
 */
#include "game/economy/MoneyManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "game/economy/MoneyText.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/MenuManager.h"
#include "game/flow/MyConstants.h"
#include "game/flow/RunReport.h"
#include "game/hazards/Collectable.h"
#include "game/util/ConstantRotation.h"
#include "game/util/ObjectPool.h"

namespace game {

REGISTER_COMPONENT(MoneyManager);

namespace {
// The balance at the end of the run, in games that have the money manager.
[[maybe_unused]] const bool g_reported = RunReport::Add("money", 60, []() -> std::optional<std::string> {
    // Without a manager the report gets no value, instead of a misleading 0.
    if (!MoneyManager::instance) return std::nullopt;
    return std::to_string(MoneyManager::money());
});
}  // namespace

MoneyManager* MoneyManager::instance = nullptr;
Event<int, int> MoneyManager::OnMoneyCollected;

int MoneyManager::money() {
    return Prefs::GetInt(MyConstants::SavedKeyNames::money, 0);
}

void MoneyManager::SetMoney(int value) {
    // Read before the write, otherwise the announced change would be 0. Going from 30 to 50
    // announces (20, 50), and listeners calling money() already see 50.
    const int old = money();
    Prefs::SetInt(MyConstants::SavedKeyNames::money, value);
    OnMoneyCollected.Invoke(value - old, value);
    if (MoneyText::instance) MoneyText::instance->SetMoney(value);
}

bool MoneyManager::TrySpend(int cost) {
    const int balance = money();
    // A balance equal to the cost is enough and leaves 0.
    if (balance < cost) return false;
    SetMoney(balance - cost);
    return true;
}

void MoneyManager::Awake() {
    instance = this;
    initLevelMoney = money();
    Subscribe();
}

void MoneyManager::Start() {
    // The menu manager may come later in the scene than this manager.
    if (!m_MenuChange.active()) Subscribe();
}

void MoneyManager::Subscribe() {
    // Leaves the subscription inactive when the menu manager does not exist yet; Start sees that
    // and tries again.
    if (!MenuManager::instance) return;
    m_MenuChange = MenuManager::instance->onMenuChange.Subscribe(
        [this](MenuType now, MenuType old) { OnMenuChange(now, old); });
}

void MoneyManager::OnDestroy() {
    // The handler captures this object, so it must not stay subscribed after the object is gone.
    m_MenuChange.Unsubscribe();
    if (instance == this) instance = nullptr;
}

void MoneyManager::OnMenuChange(MenuType now, MenuType) {
    if (MenuManager::instance && now == MenuManager::instance->GetMenuType(MenuType::GAME)) ResetLevelMoney();
}

void MoneyManager::RecoverLevelMoney(int multiplicator, float delay) {
    StartRoutine(Recover(multiplicator, delay));
}

Routine MoneyManager::Recover(int multiplicator, float delay) {
    if (delay > 0.0f) co_await WaitForSeconds(delay);
    if (multiplicator < 1) co_return;
    // The balance already holds the level's coins once, so only multiplicator - 1 more shares are
    // added. With a baseline of 100, a balance of 130 and a multiplier of 3, 60 is added, giving
    // 190.
    SetMoney(money() + (multiplicator - 1) * levelMoney());
    // Level money is 0 from here, so a repeated call adds nothing until more coins are earned.
    initLevelMoney = money();
}

GameObject* MoneyManager::SpawnCoin(Vector3 position) {
    ObjectPool* pool = ObjectPool::SharedInstance;
    GameObject* coin = pool ? pool->GetPooledObject("CoinModel") : nullptr;
    // The pool may be absent or have no coin to give; callers then skip that coin and go on with
    // the rest.
    if (!coin) return nullptr;
    coin->SetHideFlags(1);  // kept out of the hierarchy listing
    coin->transform()->SetPosition(position);
    // Drawn in separate statements because C++ leaves the evaluation order of function arguments
    // open, while this fixes which draw goes to which axis.
    const float x = Random::Range(0.0f, 360.0f);
    const float y = Random::Range(0.0f, 360.0f);
    const float z = Random::Range(0.0f, 360.0f);
    coin->transform()->SetEulerAngles(Vector3(x, y, z));
    return coin;
}

void MoneyManager::Launch(GameObject* coin, Vector3 velocity) {
    // The pooled coin keeps one spin and one collectable from use to use, set for this flight.
    auto* spin = coin->GetComponent<ConstantRotation>();
    // Added only on a coin's first flight; later flights find it and just get a new speed.
    if (!spin) spin = coin->AddComponent<ConstantRotation>();
    spin->Speed = Vector3(Random::Range(-1.0f, angularVelocity), Random::Range(-1.0f, angularVelocity),
                          Random::Range(-1.0f, angularVelocity));
    Collectable* flight = Collectable::On(coin);
    flight->velocity = velocity;
    flight->PLay();
}

void MoneyManager::CoinAnimation(int cointCount) {
    LevelKnife* knife = LevelKnife::Main();
    if (!knife || !knife->knifeTransform()) return;
    CoinAnimation(cointCount, knife->knifeTransform()->position(), 15.0f);
}

void MoneyManager::CoinAnimation(int cointCount, Vector3 position, float initSpeed) {
    for (int i = 0; i < cointCount; ++i) {
        GameObject* coin = SpawnCoin(position);
        if (!coin) continue;
        Vector3 direction = Random::insideUnitSphere();
        // A random point almost at the centre has no usable direction, and normalizing it would
        // divide by nearly zero, so that coin starts with no velocity.
        direction = direction.magnitude() > 0.00001f ? direction.normalized() : Vector3::zero;
        Launch(coin, direction * initSpeed * Random::Range(0.5f, 1.0f));
    }
}

void MoneyManager::CoinAnimation(int cointCount, Vector3 position, Vector3 initSpeed) {
    // One factor scales the whole vector, so the coins share a direction and differ only in speed:
    // a speed of 10 becomes 5 to 10.
    for (int i = 0; i < cointCount; ++i)
        if (GameObject* coin = SpawnCoin(position)) Launch(coin, initSpeed * Random::Range(0.5f, 1.0f));
}

void MoneyManager::Update() {
    if (!Input::keyboardPresent()) return;
    if (Input::GetKeyDown(Key::M)) SetMoney(money() + 10);
    if (Input::GetKeyDown(Key::A)) CoinAnimation(30);
}

}  // namespace game
