#include "game/scenes/GameBoot.h"

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioAsset.h"
#include "game/core/DynamicValue.h"
#include "game/data/ContentValidator.h"
#include "game/data/LoadData.h"
#include "game/data/UnitData.h"
#include "game/scenes/AllyPrefabs.h"
#include "game/scenes/BossPrefabs.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/EnemyPrefabs.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/NormalScene.h"
#include "game/scenes/NormalSceneLayout.h"
#include "game/services/AdManager.h"
#include "game/services/MediationManager.h"

namespace {

// Every problem, one per line, as check-content prints them.
std::string Describe(const ContentIssues& issues) {
  std::string text;
  for (const ContentIssue& issue : issues) {
    if (!text.empty()) text += '\n';
    text += issue.ToString();
  }
  return text;
}

void BuildLoadingScene(engine::Engine&) {
  engine::BuildScope scope(engine::Engine::Current());
  auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->backgroundColor = {0.08f, 0.09f, 0.12f, 1.f};
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  engine::RectTransform::Ensure(canvas);
  canvas->AddComponent<engine::Canvas>();

  engine::GameObject* back = engine::GameObject::Create("LoadingBarBack", canvas->transform());
  auto* backRect = engine::RectTransform::Ensure(back);
  backRect->SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
  backRect->SetSizeDelta({1000.f, 48.f});
  back->AddComponent<engine::UIImage>()->color = {0.2f, 0.2f, 0.25f, 1.f};

  engine::GameObject* fill = engine::GameObject::Create("LoadingBar", back->transform());
  auto* fillRect = engine::RectTransform::Ensure(fill);
  fillRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  fillRect->SetSizeDelta({0.f, 0.f});
  auto* bar = fill->AddComponent<engine::UIImage>();
  bar->color = {0.95f, 0.7f, 0.2f, 1.f};
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;
  bar->SetFillAmount(0.f);

  engine::GameObject* label = engine::GameObject::Create("Percent", canvas->transform());
  auto* labelRect = engine::RectTransform::Ensure(label);
  labelRect->SetAnchors({0.5f, 0.34f}, {0.5f, 0.34f});
  labelRect->SetSizeDelta({400.f, 60.f});
  auto* text = label->AddComponent<engine::UIText>();
  text->text = "0 %";

  engine::GameObject* car = engine::GameObject::Create("Car", canvas->transform());
  auto* carRect = engine::RectTransform::Ensure(car);
  carRect->SetSizeDelta({90.f, 50.f});
  car->AddComponent<engine::UIImage>()->color = {0.4f, 0.45f, 0.5f, 1.f};
  for (float x : {-25.f, 25.f}) {
    engine::GameObject* wheel = engine::GameObject::Create("Wheel", car->transform());
    auto* wheelRect = engine::RectTransform::Ensure(wheel);
    wheelRect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    wheelRect->SetSizeDelta({22.f, 22.f});
    wheelRect->SetAnchoredPosition({x, 0.f});
    wheel->AddComponent<engine::UIImage>()->color = {0.12f, 0.12f, 0.14f, 1.f};
  }

  auto* loader = canvas->AddComponent<LoadingScene>();
  loader->imgLoading = bar;
  loader->percentLoaded = text;
  loader->carAnim = car->transform();
  // The car drives just above the bar, from its left end to its right end. Reading the bar's
  // corners lays the canvas out first, so these are the points the screen shows.
  engine::Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right
  backRect->GetWorldCorners(corners);
  const engine::Vector3 lift = (corners[1] - corners[0]) * (62.f / 48.f);  // wheels clear of the bar
  loader->p1 = (corners[0] + corners[1]) * 0.5f + lift;
  loader->p2 = (corners[2] + corners[3]) * 0.5f + lift;
}

}  // namespace

bool GameBoot::RegisterScenes(const std::filesystem::path& contentDir, std::string& error) {
  auto layout = std::make_shared<NormalSceneLayout>();
  ContentIssues issues;
  if (!NormalSceneLayout::Load(contentDir / "scenes" / "normal.json", *layout, issues)) {
    error = Describe(issues);
    return false;
  }
  RegisterCombatPrefabs();
  RegisterEnemyPrefabs();
  RegisterBossPrefabs();
  RegisterAllyPrefabs();
  NormalScene::RegisterSceneryPrefabs(*layout);
  engine::SceneManager::Register(kLoadingScene, "Loading", BuildLoadingScene);
  engine::SceneManager::Register(kNormalScene, "Normal",
                                 [layout](engine::Engine& engine) { NormalScene::Build(engine, *layout); });
  return true;
}

bool GameBoot::Start(engine::Engine& engine, const Options& options, std::string& error) {
  const std::filesystem::path contentDir =
      options.contentDir.empty() ? engine::Application::contentPath() : options.contentDir;
  if (contentDir.empty()) {
    error = "no content folder given";
    return false;
  }
  ContentValidator::Report report = ContentValidator::ValidateFolder(contentDir);
  if (!report.ok()) {
    error = Describe(report.issues);
    return false;
  }
  if (!RegisterScenes(contentDir, error)) return false;
  engine::Application::SetContentPath(contentDir);

  ContentIssues issues;
  if (!UnitData::Instance()->LoadContent(contentDir, issues) ||
      !AudioAsset::Instance()->LoadContent(contentDir, issues)) {
    error = Describe(issues);
    return false;
  }
  if (!options.profileDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.profileDir, ec);
    if (!engine::PlayerPrefs::Open(options.profileDir / "prefs.sqlite")) {
      error = (options.profileDir / "prefs.sqlite").string() + ": the settings store cannot be opened";
      return false;
    }
  }
  if (!engine::PlayerPrefs::IsOpen()) {
    error = "the settings store is not open";
    return false;
  }
  LoadData::LoadUserData();
  // The advertisement facade lives for the whole process, its mediation layer as its first child.
  if (!AdManager::Exists() && !engine::FindObjectOfType<AdManager>()) {
    engine::GameObject* ads = engine::GameObject::Create("AdManager");
    ads->AddComponent<AdManager>();
    engine::GameObject::Create("Mediation", ads->transform())->AddComponent<MediationManager>();
    AdManager::Instance()->Init();
  }
  // A cold start checks the daily calendar on its first home screen.
  DynamicValue::openDailyRw = true;
  engine.scenes().LoadScene(kLoadingScene);
  return true;
}

bool GameBoot::Start(engine::Engine& engine) {
  std::string error;
  if (Start(engine, Options{}, error)) return true;
  engine::Debug::LogError("the game cannot start: {}", error);
  return false;
}
