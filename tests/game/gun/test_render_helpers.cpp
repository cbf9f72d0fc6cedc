// Render helpers: the hit flash's timing, the material swap, sprites from atlases and the
// automatic return of pooled effects.

#include "GunTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "game/util/AutoDisableObject.h"
#include "game/util/EffectPop.h"
#include "game/util/SpineMaterialPropertyBlock.h"
#include "game/util/SpineMaterialReplacement.h"
#include "game/util/SpriteAtlasScript.h"
#include "game/util/SpriteFromAtlas.h"

namespace {

class RenderHelperTest : public gun_test::CombatTest {};

TEST_F(RenderHelperTest, HitFlashIgnoresHitsUntilItHasCooledDown) {
  engine::GameObject* go = engine::GameObject::Create("Enemy");
  auto* mesh = go->AddComponent<engine::MeshRenderer>();
  auto* flash = go->AddComponent<SpineMaterialPropertyBlock>();
  flash->hitColors = {1.f, 0.f, 0.f, 1.f};
  flash->defauldColors = {0.f, 0.f, 0.f, 1.f};
  engine.Tick(0.02f);
  auto shown = [&] { return mesh->propertyBlock().GetColor("_Black"); };

  flash->ChangeColorOnHit();  // t = 0
  EXPECT_EQ(shown(), flash->hitColors);
  Run(0.2f);
  flash->ChangeColorOnHit();
  Run(0.2f);
  flash->ChangeColorOnHit();
  EXPECT_EQ(shown(), flash->hitColors);
  Run(0.64f);  // t = 1.04
  EXPECT_EQ(shown(), flash->defauldColors) << "back 1 s after the first hit";
  EXPECT_TRUE(flash->isChanging);
  Run(0.56f);  // t = 1.6
  EXPECT_FALSE(flash->isChanging);
  flash->ChangeColorOnHit();
  EXPECT_EQ(shown(), flash->hitColors);

  // A flash cut short by the object leaving play does not stick on its next life.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FALSE(flash->isChanging);
  EXPECT_EQ(shown(), flash->defauldColors);
}

TEST_F(RenderHelperTest, MaterialSwapFollowsTheSwitchAndWritesThePhase) {
  engine::GameObject* go = engine::GameObject::Create("Boss");
  auto* mesh = go->AddComponent<engine::MeshRenderer>();
  mesh->material = "skin";
  auto* swap = go->AddComponent<SpineMaterialReplacement>();
  swap->originalMaterial = "skin";
  swap->replacementMaterial = "skin_fill";
  swap->phase = 0.4f;
  engine.Tick(0.02f);
  EXPECT_EQ(mesh->material, "skin_fill");
  EXPECT_EQ(swap->customMaterialOverride().at("skin"), "skin_fill");
  EXPECT_FLOAT_EQ(mesh->propertyBlock().GetFloat("_FillPhase"), 0.4f);
  swap->replacementEnabled = false;
  engine.Tick(0.02f);
  EXPECT_EQ(mesh->material, "skin");
  EXPECT_TRUE(swap->customMaterialOverride().empty());
  EXPECT_FALSE(swap->previousEnabled);
}

TEST_F(RenderHelperTest, SpritesComeFromTheNamedAtlas) {
  engine::SpriteAtlas atlas("Icons");
  atlas.Add("coin", "icons/coin");
  engine::SpriteAtlases::Register(atlas);
  engine::GameObject* ui = engine::GameObject::Create("Ui");
  auto* image = ui->AddComponent<engine::UIImage>();
  auto* a = ui->AddComponent<SpriteAtlasScript>();
  a->atlas = "Icons";
  a->sprite_name = "coin";
  engine::GameObject* world = engine::GameObject::Create("World");
  auto* sprite = world->AddComponent<engine::SpriteRenderer>();
  auto* b = world->AddComponent<SpriteFromAtlas>();
  b->atlas = "Icons";
  b->sprite_name = "coin";
  b->typeRender = SpriteFromAtlas::TypeRender::Sprite_Render;
  engine::GameObject* missing = engine::GameObject::Create("Missing");
  auto* missingImage = missing->AddComponent<engine::UIImage>();
  auto* c = missing->AddComponent<SpriteFromAtlas>();
  c->atlas = "Icons";
  c->sprite_name = "gem";
  engine.Tick(0.02f);
  EXPECT_EQ(image->sprite, "icons/coin");
  EXPECT_EQ(sprite->sprite, "icons/coin");
  EXPECT_EQ(missingImage->sprite, "");
  engine::SpriteAtlases::Clear();
}

TEST_F(RenderHelperTest, EffectReturnedEarlyIsNotReturnedAgainByItsOldTimer) {
  engine::SpawnPool& effects = engine::Pools::Get("Effects");
  engine::GameObject* fx = effects.Spawn(CombatPrefabNames::kFxImpact);
  Run(0.5f);
  effects.Despawn(fx);
  engine::GameObject* again = effects.Spawn(CombatPrefabNames::kFxImpact);
  ASSERT_EQ(again, fx) << "the pool hands the same effect back";
  Run(0.7f);  // the first life's timer would have run out here
  EXPECT_TRUE(fx->activeSelf());
  Run(0.4f);
  EXPECT_FALSE(fx->activeSelf()) << "its own second second is up";
  EXPECT_EQ(effects.spawnedCount(), 0);
}

TEST_F(RenderHelperTest, EffectsCountTheirOwnSecondsWhenOthersComeAndGo) {
  engine::SpawnPool& effects = engine::Pools::Get("Effects");
  engine::GameObject* first = effects.Spawn(CombatPrefabNames::kFxImpact);
  Run(0.3f);
  engine::GameObject* doomed = effects.Spawn(CombatPrefabNames::kFxImpact);
  engine::GameObject* second = effects.Spawn(CombatPrefabNames::kFxImpact);
  Run(0.2f);
  engine::Destroy(doomed);  // its place in the countdowns is handed on
  engine.Tick(0.02f);
  engine::GameObject* third = effects.Spawn(CombatPrefabNames::kFxImpact);
  Run(0.5f);  // t = 1.02
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_TRUE(third->activeSelf());
  Run(0.3f);  // t = 1.32
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(third->activeSelf());
  Run(0.3f);  // t = 1.62
  EXPECT_FALSE(third->activeSelf());
  EXPECT_EQ(effects.spawnedCount(), 0);
}

// Effects whose countdowns started apart but run out in the same frame go back in the order
// they first took a place, whatever their lives: which effect the next spawn reuses follows it.
TEST_F(RenderHelperTest, EffectsRunningOutTogetherGoBackInTheirFirstOrder) {
  engine::SpawnPool& effects = engine::Pools::Get("Effects");
  engine::GameObject* early = effects.Spawn(CombatPrefabNames::kFxImpact);  // the first place
  engine::GameObject* late = effects.Spawn(CombatPrefabNames::kFxImpact);
  effects.Despawn(early);
  effects.Despawn(late);
  early->GetComponent<AutoDisableObject>()->lifeTime = 0.5f;
  late->GetComponent<AutoDisableObject>()->lifeTime = 0.75f;
  ASSERT_EQ(effects.Spawn(CombatPrefabNames::kFxImpact), late);  // the longer life starts first
  engine.Tick(0.25f);
  ASSERT_EQ(effects.Spawn(CombatPrefabNames::kFxImpact), early);
  engine.Tick(0.25f);
  ASSERT_TRUE(early->activeSelf() && late->activeSelf());
  engine.Tick(0.25f);  // both lives are up
  EXPECT_FALSE(early->activeSelf());
  EXPECT_FALSE(late->activeSelf());
  EXPECT_EQ(effects.Spawn(CombatPrefabNames::kFxImpact), late) << "the last one back is the first one out";
}

// The picture of a pooled effect pops on game time: it stands still while the game is paused,
// and an effect taken back early and shown again pops afresh, however many others come and go.
TEST_F(RenderHelperTest, AnEffectsPicturePopsOnGameTimeAndAfreshAtEachShowing) {
  engine::SpawnPool& effects = engine::Pools::Get("Effects");
  engine::GameObject* fx = effects.Spawn(CombatPrefabNames::kFxImpact);
  engine::GameObject* other = effects.Spawn(CombatPrefabNames::kFxImpact);
  auto* pop = fx->GetComponentInChildren<EffectPop>();
  ASSERT_NE(pop, nullptr);
  const float shown = pop->transform()->localScale().x;
  Run(0.04f);
  const float grown = pop->transform()->localScale().x;
  EXPECT_GT(grown, shown);
  engine.SetTimeScale(0.f);
  Run(0.1f);
  EXPECT_EQ(pop->transform()->localScale().x, grown) << "paused with the game";
  engine.SetTimeScale(1.f);
  effects.Despawn(other);  // others leaving do not disturb it
  Run(0.04f);
  EXPECT_GT(pop->transform()->localScale().x, grown);
  effects.Despawn(fx);
  ASSERT_EQ(effects.Spawn(CombatPrefabNames::kFxImpact), fx);
  EXPECT_EQ(pop->transform()->localScale().x, shown) << "shown again, it starts small";
  Run(pop->seconds + 0.04f);
  EXPECT_EQ(pop->progress(), 1.f);
  EXPECT_EQ(pop->sprite->color.a, 0.f) << "faded";
  EXPECT_EQ(pop->transform()->localScale().x, pop->toScale);
}

}  // namespace
