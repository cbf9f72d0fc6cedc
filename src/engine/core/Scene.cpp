/*
 * Queues scene loads and carries out at most one per ProcessLoads call. LoadSceneAsync only
 * appends an operation; the old objects go and the builder runs later, in Activate. Builders live
 * in a static table shared by all managers, while the queue and active index belong to each
 * manager.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

std::map<int, SceneManager::Entry>& SceneManager::Registry() {
  static std::map<int, Entry> registry;
  return registry;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  Registry()[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) { return Registry().count(buildIndex) > 0; }

std::string SceneManager::activeSceneName() const {
  auto it = Registry().find(activeBuildIndex_);
  return it == Registry().end() ? std::string() : it->second.name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  // An unknown index never enters the queue: the operation comes back already done, with progress
  // still 0.
  if (!IsRegistered(buildIndex)) {
    Debug::LogError("scene {} is not registered", buildIndex);
    op->done_ = true;
    return op;
  }
  queue_.push_back(op);
  return op;
}

void SceneManager::ProcessLoads() {
  // Only the front operation progresses; a held one blocks the ones behind it.
  while (!queue_.empty()) {
    // This copy keeps the operation alive after the erase, even when the caller kept no handle, as
    // with LoadScene.
    auto op = queue_.front();
    op->progress_ = 0.9f;
    if (!op->allowSceneActivation) return;
    queue_.erase(queue_.begin());
    Activate(*op);
    // One scene activation per frame.
    return;
  }
}

void SceneManager::Activate(AsyncOperation& op) {
  engine_.DestroySceneObjects();
  engine_.SetActiveScene(nextSceneId_++);
  activeBuildIndex_ = op.buildIndex_;
  {
    BuildScope scope(engine_);
    Registry().at(op.buildIndex_).builder(engine_);
  }
  op.progress_ = 1.f;
  op.done_ = true;
  // Moved out first, so a callback may call OnCompleted without disturbing the loop.
  auto callbacks = std::move(op.completed_);
  for (auto& cb : callbacks) cb(op);
}

}  // namespace engine
