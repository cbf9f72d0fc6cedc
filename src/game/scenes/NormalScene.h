#pragma once
// Builds the normal play scene (build index 2) and the scenery prefabs from the scene layout:
// camera, train with its guns, supports, boarding paths, hit points and effects, station,
// entry groups, approach routes, level, phase and wave spawner, the UI root with every screen,
// and GameManager wired to them. Every object carries something the desktop front end draws.

#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

struct NormalSceneLayout;

class NormalScene {
 public:
  // Registers the scenery block prefabs named in the layout ("Scenery_Type_1", ...).
  static void RegisterSceneryPrefabs(const NormalSceneLayout& layout);
  // Builds the scene's objects into the engine's active scene; returns the GameManager object.
  static engine::GameObject* Build(engine::Engine& engine, const NormalSceneLayout& layout);
  // Builds the pool instances the layout lists, into the active scene, so the fights take them
  // instead of building their own on first use.
  static void PrewarmPools(const NormalSceneLayout& layout);
};
