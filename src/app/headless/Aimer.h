#pragma once
// Drags the "Shooting" joystick toward the nearest enemy a player can see, as a thumb would,
// and lets go when there is none. Reads the enemies' and the gun's world positions from their
// transforms; writes only the joystick.

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Engine;
}

class EnemyBase;
class GunController;

class Aimer {
 public:
  explicit Aimer(engine::Engine& engine) : engine_(engine) {}
  // One frame of aiming; true when an enemy was in sight.
  bool Update();
  void Release();

 private:
  engine::Engine& engine_;
  engine::Ref<GunController> gun_;
  std::vector<EnemyBase*> enemies_;
};
