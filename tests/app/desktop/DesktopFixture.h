#pragma once
// Builds small UI and world scenes for the desktop tests: an engine, a screen of a given size
// and an overlay canvas in screen pixels.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace desktop::testing {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 180;

struct UiScene {
  engine::Engine engine;
  engine::Canvas* canvas = nullptr;

  UiScene() {
    engine::Screen::SetResolution(kScreenWidth, kScreenHeight);
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
    canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  }

  // A child of the canvas covering the screen rectangle (x, y from the bottom left, in pixels).
  engine::GameObject* Widget(const std::string& name, float x, float y, float w, float h,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, (parent ? parent : canvas->gameObject())->transform());
    engine::RectTransform* rect = engine::RectTransform::Ensure(go);
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect->SetPivot({0.f, 0.f});
    rect->SetSizeDelta({w, h});
    rect->SetAnchoredPosition({x, y});
    return go;
  }
};

}  // namespace desktop::testing
