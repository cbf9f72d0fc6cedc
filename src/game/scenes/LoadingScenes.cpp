#include "game/scenes/LoadingScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/ScreenLayout.h"
#include "game/services/AdNetworkController.h"
#include "game/services/PopupGDPR.h"
#include "game/ui/shell/LoadingManager.h"
#include "game/ui/shell/SplashScreen.h"

namespace {

using engine::GameObject;
namespace layout = ScreenLayout;

struct LoadingBarParts {
  GameObject* root = nullptr;
  engine::UIImage* fill = nullptr;
  engine::UIText* label = nullptr;
  engine::Transform* car = nullptr;
  engine::Vector3 p1{0.f};
  engine::Vector3 p2{0.f};
};

engine::Transform* CameraAndCanvas() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->backgroundColor = {0.08f, 0.09f, 0.12f, 1.f};
  GameObject* canvas = GameObject::Create("Canvas");
  engine::RectTransform::Ensure(canvas);
  canvas->AddComponent<engine::Canvas>();
  return canvas->transform();
}

// The bar, its "0 %" label above it and the car that drives along it, under one object.
LoadingBarParts BuildLoadingBar(engine::Transform* canvas) {
  LoadingBarParts parts;
  parts.root = layout::Stretch(canvas, "LoadingBarGroup");
  engine::Transform* group = parts.root->transform();

  GameObject* back = GameObject::Create("LoadingBarBack", group);
  auto* backRect = engine::RectTransform::Ensure(back);
  backRect->SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
  backRect->SetSizeDelta({1000.f, 48.f});
  back->AddComponent<engine::UIImage>()->color = {0.2f, 0.2f, 0.25f, 1.f};

  GameObject* fill = GameObject::Create("LoadingBar", back->transform());
  auto* fillRect = engine::RectTransform::Ensure(fill);
  fillRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  fillRect->SetSizeDelta({0.f, 0.f});
  parts.fill = fill->AddComponent<engine::UIImage>();
  parts.fill->color = {0.95f, 0.7f, 0.2f, 1.f};
  parts.fill->type = engine::ImageType::Filled;
  parts.fill->fillMethod = engine::FillMethod::Horizontal;
  parts.fill->SetFillAmount(0.f);

  GameObject* label = GameObject::Create("Percent", group);
  auto* labelRect = engine::RectTransform::Ensure(label);
  labelRect->SetAnchors({0.5f, 0.34f}, {0.5f, 0.34f});
  labelRect->SetSizeDelta({400.f, 60.f});
  parts.label = label->AddComponent<engine::UIText>();
  parts.label->text = "0 %";

  // The train of the art set drives along the bar (a grey box with two wheels where it has none).
  GameObject* car = GameObject::Create("Car", group);
  auto* carRect = engine::RectTransform::Ensure(car);
  carRect->SetSizeDelta({180.f, 62.f});
  auto* carImage = car->AddComponent<engine::UIImage>();
  carImage->color = {0.4f, 0.45f, 0.5f, 1.f};
  carImage->sprite = "train/Type_1";
  parts.car = car->transform();

  // The car drives just above the bar, from its left end to its right end. Reading the bar's
  // corners lays the canvas out first, so these are the points the screen shows.
  engine::Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right
  backRect->GetWorldCorners(corners);
  const engine::Vector3 lift = (corners[1] - corners[0]) * (56.f / 48.f);  // wheels just clear of the bar
  parts.p1 = (corners[0] + corners[1]) * 0.5f + lift;
  parts.p2 = (corners[2] + corners[3]) * 0.5f + lift;
  return parts;
}

// The consent question over a shade; the popup stays hidden until the start-up shows it.
PopupGDPR* BuildConsentPopup(engine::Transform* canvas) {
  GameObject* root = layout::Stretch(canvas, "PopupGDPR");
  root->AddComponent<engine::UIImage>()->color = layout::kShade;
  engine::Transform* panel =
      layout::Image(root->transform(), "Panel", {layout::kCentre, {0.f, 0.f}, {1100.f, 640.f}}, layout::kPanel)
          ->transform();
  layout::Title(panel, {layout::kTop, {0.f, -80.f}, {1000.f, 80.f}}, "Your privacy", 56);
  layout::Text(panel, "Message", {layout::kCentre, {0.f, 60.f}, {980.f, 200.f}},
               "We show advertisements to keep the game free.\n"
               "May our ad partners use your data to show you ads that suit you?\n"
               "You can still play if you decline.",
               38);
  auto* popup = root->AddComponent<PopupGDPR>();
  popup->btnPrivacyPolicy = layout::Button(panel, "btnPrivacyPolicy", {layout::kCentre, {0.f, -90.f}, {420.f, 64.f}},
                                           "Privacy policy", layout::kBlueButton);
  popup->btnNoAgree =
      layout::Button(panel, "btnNoAgree", {layout::kBottom, {-240.f, 90.f}, {380.f, 100.f}}, "No, thanks");
  popup->btnAgree = layout::Button(panel, "btnAgree", {layout::kBottom, {240.f, 90.f}, {380.f, 100.f}}, "Agree",
                                   layout::kGreenButton);
  root->SetActive(false);
  return popup;
}

}  // namespace

namespace LoadingScenes {

void BuildStartupScene(engine::Engine& engine) {
  engine::BuildScope scope(engine);
  engine::Transform* canvas = CameraAndCanvas();

  GameObject* splash = layout::Stretch(canvas, "SplashScreen");
  splash->AddComponent<SplashScreen>();
  layout::Title(splash->transform(), {layout::kCentre, {0.f, 180.f}, {1400.f, 160.f}}, "Rail Warden", 120);

  const LoadingBarParts bar = BuildLoadingBar(canvas);
  PopupGDPR* popup = BuildConsentPopup(canvas);

  // Its own object, not the canvas: it is kept across loads once the start-up ran, the pictures
  // are not.
  auto* manager = GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
  manager->imgLoading = bar.fill;
  manager->percentLoaded = bar.label;
  manager->carAnim = bar.car;
  manager->loadingBar = bar.root;
  manager->p1 = bar.p1;
  manager->p2 = bar.p2;
  manager->popupGDPR = popup;
  GameObject::Create("AdNetworkController")->AddComponent<AdNetworkController>();
}

void BuildLoadingScene(engine::Engine& engine) {
  engine::BuildScope scope(engine);
  engine::Transform* canvas = CameraAndCanvas();
  const LoadingBarParts bar = BuildLoadingBar(canvas);
  auto* loader = canvas->gameObject()->AddComponent<LoadingScene>();
  loader->imgLoading = bar.fill;
  loader->percentLoaded = bar.label;
  loader->carAnim = bar.car;
  loader->p1 = bar.p1;
  loader->p2 = bar.p2;
}

}  // namespace LoadingScenes
