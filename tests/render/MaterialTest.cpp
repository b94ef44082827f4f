// Materials: defaults from the shader, named properties, shared materials versus the copies a
// renderer makes for itself, and copying properties between materials.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"

using namespace engine;

namespace {

TEST(Material, PropertiesReadTheShaderDefaultUntilSet) {
    auto sky = Material::Create("Sky", "night");
    EXPECT_EQ(sky->color(), Color::white);
    EXPECT_EQ(sky->GetFloat("_Blend"), 0.0f);
    EXPECT_TRUE(sky->HasProperty("_Blend"));
    EXPECT_FALSE(sky->HasProperty("_MainTex"));
    sky->SetFloat("_Blend", 1.0f);
    EXPECT_EQ(sky->GetFloat("_Blend"), 1.0f);

    auto lit = Material::Create("Lit");
    EXPECT_EQ(lit->mainTexture(), nullptr);
    EXPECT_EQ(lit->mainTextureScale(), Vector2(1, 1));
    lit->SetMainTextureOffset({0.25f, 0.5f});
    EXPECT_EQ(lit->mainTextureOffset(), Vector2(0.25f, 0.5f));
    EXPECT_EQ(lit->mainTextureScale(), Vector2(1, 1)) << "setting the offset reset the scale";
    // A property the shader does not use is still kept.
    lit->SetFloat("_Glow", 3.0f);
    EXPECT_EQ(lit->GetFloat("_Glow"), 3.0f);
    EXPECT_EQ(lit->renderQueue(), RenderQueue::Geometry);
    EXPECT_EQ(Material::Create("Transparent")->renderQueue(), RenderQueue::Transparent);

    LogCapture log;
    EXPECT_EQ(Shader::Find("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Shader not found: 'Nope'"));
}

TEST(Material, CopyPropertiesTakesEveryValueButKeepsShaderAndName) {
    auto from = Material::Create("Unlit", "from");
    from->SetColor(Color::red);
    from->SetFloat("_Blend", 0.5f);
    auto wood = ProceduralTextures::Wood();
    from->SetMainTexture(wood);
    from->SetMainTextureScale({2, 3});
    auto to = Material::Create("Lit", "to");
    to->SetColor(Color::blue);
    to->CopyPropertiesFromMaterial(*from);
    EXPECT_EQ(to->color(), Color::red);
    EXPECT_EQ(to->GetFloat("_Blend"), 0.5f);
    EXPECT_EQ(to->mainTexture(), wood);
    EXPECT_EQ(to->mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(to->shader()->name(), "Lit");
    EXPECT_EQ(to->name(), "to");
}

TEST(Material, RendererCopiesOnFirstOwnAccessOnly) {
    Runtime rt;
    auto shared = Material::Create("Lit", "Bark");
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterials({shared, shared});
    b->SetSharedMaterial(shared);

    // The shared material is the asset: a change shows on every renderer listing it.
    shared->SetColor(Color::green);
    EXPECT_EQ(b->sharedMaterial()->color(), Color::green);

    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->name(), "Bark (Instance)");
    EXPECT_EQ(own->color(), Color::green);
    EXPECT_EQ(a->material(), own) << "a second access copied again";
    EXPECT_EQ(a->sharedMaterial(), own) << "the copy replaces the slot";
    EXPECT_EQ(a->sharedMaterials()[1], shared) << "other slots stay shared";
    own->SetColor(Color::red);
    EXPECT_EQ(shared->color(), Color::green);
    EXPECT_EQ(b->sharedMaterial(), shared.get());

    // materials() copies the slots not yet copied, and only those.
    auto all = a->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], shared.get());

    // A material assigned as this renderer's own is used as is.
    auto given = Material::Create("Lit", "given");
    b->SetMaterial(given);
    EXPECT_EQ(b->material(), given.get());
}

}  // namespace
