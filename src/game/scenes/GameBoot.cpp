/*
 * Brings the game from a content folder to its first scene, stopping with an error text at the
 * first step that fails. Start validates the folder, has RegisterScenes register prefabs and scene
 * builders, loads the catalogues, opens the settings store and loads the user's data. It then
 * creates the service objects if they do not exist and loads the first scene. The order matters:
 * scenes must be registered before one is loaded, and the store must be open before user data is
 * read.
 */
#include "game/scenes/GameBoot.h"

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/audio/AudioAsset.h"
#include "game/audio/SoundOneShot.h"
#include "game/core/AppSettings.h"
#include "game/core/DynamicValue.h"
#include "game/core/StaticValue.h"
#include "game/data/ContentValidator.h"
#include "game/data/LoadData.h"
#include "game/data/SettingsKeys.h"
#include "game/data/UnitData.h"
#include "game/scenes/AllyPrefabs.h"
#include "game/scenes/BossPrefabs.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/EnemyPrefabs.h"
#include "game/scenes/GoldPrefabs.h"
#include "game/scenes/GoldScene.h"
#include "game/scenes/GoldSceneLayout.h"
#include "game/scenes/LoadingScenes.h"
#include "game/scenes/NormalScene.h"
#include "game/scenes/NormalSceneLayout.h"
#include "game/services/AdManager.h"
#include "game/services/GameServices.h"
#include "game/services/MediationManager.h"
#include "game/services/WorldTimeAPI.h"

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

}  // namespace

// Returns false with the text in `error` when a layout does not load. Prefabs and scenes
// registered up to then stay registered, so a failure is meant to end the start.
bool GameBoot::RegisterScenes(const std::filesystem::path& contentDir, std::string& error) {
  // Shared ownership, because the scene callbacks below run long after this function returns and
  // keep the layout alive through their copies.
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
  SoundOneShot::RegisterTemplate();
  NormalScene::RegisterSceneryPrefabs(*layout);
  engine::SceneManager::Register(kStartupScene, "Startup", LoadingScenes::BuildStartupScene);
  engine::SceneManager::Register(kLoadingScene, "Loading", LoadingScenes::BuildLoadingScene);
  engine::SceneManager::Register(kNormalScene, "Normal",
                                 [layout](engine::Engine& engine) {
                                   NormalScene::Build(engine, *layout);
                                   // Runs after Build, on each load of the scene, so the pools are
                                   // filled in the scene that uses them.
                                   NormalScene::PrewarmPools(*layout);
                                 });
  // Content without a gold layout plays the normal mode only (the loading scene falls back).
  const std::filesystem::path goldFile = contentDir / "scenes" / "gold.json";
  // A missing file counts as success, but a file that exists and does not load fails the whole
  // start.
  if (!std::filesystem::exists(goldFile)) return true;
  auto gold = std::make_shared<GoldSceneLayout>();
  if (!GoldSceneLayout::Load(goldFile, *gold, issues)) {
    error = Describe(issues);
    return false;
  }
  RegisterGoldPrefabs(*gold);
  // The gold scene takes both layouts, so it cannot be registered without the normal one.
  engine::SceneManager::Register(kGoldScene, "Gold",
                                 [layout, gold](engine::Engine& engine) { GoldScene::Build(engine, *layout, *gold); });
  return true;
}

bool GameBoot::Start(engine::Engine& engine, const Options& options, std::string& error) {
  // An explicit folder wins over the engine's content path; if both are empty there is nothing to
  // read.
  const std::filesystem::path contentDir =
      options.contentDir.empty() ? engine::Application::contentPath() : options.contentDir;
  if (contentDir.empty()) {
    error = "no content folder given";
    return false;
  }
  // Checked before anything is registered, so bad content leaves the registries untouched.
  ContentValidator::Report report = ContentValidator::ValidateFolder(contentDir);
  if (!report.ok()) {
    error = Describe(report.issues);
    return false;
  }
  if (!RegisterScenes(contentDir, error)) return false;
  // Set only once validation and the layouts have passed, so a rejected folder does not become the
  // content path.
  engine::Application::SetContentPath(contentDir);

  ContentIssues issues;
  // The second load is skipped when the first fails, so the error then lists only the unit
  // catalogue's problems.
  if (!UnitData::Instance()->LoadContent(contentDir, issues) ||
      !AudioAsset::Instance()->LoadContent(contentDir, issues)) {
    error = Describe(issues);
    return false;
  }
  if (!options.profileDir.empty()) {
    std::error_code ec;
    // The error code keeps this call from throwing and is not read; whether the start goes on is
    // decided by opening the store.
    std::filesystem::create_directories(options.profileDir, ec);
    std::string whyNot;
    if (!engine::PlayerPrefs::Open(options.profileDir / "prefs.sqlite", whyNot)) {
      error = (options.profileDir / "prefs.sqlite").string() + ": the settings store cannot be opened: " + whyNot;
      return false;
    }
    // A store that was set aside does not stop the start; it only leaves a notice to be shown.
    if (!engine::PlayerPrefs::setAside().empty()) SettingsKeys::saveNotice.Set(SettingsKeys::kStoreSetAside);
  }
  // Covers the case of no profile folder, where the caller must have opened the store beforehand.
  if (!engine::PlayerPrefs::IsOpen()) {
    error = "the settings store is not open";
    return false;
  }
  LoadData::LoadUserData();
  const AppSettings& settings = AppSettings::Current();
  StaticValue::URL_Privacy_Policy = settings.privacyPolicyUrl;
  // The advertisement facade lives for the whole process, its mediation layer as its first child.
  if (!AdManager::Exists() && !engine::FindObjectOfType<AdManager>()) {
    engine::GameObject* ads = engine::GameObject::Create("AdManager");
    ads->AddComponent<AdManager>();
    auto* mediation = engine::GameObject::Create("Mediation", ads->transform())->AddComponent<MediationManager>();
    mediation->appKey = settings.mediationAppKey;
  }
  // The calendar's clock asks for today's date once per process run and lives across scenes.
  if (!WorldTimeAPI::Find())
    engine::GameObject::Create("WorldTimeAPI")->AddComponent<WorldTimeAPI>();  // reads its address itself
  // The analytics SDK's readiness check runs once, when this object starts.
  if (!GameServices::Exists() && !engine::FindObjectOfType<GameServices>())
    engine::GameObject::Create("GameServices")->AddComponent<GameServices>();
  if (options.firstScene != kStartupScene) {
    // Started past the start-up scene: do what it does on a later start, at once.
    AdManager::Instance()->Init();
    // A cold start checks the daily calendar on its first home screen.
    DynamicValue::openDailyRw = true;
  }
  // Comes last, since building the scene may use the prefabs, data and services set up before it.
  engine.scenes().LoadScene(options.firstScene);
  return true;
}

// Starts with default options and turns a failure into a log line, for callers that need only a
// yes or no.
bool GameBoot::Start(engine::Engine& engine) {
  std::string error;
  if (Start(engine, Options{}, error)) return true;
  engine::Debug::LogError("the game cannot start: {}", error);
  return false;
}
