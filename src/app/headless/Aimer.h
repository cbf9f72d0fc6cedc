#pragma once
// Drags the "Shooting" joystick toward the nearest enemy a player can see and hit (the gun
// boss's target markers while its weapons stand; in a gold run the banana-cats in flight, aimed
// ahead of their flight, and the gold boss once it can be hurt), as a thumb would, and lets go
// when there is none. Reads the enemies', weapons', banana-cats' and gun's world positions from
// their transforms; writes only the joystick.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
}

class BananaGold;
class EnemyBase;
class GunBSBase;
class GunController;

class Aimer {
 public:
  // Ground distance from the gun's mount inside which its shots cannot reach a target.
  static constexpr float kMinRange = 2.f;
  // About how fast the gun's shots fly, for aiming ahead of a banana-cat.
  static constexpr float kShotSpeed = 20.f;

  explicit Aimer(engine::Engine& engine) : engine_(engine) {}
  // One frame of aiming, `secondsSinceLastAim` after the previous one; true when an enemy was in sight.
  bool Update(float secondsSinceLastAim = 0.1f);
  void Release();
  // Forgets the known targets, so the next aim looks over the whole scene.
  void Forget() { aimsToRescan_ = 0; }

 private:
  engine::Engine& engine_;
  engine::Ref<GunController> gun_;
  // Looking over the whole scene is the costly part; newcomers are noticed every few aims, while
  // the known targets are followed on every one (handles, so the departed read null).
  static constexpr int kRescanEvery = 5;
  void Rescan();
  int aimsToRescan_ = 0;
  std::vector<engine::Ref<EnemyBase>> enemies_;
  std::vector<engine::Ref<GunBSBase>> weapons_;
  // The banana-cats seen, with where each was at the last aim (its flight's speed, for the lead).
  struct Cat {
    engine::Ref<BananaGold> cat;
    engine::Vector3 seenAt{0.f};
    bool seen = false;
  };
  void RescanCats();
  engine::Vector3 Lead(Cat& cat, const engine::Vector3& from);
  std::vector<BananaGold*> scanCats_;
  std::vector<Cat> cats_;
  float secondsSinceAim_ = 0.f;
};
