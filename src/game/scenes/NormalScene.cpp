/*
 * Turns a parsed scene layout into live objects: small helpers make an object with a sprite, a
 * burst effect or a group of path points, and one builder for each of the camera, train, station
 * and spawner puts them together. Build runs those builders in dependency order, because later
 * objects hold plain pointers to earlier ones: the phase needs the spawner, the level needs the
 * phase, and the GameManager needs the level, phase, train and station. Guns and supports come
 * from named prefabs and a null result is skipped. Scenery blocks are registered as builders here
 * and are not built with the scene.
 */
#include "game/scenes/NormalScene.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/combat/abilities/SkillShield.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/allies/SupportMain.h"
#include "game/combat/enemies/BossBarFill.h"
#include "game/combat/train/GunController.h"
#include "game/combat/train/HealthBar.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/Background.h"
#include "game/core/EnvironmentPhase.h"
#include "game/core/GameManager.h"
#include "game/core/Gate.h"
#include "game/core/Level.h"
#include "game/core/Phase.h"
#include "game/core/PositionEnemyMove.h"
#include "game/core/TrainStation.h"
#include "game/core/TurnEnemy.h"
#include "game/data/RecordEnumNames.h"
#include "game/data/UnitEnumNames.h"
#include "game/scenes/AbilityScreens.h"
#include "game/scenes/AllyPrefabs.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/EnemyPrefabs.h"
#include "game/scenes/NormalSceneLayout.h"
#include "game/scenes/Screens.h"
#include "game/scenes/SkillObjects.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/UIManager.h"
#include "game/util/FixCamera.h"
#include "game/util/StressReceiver.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The position is relative to the parent. With a null parent the object is a scene root, so the
// same numbers are then its world position.
GameObject* Make(const std::string& name, Transform* parent, const Vector3& localPosition = Vector3(0.f)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(localPosition);
  return go;
}

// The returned renderer lets the caller add a picture name on top of the shape and colour. The
// orders used here run from -40 upwards for scenery, through -10 and -9 for the station, 10 for
// the train and 12 to 14 for its effects, to 20 for its health bar, so a new sprite needs a value
// that fits this ladder.
engine::SpriteRenderer* Sprite(GameObject* go, engine::SpriteShape shape, Vector2 size, Color color, int order = 0) {
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->shape = shape;
  sprite->size = size;
  sprite->color = color;
  sprite->sortingOrder = order;
  return sprite;
}

// With playOnAwake off the effect waits until it is played. Its object is left active, unlike the
// fire and wreck sprites of the train, which are hidden by deactivating the object.
engine::ParticleEffect* Effect(GameObject* parent, const char* name, Color color, int burst) {
  GameObject* go = Make(name, parent->transform());
  auto* fx = go->AddComponent<engine::ParticleEffect>();
  fx->playOnAwake = false;
  fx->startColor = color;
  fx->burstCount = burst;
  fx->startSpeed = 3.f;
  fx->startLifetime = 0.6f;
  return fx;
}

// A group whose children are the given points (world positions). They are paths and targets,
// not scenery: nothing draws them.
Transform* PointGroup(const std::string& name, Transform* parent, const std::vector<Vector3>& points) {
  // The group itself stays at the parent's origin; only its children carry the positions, named
  // name_0, name_1 and so on in list order.
  GameObject* group = Make(name, parent);
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject* p = GameObject::Create(name + "_" + std::to_string(i), group->transform());
    // This sets a world position after parenting, so a parent that stands away from the origin
    // does not shift the points. If that parent moves later, they move with it.
    p->transform()->SetPosition(points[i]);
  }
  return group->transform();
}

// One child per strike point, each with its two back-off waypoints as children 0 and 1 (world
// positions, placed after their strike point so that they stay where the layout puts them).
Transform* StrikePoints(const std::string& name, Transform* parent,
                        const std::vector<NormalSceneLayout::Train::StrikePoint>& points) {
  GameObject* group = Make(name, parent);
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject* strike = GameObject::Create(name + "_" + std::to_string(i), group->transform());
    strike->transform()->SetPosition(points[i].at);
    // The loop takes as many waypoints as the layout gives. The count of two is enforced when the
    // layout is parsed, not here.
    for (size_t k = 0; k < points[i].backOff.size(); ++k) {
      GameObject* w = GameObject::Create(strike->name() + "_" + std::to_string(k), strike->transform());
      w->transform()->SetPosition(points[i].backOff[k]);
    }
  }
  return group->transform();
}

// A negative index means that the name gave no layer; the object then keeps the layer it already
// has, without any message.
void Layer(GameObject* go, const char* layer) {
  const int index = engine::LayerMask::NameToLayer(layer);
  if (index >= 0) go->SetLayer(index);
}

// Builds one scrolling strip: the sprite gives its look, the Background its movement range. The
// order comes from the caller, so a piece listed later gets a higher one.
Background* Piece(const ScenePiece& piece, Transform* parent, int order) {
  GameObject* go = Make(piece.name.empty() ? "piece" : piece.name, parent, piece.position);
  engine::SpriteRenderer* strip = Sprite(go, engine::SpriteShape::Rect, piece.size, piece.color, order);
  // Scenery strips repeat their picture ("scenery/far_hills", or the one the piece names) in the
  // environment's colour.
  if (!piece.picture.empty() || !piece.name.empty()) {
    // A named piece without a picture takes its own name, so "far_hills" becomes
    // "scenery/far_hills"; a piece with its own picture uses that path unchanged. With neither,
    // the strip stays a plain coloured rectangle.
    strip->sprite = piece.picture.empty() ? "scenery/" + piece.name : piece.picture;
    strip->tiled = true;
  }
  auto* bg = go->AddComponent<Background>();
  bg->speed = piece.speed;
  bg->Xstart = piece.Xstart;
  bg->Xend = piece.Xend;
  bg->isLoop = piece.isLoop;
  return bg;
}

// Builds a new block on each call, as the body of the registered scenery prefab. The pieces and
// the track hang under the "enviroment" child, and the block keeps pointers to that child, the
// track and the gate.
GameObject* BuildSceneryBlock(const SceneryLayout& layout, Transform* parent) {
  GameObject* root = Make(layout.prefab, parent);
  auto* block = root->AddComponent<EnvironmentPhase>();
  block->type = layout.environment;
  block->xStart = layout.xStart;
  GameObject* env = Make("enviroment", root->transform());
  block->enviroment = env;
  // Each piece takes the next order and the track follows them. Five pieces get -40 to -36, the
  // track -35 and the gate -34. A block of 29 pieces or more would bring the gate level with the
  // station's -10 or above it.
  int order = -40;
  for (const ScenePiece& piece : layout.pieces) Piece(piece, env->transform(), order++);
  Background* track = Piece(layout.track, env->transform(), order++);
  block->trainLineEnd = track;
  // The gate rides on the track so that it scrolls in with the block.
  GameObject* gate = Make("gateStart", track->transform(), layout.gate);
  Sprite(gate, engine::SpriteShape::Rect, {0.6f, 4.f}, {0.85f, 0.55f, 0.2f, 1.f}, order)->sprite = "station/gate";
  gate->AddComponent<engine::Animator>("gate");
  auto* volume = gate->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  gate->AddComponent<Gate>();
  block->gateStart = gate;
  return root;
}

// Places the camera from the layout and scales the FixCamera sizes for the three aspect ratios to
// the layout's own size.
void BuildCamera(const NormalSceneLayout& layout) {
  GameObject* go = GameObject::Create("Main Camera");
  go->transform()->SetPosition(layout.camera.position);
  go->transform()->SetEulerAngles(layout.camera.rotation);
  auto* cam = go->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = layout.camera.orthographicSize;
  cam->backgroundColor = layout.camera.background;
  go->AddComponent<StressReceiver>();
  auto* fit = go->AddComponent<FixCamera>();
  fit->mainCamera = cam;
  // The narrower screens see further, in the proportions of the camera's own defaults, so the
  // train and the field stay in view on a 3:2 or 4:3 screen.
  const float widescreen = layout.camera.orthographicSize;
  // Both narrow sizes divide by the default 16:9 size, so that field must be overwritten last. If
  // the defaults were 5 for 16:9 and 6 for 3:2, a layout size of 10 would give 10 * 6 / 5 = 12.
  // Storing the 10 first would give 10 * 6 / 10 = 6, the old default again.
  fit->sizeCamera_3_2 = widescreen * fit->sizeCamera_3_2 / fit->sizeCamera_16_9;
  fit->sizeCamera_4_3 = widescreen * fit->sizeCamera_4_3 / fit->sizeCamera_16_9;
  fit->sizeCamera_16_9 = widescreen;
}

// Builds the train with all it carries and returns it wired. The layout mixes two kinds of
// position: the gun mount and health bar are offsets from the train, while strike points, seats,
// boarding paths and stops are world positions.
TrainBase* BuildTrain(const NormalSceneLayout& layout) {
  const NormalSceneLayout::Train& t = layout.train;
  GameObject* go = GameObject::Create("Train");
  // The train must stand in its place before its children are made. Strike points and seats are
  // set in world space below, and moving the train afterwards would drag them away from the
  // layout's positions.
  go->transform()->SetPosition(t.position);
  Layer(go, "player");
  engine::SpriteRenderer* picture = Sprite(go, engine::SpriteShape::Capsule, t.size, {0.35f, 0.38f, 0.42f, 1.f}, 10);
  picture->sprite = "train/Type_1";
  auto* train = go->AddComponent<TrainBase>();
  train->bodySprite = picture;
  train->animator = go->AddComponent<engine::Animator>("train");
  train->skeleton = go->AddComponent<engine::SkeletonAnimation>("train");
  auto* body = go->AddComponent<engine::BoxCollider>();
  // Width and height follow the picture, while the depth is a fixed 3 units, as the layout size
  // has only two dimensions.
  body->SetSize({t.size.x, t.size.y, 3.f});
  train->collider = body;

  // The train's hit points, always in sight above it; a white bar is drawn green when full
  // through red when low.
  GameObject* barGo = Make("HealthBar", go->transform(), t.healthBar);
  auto* barMesh = barGo->AddComponent<engine::MeshRenderer>();
  barMesh->mesh = "health_bar";
  barMesh->material = "health_bar_train";
  // The bar is four fifths of the train's length, so a train 10 units long gets a bar of 8.
  barMesh->size = {t.size.x * 0.8f, 0.3f, 0.01f};
  barMesh->sortingOrder = 20;
  auto* bar = barGo->AddComponent<HealthBar>();
  bar->atkTextTemplate = std::string(CombatPrefabNames::kTextFly);
  bar->txtPos = barGo->transform();
  auto* barFill = barGo->AddComponent<BossBarFill>();
  barFill->healthBar = bar;
  barFill->meshRenderer = barMesh;
  train->healthBar = bar;

  // These sprites sit over the train's body (12 against 10) and start inactive, so each shows only
  // once its object is activated. The offset is relative to the train.
  auto fx = [&](const char* name, engine::SpriteShape shape, Vector2 size, Color color, Vector3 at,
                const char* picture) {
    GameObject* f = Make(name, go->transform(), at);
    Sprite(f, shape, size, color, 12)->sprite = picture;
    f->SetActive(false);
    return f;
  };
  train->fxFireSmall = fx("fxFireSmall", engine::SpriteShape::Circle, {0.8f, 0.8f}, {1.f, 0.6f, 0.1f, 0.9f}, {-1, 1, 0},
                          "fx/fire_small");
  train->fxFireBig = fx("fxFireBig", engine::SpriteShape::Circle, {1.6f, 1.6f}, {0.9f, 0.2f, 0.05f, 0.9f}, {1, 1.2f, 0},
                        "fx/fire_big");
  train->fxDie =
      fx("fxDie", engine::SpriteShape::Diamond, {t.size.x, t.size.y}, {0.1f, 0.1f, 0.1f, 0.8f}, {0, 0, 0}, "fx/wreck");
  train->fxStart = Effect(go, "fxStart", {0.8f, 0.75f, 0.65f, 1.f}, 16);
  train->fxPwAtk = Effect(go, "fxPwAtk", {1.f, 0.3f, 0.2f, 1.f}, 20);
  train->fxPwBullet = Effect(go, "fxPwBullet", {1.f, 0.9f, 0.2f, 1.f}, 20);
  train->fxPwHp = Effect(go, "fxPwHp", {0.2f, 1.f, 0.3f, 1.f}, 20);
  train->fxPwGun = Effect(go, "fxPwGun", {0.3f, 0.6f, 1.f, 1.f}, 20);
  train->hitPartical = Effect(go, "hitPartical", {1.f, 0.85f, 0.4f, 1.f}, 8);

  GameObject* fixGo = Make("animFix", go->transform(), {0, 1.5f, 0});
  Sprite(fixGo, engine::SpriteShape::Triangle, {1.2f, 1.2f}, {0.3f, 0.9f, 1.f, 1.f}, 13)->sprite = "fx/repair";
  train->animFix = fixGo->AddComponent<engine::SkeletonAnimation>("train_fix");
  GameObject* bombGo = Make("animBsAtk2", go->transform(), {0, 1.f, 0});
  Sprite(bombGo, engine::SpriteShape::Circle, {3.f, 3.f}, {1.f, 0.4f, 0.1f, 0.8f}, 14)->sprite = "fx/explosion";
  train->animBsAtk2 = bombGo->AddComponent<engine::SkeletonAnimation>("train_bomb");

  // The shield is given the train's length plus one unit, so 10 becomes 11, and it follows the
  // train as its child.
  train->skillShield = BuildSkillShield(go->transform(), t.size.x + 1.f)->gameObject();

  // Stops of the drive moves are scene points, not children: the train moves to them.
  GameObject* start = GameObject::Create("point_start_level");
  start->transform()->SetPosition(t.pointStartLevel);
  train->point_start_level = start->transform();
  GameObject* fixStop = GameObject::Create("point_fix_train");
  fixStop->transform()->SetPosition(t.pointFixTrain);
  train->point_fix_train = fixStop->transform();

  // The boarding paths have no parent, so they stay where they are in the scene when the train
  // drives. The strike points below hang under the train and travel with it.
  train->posSuport1 = PointGroup("posSuport1", nullptr, t.posSuport1);
  train->posSuport2 = PointGroup("posSuport2", nullptr, t.posSuport2);
  train->posSuport3 = PointGroup("posSuport3", nullptr, t.posSuport3);
  train->posMain = PointGroup("posMain", nullptr, t.posMain);
  train->posPet = PointGroup("posPet", nullptr, t.posPet);
  train->rootPointHitMele = StrikePoints("rootPointHitMele", go->transform(), t.hitPointsMele);
  train->rootPointHitBoss = StrikePoints("rootPointHitBoss", go->transform(), t.hitPointsBoss);
  train->rootPointHitBoss5 = StrikePoints("rootPointHitBoss5", go->transform(), t.hitPointsBoss5);
  // With no parent, the offset given to Make is a world position, so these two points do not
  // follow the train either.
  train->posStartSkillBoss = Make("posStartSkillBoss", nullptr, t.skillBossStart)->transform();
  train->posEndSkillBoss = Make("posEndSkillBoss", nullptr, t.skillBossEnd)->transform();

  GameObject* gunRoot = Make("gunRoot", go->transform(), t.gunMount);
  train->gunRoot = gunRoot->transform();
  for (GunType type : {GunType::Type_1, GunType::Type_2, GunType::Type_3, GunType::Type_4}) {
    // All four gun types are made up front and left inactive. A prefab that gives null is passed
    // over, so gunRoot can hold fewer than four children, and a child's index is no proof of its
    // type.
    GameObject* gun = engine::Prefabs::Instantiate(GunPrefabName(type), gunRoot->transform());
    if (gun) gun->SetActive(false);
  }

  GameObject* supportRoot = Make("supportRoot", go->transform());
  train->supportRoot = supportRoot->transform();
  for (const SupportSeat& seat : t.seats) {
    GameObject* support = engine::Prefabs::Instantiate(SupportPrefabName(seat.type), supportRoot->transform());
    if (!support) continue;
    // Seats are world positions. The support is already a child of supportRoot here, so it keeps
    // its place relative to the train from now on.
    support->transform()->SetPosition(seat.position);
    if (auto* sb = support->GetComponent<SupportBase>()) sb->train = train;
    // Only a support with a SupportMain stays active, and it becomes the train's spMain. If the
    // layout seats two of them, the later one is kept there.
    if (auto* main = support->GetComponent<SupportMain>()) {
      train->spMain = main;
    } else {
      support->SetActive(false);  // the others come when unlocked
    }
  }
  // This pass has to come after the seats: the guns are made first, when spMain is not yet known.
  // Inside the gun loop they would miss the main support built afterwards.
  for (Transform* child : gunRoot->transform()->children())
    if (auto* gun = child->gameObject()->GetComponent<GunController>()) gun->spMain = train->spMain;
  return train;
}

// Copies the speed and the three x stops from the layout and adds a gate at each end of the
// building.
TrainStation* BuildStation(const NormalSceneLayout& layout) {
  const NormalSceneLayout::Station& s = layout.station;
  GameObject* go = GameObject::Create("TrainStation");
  go->transform()->SetPosition(s.position);
  Sprite(go, engine::SpriteShape::Rect, s.size, {0.6f, 0.45f, 0.35f, 1.f}, -10)->sprite = "station/station";
  auto* station = go->AddComponent<TrainStation>();
  station->speed = s.speed;
  station->Xstart = s.Xstart;
  station->Xstation = s.Xstation;
  station->Xend = s.Xend;
  auto gate = [&](const char* name, float x) {
    // The gates are children of the station, so they move with it. For a station 20 units wide
    // gate1 sits at x = 10 and gate2 at x = -10, both shifted by -2.5 in z and drawn one order
    // above the building.
    GameObject* g = Make(name, go->transform(), {x, 0.f, -2.5f});
    Sprite(g, engine::SpriteShape::Rect, {0.5f, s.size.y}, {0.9f, 0.75f, 0.2f, 1.f}, -9)->sprite = "station/gate";
    return g->AddComponent<engine::Animator>("gate");
  };
  station->gate1 = gate("gate1", s.size.x * 0.5f);
  station->gate2 = gate("gate2", -s.size.x * 0.5f);
  return station;
}

// Gathers what the waves draw on: four groups of entry points, the enemy templates and the
// approach routes. No enemy is created here, since the templates hold only a prefab name and a
// type.
TurnEnemy* BuildSpawner(const NormalSceneLayout& layout) {
  GameObject* go = GameObject::Create("TurnEnemy");
  auto* spawner = go->AddComponent<TurnEnemy>();
  spawner->startPosFly = PointGroup("startPosFly", go->transform(), layout.entries.fly);
  spawner->startPosGround = PointGroup("startPosGround", go->transform(), layout.entries.ground);
  spawner->startPosUnderGround = PointGroup("startPosUnderGround", go->transform(), layout.entries.underGround);
  spawner->startPosLine = PointGroup("startPosLine", go->transform(), layout.entries.line);
  spawner->lineEntryChance = layout.entries.lineEntryChance;
  for (const EnemyTemplateLayout& tpl : layout.enemyTemplates)
    spawner->enemyTemplatesArr.push_back({tpl.prefab, tpl.enemyType});
  for (const EnemyRoute& route : layout.routes) {
    // Each route becomes its own group with a marker that holds the enemy type. Two routes for one
    // type give two groups with the same name and two markers in the list, so look them up by
    // marker and not by name.
    Transform* group = PointGroup("Route_" + std::string(EnumName(route.enemyType)), go->transform(), route.points);
    auto* marker = group->gameObject()->AddComponent<PositionEnemyMove>();
    marker->enemyType = route.enemyType;
    spawner->positionEnemyMoves.push_back(marker);
  }
  return spawner;
}

}  // namespace

// The lambda captures its block by value, so the registered builder keeps working after the layout
// has been destroyed. A reference to the loop variable would dangle. Nothing is built until the
// prefab is instantiated.
void NormalScene::RegisterSceneryPrefabs(const NormalSceneLayout& layout) {
  for (const SceneryLayout& block : layout.scenery)
    engine::Prefabs::Register(block.prefab, [block](Transform* parent) { return BuildSceneryBlock(block, parent); });
}

// The leading :: is needed: inside this member the bare name would find the member itself, which
// takes a whole layout and not the pool list.
void NormalScene::PrewarmPools(const NormalSceneLayout& layout) { ::PrewarmPools(layout.pools); }

GameObject* NormalScene::Build(engine::Engine& engine, const NormalSceneLayout& layout) {
  engine::BuildScope scope(engine);
  engine::Input::RegisterJoystick("Shooting");
  BuildCamera(layout);
  TrainBase* train = BuildTrain(layout);
  // The bomb run crosses the sky above the ground the enemies come over, ahead of the train.
  const Vector3 trainAt = train->transform()->position();
  // The three points are offsets from where the train stands now, so this call must follow
  // BuildTrain. With the train at x = 20 they lie at x = 32, 12 and -12, the middle one at the
  // train's own height and the outer two 12 units above it.
  BuildAtomicBomb(trainAt + Vector3(12.f, 12.f, 0.f), trainAt + Vector3(-8.f, 0.f, 0.f),
                  trainAt + Vector3(-32.f, 12.f, 0.f));
  TrainStation* station = BuildStation(layout);
  TurnEnemy* spawner = BuildSpawner(layout);

  // Pairs each block's prefab name with its environment. The phase and the level get the same list
  // and the same root object, so both refer to one set of blocks. The names must match those given
  // to RegisterSceneryPrefabs.
  std::vector<EnvironmentTemplate> templates;
  for (const SceneryLayout& block : layout.scenery) templates.push_back({block.prefab, block.environment});
  Transform* enviromentRoot = GameObject::Create("EnviromentRoot")->transform();

  GameObject* phaseGo = GameObject::Create("Phase");
  auto* phase = phaseGo->AddComponent<Phase>();
  phase->currentTurn = spawner;
  phase->enviromentRoot = enviromentRoot;
  phase->enviromnetTemplates = templates;

  GameObject* levelGo = GameObject::Create("Level");
  auto* level = levelGo->AddComponent<Level>();
  level->currentPhase = phase;
  level->enviromentRoot = enviromentRoot;
  level->enviromnetTemplates = templates;

  // Made after the objects it points to, so that no pointer assigned here is still null.
  GameObject* gmGo = GameObject::Create("GameManager");
  auto* gm = gmGo->AddComponent<GameManager>();
  gm->phase = phase;
  gm->level = level;
  gm->trainBase = train;
  gm->trainStation = station;

  // The UI comes last, as the UIManager needs the finished GameManager.
  GameObject* ui = GameObject::Create("Canvas");
  engine::RectTransform::Ensure(ui);
  ui->AddComponent<engine::Canvas>();
  auto* manager = ui->AddComponent<UIManager>();
  manager->gameManager = gm;
  BuildScreens(ui->transform());
  // The HUD and the ability choice are built with the other screens once they are listed there.
  if (!ui->GetComponentInChildren<Hud>(true)) BuildHud(ui->transform());
  // The canvas is searched after BuildScreens has run, so the menu is added only when that call
  // did not already make one. The HUD check works the same way.
  if (!ui->GetComponentInChildren<SelectAbilityMenu>(true)) BuildSelectAbilityMenu(ui->transform());
  return gmGo;
}
