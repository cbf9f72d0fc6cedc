#pragma once
// The HUD's kill rewards in flight: when an enemy dies, a few coin pictures and an experience gem
// leave the spot where it fell, arc out and fly to the HUD's coin icon and experience bar, which
// bounce as each one lands. Presentation only: the enemy credits its coins and experience as it
// dies, and the scatter comes from the cosmetic generator, so nothing here changes a run. The
// pictures are built with the HUD and reused (a kill that finds none idle shows fewer); nothing
// is allocated once built. Hears ENEMY_DIE while the HUD is shown.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
class Transform;
class UIImage;
}  // namespace engine

class RewardFlights : public engine::Behaviour {
 public:
  enum class Kind { Coin, Gem };

  static constexpr int kMaxCoinsPerKill = 4;
  static constexpr int kMaxGemsPerKill = 3;
  // A flight's length (each picture draws its own in this range) and the stagger between the
  // pictures of one kill, in seconds of game time: a pause holds them where they are.
  static constexpr float kMinFlySeconds = 0.55f;
  static constexpr float kMaxFlySeconds = 0.8f;
  static constexpr float kStaggerSeconds = 0.06f;
  static constexpr float kPulseSeconds = 0.25f;
  static constexpr float kPulseScale = 0.35f;  // how much bigger a counter icon gets as a piece lands

  engine::Ref<engine::Transform> coinTarget;  // the HUD's coin icon
  engine::Ref<engine::Transform> gemTarget;   // the experience bar's gem icon

  // The scene builder hands over each idle picture (inactive, a child of this object).
  void AddPicture(Kind kind, engine::UIImage* picture);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // ENEMY_DIE: the dying enemy's coins and gems set off from where it stands.
  void OnEnemyDie(engine::Component* sender, void* param);
  // Sets `coins` coin pictures and `gems` gems off from the world point `where`.
  void Launch(engine::Vector3 where, int coins, int gems);

  int flying(Kind kind) const;
  int landed(Kind kind) const { return landed_[Index(kind)]; }

 private:
  struct Flight {
    engine::Ref<engine::UIImage> picture;
    Kind kind = Kind::Coin;
    bool flying = false;
    engine::Vector3 from{0.f};
    engine::Vector3 bend{0.f};  // the arc's control point, off to one side of the straight line
    float elapsed = 0.f;        // negative while the picture waits its turn
    float seconds = 1.f;
  };
  static int Index(Kind kind) { return kind == Kind::Coin ? 0 : 1; }
  engine::Transform* Target(Kind kind) const;
  void LaunchOne(Kind kind, engine::Vector3 from, float delay, float pixelsPerUnit);
  void Land(Flight& flight);
  void Pulse(Kind kind, float dt);
  void ResetTargets();

  std::vector<Flight> flights_;  // every picture, flying or idle; grown only by AddPicture
  float pulseLeft_[2] = {0.f, 0.f};
  int landed_[2] = {0, 0};
};
