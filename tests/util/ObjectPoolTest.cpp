// The two pools: the shared pool hands out free copies by template name, makes more only where
// its item may expand and takes copies back no sooner than a later frame; the list pool hands
// out its first free element and names what it makes.
#include <gtest/gtest.h>

#include "engine/assets/TemplateIO.h"
#include "game/util/ObjectPool.h"
#include "game/util/Pooling.h"
#include "game/util/PoolingObject.h"

using namespace game;

namespace {
std::shared_ptr<Template> Named(const std::string& name) {
    auto t = LoadTemplateFromText("{\"kind\": \"template\", \"name\": \"" + name + " copy\"}",
                                  "assets/test/" + name + ".json");
    t->SetName(name);
    return t;
}

struct SharedPoolTest : ::testing::Test {
    Runtime rt;
    ObjectPool* pool = nullptr;
    void SetUp() override {
        pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
        pool->itemsToPool = {{Named("CoinModel"), 1, true}, {Named("TextRef"), 2, false}};
        rt.Step(1.0 / 60);  // the copies are made on the first frame
    }
};
}  // namespace

TEST_F(SharedPoolTest, HandsOutFreeCopiesThenExpandsOnlyWhereAllowed) {
    ASSERT_EQ(ObjectPool::SharedInstance, pool);
    ASSERT_EQ(pool->pooledObjects.size(), 3u);
    GameObject* first = pool->pooledObjects[0].get();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), pool->transform());

    GameObject* a = pool->GetPooledObject("CoinModel");
    GameObject* b = pool->GetPooledObject("CoinModel");
    GameObject* c = pool->GetPooledObject("CoinModel");
    EXPECT_EQ(a, first);  // the free copy first, then two new ones
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(b, c);
    EXPECT_EQ(pool->pooledObjects.size(), 5u);
    for (GameObject* coin : {a, b, c}) {
        EXPECT_TRUE(coin->activeInHierarchy());
        EXPECT_EQ(coin->transform()->parent(), nullptr);
    }

    EXPECT_NE(pool->GetPooledObject("TextRef"), nullptr);
    EXPECT_NE(pool->GetPooledObject("TextRef"), nullptr);
    EXPECT_EQ(pool->GetPooledObject("TextRef"), nullptr);  // may not expand
    EXPECT_EQ(pool->GetPooledObject("Nothing"), nullptr);
    EXPECT_EQ(pool->GetPooledObject("CoinModel copy"), nullptr);  // the copies' name is not the key
}

TEST_F(SharedPoolTest, HandedBackCopyIsFreeOnlyOnALaterFrameAndDestroyedOnesAreSkipped) {
    GameObject* coin = pool->GetPooledObject("CoinModel");
    pool->DisablePooledObject(coin);
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(pool->FreeCount("CoinModel"), 0);
    rt.Step(1.0 / 60);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->transform()->parent(), pool->transform());
    EXPECT_EQ(pool->GetPooledObject("CoinModel"), coin);

    pool->DisablePooledObject(coin, 0.5f);
    rt.Run(20);
    EXPECT_TRUE(coin->activeSelf());  // 0.33 s of 0.5
    rt.Run(12);
    EXPECT_FALSE(coin->activeSelf());

    Destroy(coin);
    rt.Step(1.0 / 60);
    GameObject* fresh = pool->GetPooledObject("CoinModel");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(pool->pooledObjects.back().get(), nullptr);
    EXPECT_EQ(fresh, pool->pooledObjects.back().get());
}

namespace {
class Row : public ComponentT<Row, pooling::PoolingObject> {
public:
    std::string objectName() const override { return "Row"; }
};
}  // namespace

TEST(ListPool, CollectsTheFirstFreeElementAndNamesWhatItMakes) {
    Runtime rt;
    GameObject* prototype = GameObject::Create("Prototype");
    Transform* parent = GameObject::Create("Content")->transform();
    pooling::Pooling<Row> pool;
    std::vector<std::string> made;
    auto sub =
        pool.OnObjectCreationCallBack.Subscribe([&](Row* r) { made.push_back(r->gameObject()->name()); });

    pool.createMoreIfNeeded = false;
    pool.Initialize(prototype, parent);
    EXPECT_EQ(pool.Collect(), nullptr);  // empty and may not grow

    pool.createMoreIfNeeded = true;
    pool.Initialize(2, prototype, parent, Vector3(0, 5, 0));
    EXPECT_EQ(made, (std::vector<std::string>{"Row0", "Row1"}));
    EXPECT_EQ(pool.GetAllWithState(false).size(), 2u);
    EXPECT_FALSE(pool.All()[0]->gameObject()->activeSelf());

    Row* a = pool.Collect();
    EXPECT_EQ(a, pool.All()[0]);
    EXPECT_TRUE(a->isUsing());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), parent);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(0, 5, 0));  // the default start position

    Transform* other = GameObject::Create("Other")->transform();
    Row* b = pool.Collect(other, Vector3(1, 2, 3));
    Row* c = pool.Collect();  // both taken: a third is made
    EXPECT_EQ(b->transform()->parent(), other);
    EXPECT_EQ(b->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(made.back(), "Row2");
    EXPECT_EQ(pool.GetAllWithState(true), (std::vector<Row*>{a, b, c}));

    pool.Release(b);
    pool.Release(nullptr);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(pool.GetAllWithState(false), std::vector<Row*>{b});
    EXPECT_EQ(pool.Collect(), b);
    EXPECT_EQ(pool.Count(), 3);
}
