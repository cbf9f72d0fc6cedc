#include "game/scenes/GoldScene.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIText.h"
#include "game/audio/SoundOneShot.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/GameManager.h"
#include "game/core/TrainStation.h"
#include "game/modes/gold/Mode2Controler.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/GoldPrefabs.h"
#include "game/scenes/GoldSceneLayout.h"
#include "game/scenes/NormalScene.h"
#include "game/scenes/ScreenLayout.h"
#include "game/ui/progression/CoinsManager.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/UIManager.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

Transform* Point(const std::string& name, Vector3 at, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(at);
  return go->transform();
}

// A group whose children are `points` (world positions). They are routes, not scenery: nothing
// draws them.
Transform* Route(const std::string& name, Transform* parent, const std::vector<Vector3>& points) {
  Transform* group = Point(name, parent ? parent->position() : Vector3(0.f), parent);
  for (size_t i = 0; i < points.size(); ++i) Point(name + "_" + std::to_string(i), points[i], group);
  return group;
}

// The gold boss's strike points replace whatever the normal layout put under rootPointHitBoss5.
void StrikePoints(TrainBase* train, const GoldSceneLayout& gold) {
  Transform* root = train->rootPointHitBoss5.Get();
  if (!root) {
    root = Point("rootPointHitBoss5", train->transform()->position(), train->transform());
    train->rootPointHitBoss5 = root;
  }
  std::vector<Transform*> old(root->children().begin(), root->children().end());
  for (Transform* child : old) {
    child->SetParent(nullptr);
    engine::Destroy(child->gameObject());
  }
  const Vector3 base = train->transform()->position();
  for (size_t i = 0; i < gold.train.strikePointsBoss5.size(); ++i) {
    const GoldSceneLayout::StrikePoint& s = gold.train.strikePointsBoss5[i];
    const std::string name = "rootPointHitBoss5_" + std::to_string(i);
    Transform* point = Point(name, base + s.at, root);
    for (int k = 0; k < 2; ++k) Point(name + "_loop" + std::to_string(k), base + s.loop[k], point);
  }
}

Transform* Scenery(const GoldSceneLayout& gold, engine::Animator*& gateAnimator) {
  const GoldSceneLayout::Scenery& s = gold.scenery;
  GameObject* root = GameObject::Create("EnviromentGold");
  root->transform()->SetPosition(s.posStart);
  int order = -40;
  for (const GoldSceneLayout::Piece& piece : s.pieces) {
    GameObject* go = GameObject::Create(piece.name.empty() ? "piece" : piece.name, root->transform());
    go->transform()->SetLocalPosition(piece.position);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->shape = engine::SpriteShape::Rect;
    sprite->size = piece.size;
    sprite->color = piece.color;
    sprite->sprite = piece.picture;
    sprite->tiled = piece.tiled;
    sprite->sortingOrder = order++;
  }
  GameObject* gate = GameObject::Create("gateGold", root->transform());
  gate->transform()->SetLocalPosition(s.gate);
  auto* sprite = gate->AddComponent<engine::SpriteRenderer>();
  sprite->shape = engine::SpriteShape::Rect;
  sprite->size = s.gateSize;
  sprite->color = {0.85f, 0.55f, 0.2f, 1.f};
  sprite->sprite = "station/gate";
  sprite->sortingOrder = order;
  gateAnimator = gate->AddComponent<engine::Animator>("gate");
  return root->transform();
}

CoinsManager* CoinFlight(Hud* hud, const char* name, std::string_view icon, int pool, engine::UIText* label,
                         const GoldSceneLayout::Coins& c) {
  GameObject* go = ScreenLayout::Stretch(hud->transform(), name);
  auto* coins = go->AddComponent<CoinsManager>();
  coins->coinTemplate = std::string(icon);
  coins->maxCoins = pool;
  coins->minAnimDuration = c.minSeconds;
  coins->maxAnimDuration = c.maxSeconds;
  coins->spread = c.spread;
  if (label) coins->target = label->transform();
  return coins;
}

// Curved moves beside the flock's flights (one each, all of it may be in the air at once): the
// phases' enemies backing off, the supports' and pets' hops, experience drops. The busiest stage
// measured ran 9 of them beside the whole flock.
constexpr int kStageOtherPaths = 24;

// The floating numbers and one-shot sounds gold.json lists, and the curved moves, of the gold
// stage are made with the scene, not when play first reaches a new peak of them (the list gives
// room to spare over ten minutes of its busiest play: the whole flock in flight, a phase's enemies
// on the field, the four supports firing showed 14 numbers and 5 sounds at most). None has a
// collider or draws a random number, and they are handed out in the order they were made, so
// having them ready changes nothing that plays. (The banana-cats are not made ahead: their
// colliders would take the physics slots in another order, and the order of contacts with it.)
void PrewarmStage(const GoldSceneLayout& gold) {
  SoundOneShot::RegisterTemplate();
  ::PrewarmPools(gold.pools);
  engine::Tweens::ReservePaths(gold.amountBanana + kStageOtherPaths);
}

}  // namespace

GameObject* GoldScene::Build(engine::Engine& engine, const NormalSceneLayout& normal, const GoldSceneLayout& gold) {
  GameObject* gmGo = NormalScene::Build(engine, normal);
  engine::BuildScope scope(engine);
  GameManager* gm = gmGo->GetComponent<GameManager>();
  // The gold road has no station.
  if (TrainStation* station = gm->trainStation.Get()) engine::Destroy(station->gameObject());
  TrainBase* train = gm->trainBase.Get();
  StrikePoints(train, gold);

  GameObject* go = GameObject::Create("Mode2Controler");
  auto* run = go->AddComponent<Mode2Controler>();
  run->car = train;
  engine::Animator* gate = nullptr;
  run->evi = Scenery(gold, gate);
  run->animatorGate = gate;
  run->carPosStart = Point("carPosStart", gold.train.posStart);
  run->carPosGold = Point("carPosGold", gold.train.posGold);
  run->carPosBoss = Point("carPosBoss", gold.train.posBoss);
  run->evPosStart = Point("evPosStart", gold.scenery.posStart);
  run->evPosGold = Point("evPosGold", gold.scenery.posGold);
  run->evPosBoss = Point("evPosBoss", gold.scenery.posBoss);
  run->moveSpeed = gold.moveSpeed;
  run->amountBanana = gold.amountBanana;
  run->bananaGoldTemplate = std::string(GoldPrefabNames::kBananaGold);
  run->boss5Template = std::string(GoldPrefabNames::kBoss5);
  Transform* routes = Point("pathBananaFlyRoot", Vector3(0.f));
  for (size_t i = 0; i < gold.bananaCat.routes.size(); ++i)
    Route("pathBananaFly_" + std::to_string(i), routes, gold.bananaCat.routes[i]);
  run->pathBananaFlyRoot = routes;
  run->pathToCar = Route("pathToCar", nullptr, gold.bananaCat.routeToTrain);
  run->posBananaInit = Point("posBananaInit", gold.bananaCat.release);
  run->posInitCoin = Point("posInitCoin", gold.coins.origin);
  run->posAppearBoss = Point("posAppearBoss", gold.boss.talk);
  run->posHitBoss = Point("posHitBoss", gold.boss.entry);
  run->posInitBoss = Point("posInitBoss", gold.boss.spawn);
  run->initBoss5First = Point("initBoss5First", gold.boss.spawnFirst);
  run->levelManager = gm->level;

  UIManager* ui = engine::FindObjectOfType<UIManager>();
  if (ui) ui->mode2Controler = run;
  if (Hud* hud = ui ? ui->gameObject()->GetComponentInChildren<Hud>(true) : nullptr) {
    run->hud = hud;
    run->coinsManagerGold = CoinFlight(hud, "coinsManagerGold", GoldPrefabNames::kCoinIconGold, gold.coins.poolGold,
                                       hud->gold.Get(), gold.coins);
    run->coinsManagerCoinCat = CoinFlight(hud, "coinsManagerCoinCat", GoldPrefabNames::kCoinIconCat,
                                          gold.coins.poolCoinCat, hud->petCoin.Get(), gold.coins);
  }
  PrewarmStage(gold);
  return go;
}
