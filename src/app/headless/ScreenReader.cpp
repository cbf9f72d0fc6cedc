#include "app/headless/ScreenReader.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitTest.h"
#include "game/services/PopupGDPR.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/View.h"
#include "sdk/AdsNetwork.h"

namespace {

// Writes the path below the UI root ("WinMenu/btnNext"); screens are addressed below it. Appends
// into `path` so a kept string's buffer is reused glance after glance.
void AppendPathBelowRoot(const engine::Transform* t, std::string& path) {
  const engine::Transform* parent = t->parent();
  if (!parent) return;
  AppendPathBelowRoot(parent, path);
  if (!path.empty()) path += '/';
  path += t->gameObject()->name();
}

bool EndsWithName(std::string_view path, std::string_view suffix) {
  if (path.size() < suffix.size() || path.substr(path.size() - suffix.size()) != suffix) return false;
  return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

}  // namespace

engine::UIButton* ScreenSnapshot::Find(std::string_view path) const {
  for (const PressableButton& b : buttons)
    if (b.path == path) return b.button;
  return nullptr;
}

const PressableButton* ScreenSnapshot::FindEnding(std::string_view suffix) const {
  for (const PressableButton& b : buttons)
    if (EndsWithName(b.path, suffix)) return &b;
  return nullptr;
}

void ScreenReader::ReadScreen(ScreenSnapshot& out) {
  out.current = nullptr;
  out.viewName.clear();

  // Found, never created: a scene without a view manager simply shows no screen.
  if (!ui_) ui_ = engine_.FindObjectOfType<UIManager>();
  if (const UIManager* ui = ui_.Get()) {
    if (View* view = ui->m_CurrentView.Get(); view && view->gameObject()->activeInHierarchy()) {
      out.current = view;
      out.viewName = view->gameObject()->name();
    }
  } else if (PopupGDPR* consent = engine_.FindObjectOfType<PopupGDPR>()) {
    // The start-up scene has no view manager; its one question is the screen while it is up.
    out.current = consent;
    out.viewName = consent->gameObject()->name();
  }

  const sdk::AdScreen& ad = engine_.System<sdk::AdsNetwork>().screen();
  out.adVisible = ad.visible;
  out.adCanClose = ad.visible && ad.canClose;
}

void ScreenReader::ReadButtons(ScreenSnapshot& out) {
  // The paths' strings go back to the spare list, not to the heap: the bot looks many times a second.
  for (PressableButton& b : out.buttons) sparePaths_.push_back(std::move(b.path));
  out.buttons.clear();
  // An advertisement covers the whole window: nothing under it can be pressed.
  if (out.adVisible) return;

  engine::UIHitTest::CollectPressableButtons(engine_, scratch_);
  for (engine::UIButton* button : scratch_) {
    std::string path;
    if (!sparePaths_.empty()) {
      path = std::move(sparePaths_.back());
      sparePaths_.pop_back();
      path.clear();
    }
    AppendPathBelowRoot(button->transform(), path);
    out.buttons.push_back({button, std::move(path)});
  }
}
