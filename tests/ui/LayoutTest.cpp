// Layout groups and size fitters: children stacked with spacing and padding, aligned, sized from
// their layout elements, and left alone once the group is disabled.
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using engine::test::UiTestScene;

// Checks the stacking and the fitted height together, then that the group stops and resumes
// placing its children as it is disabled and enabled.
TEST(LayoutTest, VerticalGroupStacksAndTheFitterWrapsIt) {
    UiTestScene scene;
    // The pivot at the top centre pins the top edge at y 960, so the list grows downwards when the
    // fitter replaces the height of 10, and the row tops can be measured from 960.
    RectTransform* list =
        scene.Add("list", nullptr, {0, 0}, {300, 10}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = RectOffset{5, 5, 10, 20};
    group->spacing = 15;
    group->childAlignment = TextAnchor::UpperCenter;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    // All three start at (7, 7), so the positions checked below can only come from the group.
    RectTransform* rows[3] = {scene.Add("a", list, {7, 7}, {100, 50}),
                              scene.Add("b", list, {7, 7}, {200, 80}),
                              scene.Add("c", list, {7, 7}, {50, 30})};
    scene.rt.Step(1.0 / 60);

    // Top and bottom padding, three row heights and two gaps: 220 in all.
    EXPECT_FLOAT_EQ(list->rect().height, 10 + 20 + 50 + 80 + 30 + 2 * 15);
    // Tops at 10, 75 and 170 below the list's top, centred across.
    const float tops[3] = {10, 75, 170};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Vector3 c[4];
        rows[i]->GetWorldCorners(c);
        // Corner 1 is the top left; corners 0 and 2 are opposite, so their mean x is the row's
        // centre.
        EXPECT_FLOAT_EQ(c[1].y, 960 - tops[i]);
        EXPECT_FLOAT_EQ((c[0].x + c[2].x) * 0.5f, 540);
    }

    // Disabled, the group leaves its children where they are.
    group->SetEnabled(false);
    // Row a grows by 40, which would push b down if the group were still running.
    rows[0]->SetSizeDelta({100, 90});
    scene.rt.Step(1.0 / 60);
    // Still the old top of 75 plus half of b's height of 80.
    EXPECT_FLOAT_EQ(rows[1]->anchoredPosition().y, -75 - 40);
    group->SetEnabled(true);
    scene.rt.Step(1.0 / 60);
    // The new top is 10 + 90 + 15 = 115, so b's centre lies 155 down.
    EXPECT_FLOAT_EQ(rows[1]->anchoredPosition().y, -115 - 40);
}

TEST(LayoutTest, HorizontalGroupSharesSpaceByLayoutElements) {
    UiTestScene scene;
    RectTransform* row = scene.Add("row", nullptr, {0, 0}, {500, 80});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    // With both sizes controlled, the group replaces the children's authored 1 x 1.
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = true;
    RectTransform* fixed = scene.Add("fixed", row, {0, 0}, {1, 1});
    fixed->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    RectTransform* stretchy = scene.Add("stretchy", row, {0, 0}, {1, 1});
    auto* le = stretchy->gameObject()->AddComponent<LayoutElement>();
    le->SetPreferredWidth(100);
    le->SetFlexibleWidth(1);
    RectTransform* icon = scene.Add("icon", row, {0, 0}, {1, 1});
    // No layout element here: the preferred width of 64 comes from the sprite.
    icon->gameObject()->AddComponent<Image>()->sprite = SpriteFactory::Circle(64);
    scene.rt.Step(1.0 / 60);

    // 500 - (100 + 100 + 64 + 2 * 10) = 216 spare, all to the one flexible child.
    const float x[3] = {0, 110, 436}, w[3] = {100, 316, 64};
    RectTransform* kids[3] = {fixed, stretchy, icon};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Vector3 c[4];
        kids[i]->GetWorldCorners(c);
        // The row is 500 wide around x 540, so its left edge is at 290.
        EXPECT_FLOAT_EQ(c[0].x - 290, x[i]);
        EXPECT_FLOAT_EQ(c[2].x - c[0].x, w[i]);
        EXPECT_FLOAT_EQ(c[1].y - c[0].y, 80);
    }
}
