#pragma once
// Builds the gold play scene (build index 3): the normal play scene's camera, train, supports,
// enemies, level and screens, without the station, plus the gold road from the gold layout:
// the travelling scenery with its gate, the train's stops, the gold boss's strike points on the
// train, the banana-cats' release point and routes, the boss's points, the two coin flights on
// the HUD and the Mode2Controler that runs it all, handed to the view manager.

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

struct GoldSceneLayout;
struct NormalSceneLayout;

class GoldScene {
 public:
  // Builds into the engine's active scene; returns the Mode2Controler's object.
  static engine::GameObject* Build(engine::Engine& engine, const NormalSceneLayout& normal,
                                   const GoldSceneLayout& gold);
};
