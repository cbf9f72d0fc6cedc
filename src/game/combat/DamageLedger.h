#pragma once
// The run's damage books, for the designers' numbers: damage dealt to enemies by source (the main
// gun, each support kind, the pet, each skill) and damage the train took by enemy kind. Whoever
// deals damage names itself for the length of the hit with a scope (By, From); the receivers
// (EnemyBase, TrainBase) book what they actually took. Reads nothing, posts nothing.

#include <array>
#include <optional>

#include "game/data/SupportType.h"
#include "game/data/UnitEnums.h"

enum class DamageSource : int { None = -1, gun = 0, Type_1, Type_2, Type_3, pet, skill_1, skill_2 };

class DamageLedger {
 public:
  static constexpr int kSources = 7;
  static constexpr int kEnemyKinds = 13;  // EnemyType g1 .. b5

  static DamageSource FromSupport(SupportType type);
  static const char* SourceName(DamageSource source);

  // While alive, damage dealt to enemies is booked under `source`.
  class By {
   public:
    explicit By(DamageSource source) : previous_(current_) { current_ = source; }
    ~By() { current_ = previous_; }
    By(const By&) = delete;
    By& operator=(const By&) = delete;

   private:
    DamageSource previous_;
  };
  // While alive, damage the train takes is booked under `kind` (none: not booked).
  class From {
   public:
    explicit From(std::optional<EnemyType> kind) : previous_(attacker_) { attacker_ = kind; }
    ~From() { attacker_ = previous_; }
    From(const From&) = delete;
    From& operator=(const From&) = delete;

   private:
    std::optional<EnemyType> previous_;
  };

  static void EnemyTook(int damage);
  static void TrainTook(int damage);
  static void Reset();

  static int dealt(DamageSource source);
  static int taken(EnemyType kind);

 private:
  static inline DamageSource current_ = DamageSource::None;
  static inline std::optional<EnemyType> attacker_;
  static inline std::array<int, kSources> dealt_{};
  static inline std::array<int, kEnemyKinds> taken_{};
};
