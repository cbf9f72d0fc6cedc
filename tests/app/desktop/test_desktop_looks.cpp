// The pictures the window picks for what the game dresses, in the play scenes built from the
// shipped content and the shipped art set: the train's damage as it loses hit points, the gun of
// each type at each rank (on the train and on the upgrade page), each pet, and every banana-cat
// body and outfit pair; each kind of bullet; and the ground of every environment below and
// behind the rails.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/ArtLibrary.h"
#include "app/desktop/Painter.h"
#include "app/desktop/SkinnedArt.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/ViewFit.h"
#include "app/desktop/WorldView.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "game/combat/allies/PetBase.h"
#include "game/combat/train/BulletBase.h"
#include "game/combat/train/GunController.h"
#include "game/core/EnvironmentPhase.h"
#include "game/flow/RoadScene.h"
#include "game/gold/GoldTestKit.h"
#include "game/scenes/AllyPrefabs.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/GoldPrefabs.h"
#include "game/scenes/GoldSceneLayout.h"
#include "game/ui/progression/GunUpgradeUI.h"
#include "game/ui/progression/SkinAnimUI.h"
#include "game/ui/progression/TrainUpgradeUI.h"
#include "game/ui/progression/UpgradeMenu.h"

namespace desktop {
namespace {

// The shipped art set, as the window finds it (nothing is rasterised to pick a picture).
class ShippedArt {
 public:
  // A software renderer on a small surface stands in for a window, so the tests need no display.
  // Each object is built on the one before it: surface, renderer, painter, art.
  ShippedArt() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    painter_ = std::make_unique<Painter>(renderer_);
    art_ = std::make_unique<ArtLibrary>(*painter_, std::string(RW_CONTENT_DIR) + "/art");
  }
  ~ShippedArt() {
    // Members are destroyed only after this body has run, when the renderer would already be gone,
    // so the art and then the painter are released by hand first.
    art_.reset();
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  const ArtLibrary& art() const { return *art_; }
  ArtLibrary& art() { return *art_; }
  // The picture the window draws for `sprite`, which must be a file of the art set.
  std::string Look(const engine::SpriteRenderer& sprite) {
    const std::string id(looks_.LookOf(*art_, sprite));
    // A missing picture is recorded as a failure but the id is still returned, so the caller's
    // comparison also shows which picture was chosen.
    EXPECT_TRUE(art_->Has(id)) << "no picture " << id;
    return id;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<ArtLibrary> art_;
  SkinnedArt looks_;
};

// Each test gets its own art library on top of the road scene fixture, so no chosen look carries
// over from one test to the next.
class LooksTest : public flow_test::RoadTest {
 protected:
  ShippedArt shipped;
};

TEST_F(LooksTest, TheTrainShowsItsDamageStageAsItLosesHitPointsAndIsWholeAgainWhenRepaired) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  TrainBase* train = gm->trainBase.Get();
  engine::SpriteRenderer* body = train->bodySprite.Get();
  ASSERT_NE(body, nullptr);
  struct Case {
    TrainType type;
    const char* full;
    const char* worn;
    const char* wrecked;
  };
  // The third train has no damage skins: it stays whole, its fires show the damage.
  const Case cases[] = {
      {TrainType::Type_1, "train/Type_1", "train/Type_1/Car_1_60", "train/Type_1/Car_1_40"},
      {TrainType::Type_2, "train/Type_2", "train/Type_2/Car_2_60", "train/Type_2/Car_2_40"},
      {TrainType::Type_3, "train/Type_3", "train/Type_3", "train/Type_3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The type is written to the saved user data and InitTrain then applies it, so one train
    // object goes through all three types in turn.
    GameData::userData.Train.TrainType = c.type;
    train->InitTrain(false);
    // Read after InitTrain, because the damage steps below are fractions of this type's own hit
    // points.
    const int max = train->maxHp;
    EXPECT_EQ(shipped.Look(*body), c.full);
    // With 100 hit points the steps take 30, 11 and 20, leaving 70, 59 and 39. The extra 1 in the
    // second step carries it past the 60 percent mark instead of stopping on it.
    train->OnTakeDame(max * 3 / 10, false, false);  // 70 %: the picture from before stays
    EXPECT_EQ(shipped.Look(*body), c.full);
    train->OnTakeDame(max / 10 + 1, false, false);  // just under 60 %
    EXPECT_EQ(shipped.Look(*body), c.worn);
    train->OnTakeDame(max / 5, false, false);  // under 40 %
    EXPECT_EQ(shipped.Look(*body), c.wrecked);
    // Healing by the full maximum is more than enough from any damage stage, and must also undo
    // the wrecked picture.
    train->IncreaseHp(max);
    EXPECT_EQ(shipped.Look(*body), c.full);
  }
}

TEST_F(LooksTest, EachGunShowsItsTypeAndRankOnTheTrainAndOnTheUpgradePage) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  TrainBase* train = gm->trainBase.Get();
  UIManager::Instance()->Show<UpgradeMenu>();
  // The page is looked up only after the menu has been shown and has had one tick.
  engine.Tick(0.02f);
  GunUpgradeUI* page = engine::FindObjectOfType<GunUpgradeUI>();
  ASSERT_NE(page, nullptr);
  // Pointers to the page's own references, indexed by gun type, so each is resolved when it is
  // used and not when the array is made.
  const engine::Ref<SkinAnimUI>* pagePictures[] = {&page->skeletonGun1, &page->skeletonGun2, &page->skeletonGun3};
  const char* skins[] = {"skin-base", "skin-rank2", "skin-rank3"};
  for (int type = 0; type < 3; ++type) {
    for (int rank = 0; rank < 3; ++rank) {
      // Types are numbered from one in the ids, and ranks go by skin name: type 1 at rank 2
      // expects "gun/Type_2/skin-rank3".
      const std::string expected = "gun/Type_" + std::to_string(type + 1) + "/" + skins[rank];
      SCOPED_TRACE(expected);
      // Exactly the guns of the tested type are equipped and the rest are taken off, so SetGun has
      // no other type to choose.
      for (Gun& gun : GameData::userData.Guns) {
        gun.Equipp = static_cast<int>(gun.GunData.GunType) == type;
        if (gun.Equipp) {
          gun.HasUnlock = true;
          gun.GunData.GunRank = static_cast<GunRank>(rank);
        }
      }
      train->SetGun();
      // Cleared on each pass, so a combination that puts no gun on the train fails instead of
      // passing with the picture of the one before.
      engine::SpriteRenderer* picture = nullptr;
      for (engine::Transform* child : train->gunRoot->children())
        if (child->gameObject()->activeSelf())
          picture = child->gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(shipped.Look(*picture), expected);

      page->InitGunUpgradeUI(static_cast<GunType>(type));
      const SkinAnimUI* shown = pagePictures[type]->Get();
      ASSERT_NE(shown, nullptr);
      // The page's picture holds the complete look id itself, so it is compared directly and does
      // not go through Look.
      EXPECT_EQ(shown->picture->sprite, expected);
    }
  }
}

TEST_F(LooksTest, TheTrainPageShowsEachTrainTypesOwnPicture) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  UIManager::Instance()->Show<UpgradeMenu>();
  engine.Tick(0.02f);
  TrainUpgradeUI* page = engine::FindObjectOfType<TrainUpgradeUI>();
  ASSERT_NE(page, nullptr);
  for (TrainType type : {TrainType::Type_1, TrainType::Type_2, TrainType::Type_3}) {
    GameData::userData.Train.TrainType = type;
    // The page takes the type from the user data set just above, so that line has to come first.
    page->InitUpgradeCar();
    const std::string& sprite = page->carAnim->picture->sprite;
    // The enum value plus one gives the number in the id.
    EXPECT_EQ(sprite, "train/Type_" + std::to_string(static_cast<int>(type) + 1));
    EXPECT_TRUE(shipped.art().Has(sprite)) << sprite;
  }
}

TEST_F(LooksTest, EachPetShowsItsOwnPicture) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  // One pet object is used for all six types, so each Init also has to replace the picture left by
  // the type before.
  engine::GameObject* go = engine::Prefabs::Instantiate(kPetPrefab, nullptr);
  ASSERT_NE(go, nullptr);
  auto* pet = go->GetComponent<PetBase>();
  auto* sprite = go->GetComponent<engine::SpriteRenderer>();
  const std::pair<PetType, const char*> cases[] = {{PetType::Cat_1, "pet/cat_1"}, {PetType::Cat_2, "pet/cat_2"},
                                                   {PetType::Cat_3, "pet/cat_3"}, {PetType::Dog_1, "pet/dog_1"},
                                                   {PetType::Dog_2, "pet/dog_2"}, {PetType::Dog_3, "pet/dog_3"}};
  for (const auto& [type, picture] : cases) {
    pet->Init(type);
    EXPECT_EQ(shipped.Look(*sprite), picture);
  }
}

// The world drawn through the scene's camera with the shipped art, small and offscreen.
class WorldPicture {
 public:
  WorldPicture() {
    // RGBA32 keeps red, green, blue and alpha in that order in memory on any platform, which the
    // pixel test below relies on.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    painter_ = std::make_unique<Painter>(renderer_);
    text_ = std::make_unique<TextCache>(renderer_, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    art_ = std::make_unique<ArtLibrary>(*painter_, std::string(RW_CONTENT_DIR) + "/art");
    world_ = std::make_unique<WorldView>(*text_);
    // The view borrows the art library through a plain pointer, so the library has to outlive it.
    world_->SetArt(art_.get());
  }
  ~WorldPicture() {
    // Torn down in the reverse order of construction, so nothing outlives what it was built on,
    // and the renderer goes only when its users have gone.
    world_.reset();
    art_.reset();
    text_.reset();
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // How many pixels under the hills' crests (below the top fifth) show the camera's background:
  // there everything should be ground, scenery or rails.
  int SkyBelowTheHills(engine::Engine& engine) {
    const engine::Camera* camera = engine::Camera::main();
    // A missing camera or a failed draw gives -1. Callers expect exactly 0, so a picture that was
    // never drawn cannot pass as one with no sky.
    if (!camera || !world_->Draw(engine, *painter_, FitView(kW, kH))) return -1;
    // Both flushes are needed before the pixels are read: the first hands over what the painter
    // still holds, the second makes SDL carry out its queued drawing on the surface.
    painter_->Flush();
    SDL_RenderFlush(renderer_);
    const engine::Color& c = camera->backgroundColor;
    int sky = 0;
    // Starts at row 36 of 180, so the top fifth, where sky belongs, is not counted.
    for (int y = kH / 5; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Rows are stepped by the surface's pitch, which may be larger than four bytes times the
        // width.
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        // All three channels must lie within 2 of the background. A channel of 0.5 is 127.5, so
        // bytes 126 to 129 match; this absorbs rounding in the renderer.
        sky += std::abs(p[0] - c.r * 255.f) < 2.f && std::abs(p[1] - c.g * 255.f) < 2.f &&
               std::abs(p[2] - c.b * 255.f) < 2.f;
      }
    return sky;
  }

 private:
  static constexpr int kW = 320, kH = 180;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<ArtLibrary> art_;
  std::unique_ptr<WorldView> world_;
};

TEST_F(LooksTest, EveryEnvironmentShowsItsOwnHorizonAndGroundBelowAndBehindTheRails) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  std::vector<EnvironmentPhase*> shown;
  engine.FindObjectsOfType(shown);
  // The blocks the scene put out are hidden, so that they cannot cover a gap in the block being
  // tested.
  for (EnvironmentPhase* block : shown) block->gameObject()->SetActive(false);
  WorldPicture picture;
  std::set<std::string> horizons, grounds, banks;
  for (const char* prefab :
       {"Scenery_Type_1", "Scenery_Type_2", "Scenery_Type_3", "Scenery_Type_4", "Scenery_Station"}) {
    SCOPED_TRACE(prefab);
    engine::GameObject* block = engine::Prefabs::Instantiate(prefab, nullptr);
    ASSERT_NE(block, nullptr);
    // Every direct child is switched on, so a piece that the prefab leaves inactive is drawn and
    // checked too.
    for (engine::Transform* child : block->transform()->children()) child->gameObject()->SetActive(true);
    EXPECT_EQ(picture.SkyBelowTheHills(engine), 0);
    // Each strip is paired with the set that collects its pictures over all the environments.
    for (auto [strip, seen] : {std::pair{"enviroment/far_hills", &horizons}, std::pair{"enviroment/field", &grounds},
                               std::pair{"enviroment/near_ground", &banks}}) {
      engine::Transform* piece = block->transform()->Find(strip);
      ASSERT_NE(piece, nullptr) << strip;
      // This name hides the WorldPicture outside the loop; here it is the id of the strip's
      // sprite.
      const std::string& picture = piece->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite;
      EXPECT_TRUE(shipped.art().Has(picture)) << picture;
      seen->insert(picture);
    }
    // Hidden before the next block is made, so only one environment is in view at a time.
    block->SetActive(false);
  }
  // Five prefabs must give five different ids in each set; two environments sharing a picture
  // would make the set smaller.
  EXPECT_EQ(horizons.size(), 5u);  // hills, dunes, peaks, crags and the station's town
  EXPECT_EQ(grounds.size(), 5u);   // grass, sand, snow, scorched earth and paving
  EXPECT_EQ(banks.size(), 5u);     // and the near bank of each, the station's a platform kerb
}

TEST_F(LooksTest, EachKindOfBulletShowsItsOwnPicture) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  namespace names = CombatPrefabNames;
  // What a player must tell apart: the main gun's rounds and their powered-up kinds, the
  // supports' pellets and shells, and what enemies and bosses shoot back.
  const std::pair<std::string_view, TypeBullet> shots[] = {
      {names::kBulletGunRank1, TypeBullet::Defaul}, {names::kBulletGunRank2, TypeBullet::Double},
      {names::kBulletGunRank3, TypeBullet::Triple}, {names::kBulletGunRank1, TypeBullet::Quater},
      {names::kBulletSupport, TypeBullet::Defaul},  {names::kBulletShell, TypeBullet::Defaul},
      {names::kBulletEnemy, TypeBullet::Defaul},    {names::kBulletEnemyArc, TypeBullet::Defaul},
      {names::kBulletBoss, TypeBullet::Boss}};
  // The ids are gathered in a set, so the final count equals the number of shots only if no two
  // look alike. The rank 1 prefab is listed twice, and there the bullet type alone has to change
  // the picture.
  std::set<std::string> pictures;
  for (const auto& [prefab, type] : shots) {
    SCOPED_TRACE(std::string(prefab));
    engine::GameObject* go = engine::Pools::Get("Bullets").Spawn(prefab);
    ASSERT_NE(go, nullptr);
    auto* shot = go->GetComponent<BulletBase>();
    // The type has to be in place before OnSpawned is called, since the picture is expected to
    // follow from it.
    shot->Type = type;
    shot->OnSpawned();
    std::string shown;
    // Only active children count, so a shot that carries several pictures is judged by the one it
    // has switched on.
    for (engine::Transform* child : go->transform()->children())
      if (child->gameObject()->activeSelf())
        if (auto* mesh = child->gameObject()->GetComponent<engine::MeshRenderer>()) shown = mesh->mesh;
    EXPECT_TRUE(shipped.art().Has(shown)) << "no picture " << shown;
    pictures.insert(shown);
    // Returned to the pool on each pass, so a shot that is handed out again must still show the
    // picture of its new type.
    engine::Pools::Get("Bullets").Despawn(go);
  }
  EXPECT_EQ(pictures.size(), std::size(shots));
}

// Every sprite of a scene names a picture of the art set (or its looks): none is left a flat
// placeholder shape.
void ExpectEverySpriteHasItsPicture(engine::Engine& engine, ShippedArt& shipped) {
  std::vector<engine::SpriteRenderer*> sprites;
  engine.FindObjectsOfType(sprites, true);
  // With no sprites found the loop below would check nothing and the test would pass, so an empty
  // list is a failure.
  EXPECT_FALSE(sprites.empty());
  for (const engine::SpriteRenderer* sprite : sprites) {
    // Builds the path from the root down to the sprite, so that a failure tells which object in
    // the scene to look at.
    std::string path = sprite->gameObject()->name();
    for (const engine::Transform* t = sprite->transform()->parent(); t; t = t->parent())
      path = t->gameObject()->name() + "/" + path;
    // A gun's own id has only its rank looks ("gun/Type_1/skin-base"), which check-content covers.
    EXPECT_TRUE(shipped.art().Has(sprite->sprite) || shipped.art().HasLooks(sprite->sprite))
        << path << " names no picture of the art set: \"" << sprite->sprite << "\"";
  }
}

TEST_F(LooksTest, EverySpriteOfThePlaySceneHasItsPicture) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  ExpectEverySpriteHasItsPicture(engine, shipped);
}

// The same art set on top of the gold scene's fixture instead of the road scene's.
class BananaLooksTest : public gold_test::GoldTest {
 protected:
  ShippedArt shipped;
};

TEST_F(BananaLooksTest, TheGoldRunShowsItsBeachBelowAndBehindTheRailsAtEachStop) {
  LoadGoldScene();
  WorldPicture picture;
  std::string text, error;
  // The stops are read from the shipped scene file rather than repeated here, so the test follows
  // the layout when that file changes.
  ASSERT_TRUE(engine::ContentFiles::ReadText(std::string(RW_CONTENT_DIR) + "/scenes/gold.json", text, error));
  GoldSceneLayout layout;
  ContentIssues issues;
  ASSERT_TRUE(GoldSceneLayout::Parse(text, "gold.json", layout, issues));
  engine::GameObject* root = engine.Find("EnviromentGold");
  ASSERT_NE(root, nullptr);
  engine::Transform* scenery = root->transform();
  // The scenery stands still at the start, where the cats fly and where the boss waits.
  for (const engine::Vector3& stop : {layout.scenery.posStart, layout.scenery.posGold, layout.scenery.posBoss}) {
    // Nothing ticks between the move and the drawing, so the scenery is still exactly at the stop
    // when it is drawn.
    scenery->SetPosition(stop);
    EXPECT_EQ(picture.SkyBelowTheHills(engine), 0) << stop.x;
  }
}

TEST_F(BananaLooksTest, EverySpriteOfTheGoldSceneHasItsPicture) {
  LoadGoldScene();
  ExpectEverySpriteHasItsPicture(engine, shipped);
}

TEST_F(BananaLooksTest, TheBananaCatsRoutesAreNotDrawn) {
  LoadGoldScene();
  std::vector<engine::SpriteRenderer*> sprites;
  engine.FindObjectsOfType(sprites, true);
  // The sprite itself and all its ancestors are checked, so a sprite placed anywhere under a route
  // object is caught as well.
  for (const engine::SpriteRenderer* sprite : sprites)
    for (const engine::Transform* t = sprite->transform(); t; t = t->parent())
      EXPECT_FALSE(t->gameObject()->name().starts_with("path")) << t->gameObject()->name();
}

TEST_F(BananaLooksTest, EveryBodyAndOutfitPairShowsItsOwnBodyAndCostume) {
  LoadGoldScene();
  const char* bodies[] = {"orange", "grey", "white"};
  const char* outfits[] = {"banana", "banana_ripe", "banana_green"};
  // A single cat is set up again for all nine pairs, so no costume or body may linger from the
  // pair before.
  engine::GameObject* go = engine::Pools::Get("Enemys").Spawn(GoldPrefabNames::kBananaGold);
  ASSERT_NE(go, nullptr);
  auto* cat = go->GetComponent<BananaGold>();
  // The costume is drawn by the cat's own object and the body by its child "head", so the two
  // pictures can be checked apart.
  auto* costume = go->GetComponent<engine::SpriteRenderer>();
  auto* body = go->transform()->Find("head")->gameObject()->GetComponent<engine::SpriteRenderer>();
  for (const char* b : bodies)
    for (const char* o : outfits) {
      SCOPED_TRACE(std::string(b) + " in " + o);
      // Each list is given just one entry, so whichever way the cat picks from it, the result is
      // known. Both lists are set before InitBananaGold, which has to apply them.
      cat->skinBase = {std::string("body/") + b};
      cat->skinOutFit = {std::string("outfit/") + o};
      // A plain two-point route; the remaining arguments are left empty because only the looks
      // matter here.
      cat->InitBananaGold({{0.f, 5.f, 0.f}, {10.f, 5.f, 0.f}}, {}, {}, {});
      // The outfit "outfit/banana_ripe" has to end up as the picture
      // "banana_cat/costume_banana_ripe", and the body "body/grey" as "banana_cat/body_grey".
      EXPECT_EQ(shipped.Look(*costume), std::string("banana_cat/costume_") + o);
      EXPECT_EQ(shipped.Look(*body), std::string("banana_cat/body_") + b);
    }
}

}  // namespace
}  // namespace desktop
