#pragma once
// The player's coins. The balance is one persisted integer ("money"): every reward adds to it,
// every purchase takes from it, and every write is announced by OnMoneyCollected(change, new
// balance) and shown by the money counter. Nothing is cached but the level baseline: the balance
// when the current level started (set at creation and whenever the play screen is entered, so a
// revive starts a new baseline), which gives the level money the endings multiply.
//
// Coins earned in the world are shown as small 3D coins from the shared pool ("CoinModel")
// flying to the counter (CoinAnimation). Frame phases: the baseline follows the screen changes;
// RecoverLevelMoney runs as a routine on game time; Update only serves the development keys.
#include <memory>

#include "engine/assets/Template.h"
#include "game/flow/MenuType.h"
#include "game/util/GameCommon.h"

namespace game {

class MoneyManager : public ComponentT<MoneyManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("coinRef", coinRef);
        v("posDurationMin", posDurationMin);
        v("posDurationMax", posDurationMax);
        v("angularVelocity", angularVelocity);
    }
    std::shared_ptr<Template> coinRef;  // not used by the logic (coins come from the pool)
    float posDurationMin = 0.75f;       // seconds; not used by the logic
    float posDurationMax = 1.25f;
    float angularVelocity = 360.0f;  // upper bound of a flying coin's spin, degrees per second

    static MoneyManager* instance;
    // Raised on every write of the balance with the difference to the previous balance (negative
    // when spending) and the new balance. Static, so listeners need not wait for the manager.
    static Event<int, int> OnMoneyCollected;

    // The balance, read from and written to the saves on every access (absent = 0). Writing
    // announces the change and updates the money counter when one exists.
    static int money();
    static void SetMoney(int value);
    // Takes `cost` from the balance when it covers it; false (and nothing changes) otherwise.
    static bool TrySpend(int cost);

    int initLevelMoney = 0;  // the balance when the current level started
    int levelMoney() const { return money() - initLevelMoney; }

    // After `delay` seconds of game time: the level's coins end up counted `multiplicator` times
    // in all (the balance gains (m - 1) x level money) and the baseline moves to the new balance.
    // Multipliers below 1 change nothing.
    void RecoverLevelMoney(int multiplicator, float delay = 0.0f);
    void ResetLevelMoney() { initLevelMoney = money(); }

    // Coins flying from the main knife with initial speed 15 (nothing without a knife).
    void CoinAnimation(int cointCount);
    // Coins from `position` in random directions, each at initSpeed x a random factor in [0.5, 1].
    void CoinAnimation(int cointCount, Vector3 position, float initSpeed);
    // Coins from `position` along initSpeed x a random factor in [0.5, 1].
    void CoinAnimation(int cointCount, Vector3 position, Vector3 initSpeed);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void OnMenuChange(MenuType now, MenuType old);
    Routine Recover(int multiplicator, float delay);
    // One coin at `position` with its spin; returns it (nullptr when the pool has none).
    GameObject* SpawnCoin(Vector3 position);
    void Launch(GameObject* coin, Vector3 velocity);

    Subscription m_MenuChange;
};

}  // namespace game
