#pragma once
// Scenes by build index. A scene is made by a registered builder that creates its objects; a load
// destroys every object of the old scene except those kept across loads, then runs the builder.
// Loads happen at the start of a frame, one at a time, in request order.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

class AsyncOperation {
 public:
  // While false the load stops at progress 0.9 and does not finish.
  bool allowSceneActivation = true;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  int buildIndex() const { return buildIndex_; }
  // Runs on the main thread once the new scene's objects exist.
  void OnCompleted(std::function<void(AsyncOperation&)> callback) { completed_.push_back(std::move(callback)); }

 private:
  friend class SceneManager;
  int buildIndex_ = -1;
  float progress_ = 0.f;
  bool done_ = false;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // Builders are kept for the process, so they survive engine restarts in tests.
  static void Register(int buildIndex, std::string name, Builder builder);
  static bool IsRegistered(int buildIndex);

  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Same, completing at the start of the next frame.
  void LoadScene(int buildIndex) { LoadSceneAsync(buildIndex); }

  // Build index of the scene built last; -1 before any load.
  int activeBuildIndex() const { return activeBuildIndex_; }
  std::string activeSceneName() const;
  bool loading() const { return !queue_.empty(); }

  // Called by the engine at the start of each frame.
  void ProcessLoads();

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  static std::map<int, Entry>& Registry();
  void Activate(AsyncOperation& op);

  Engine& engine_;
  std::vector<std::shared_ptr<AsyncOperation>> queue_;
  int activeBuildIndex_ = -1;
  int nextSceneId_ = 1;
};

}  // namespace engine
