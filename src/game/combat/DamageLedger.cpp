/*
 * Keeps two static tables of damage, one by source and one by enemy kind. A By or From scope names
 * the dealer for the length of a hit, and EnemyTook or TrainTook adds the amount to that slot.
 * Each scope puts back the name it replaced, so scopes can nest. Totals grow until Reset.
 */
#include "game/combat/DamageLedger.h"

DamageSource DamageLedger::FromSupport(SupportType type) {
  switch (type) {
    case SupportType::Type_1:
      return DamageSource::Type_1;
    case SupportType::Type_2:
      return DamageSource::Type_2;
    case SupportType::Type_3:
      return DamageSource::Type_3;
    default:
      return DamageSource::None;  // the main character fires the gun's shots, not its own
  }
}

const char* DamageLedger::SourceName(DamageSource source) {
  // Indexed by the enum's value, so the order must follow DamageSource.
  static constexpr const char* kNames[kSources] = {"gun", "Type_1", "Type_2", "Type_3", "pet", "skill_1", "skill_2"};
  const int i = static_cast<int>(source);
  return i >= 0 && i < kSources ? kNames[i] : "none";
}

void DamageLedger::EnemyTook(int damage) {
  // Outside any By scope the source is None, -1, and the hit is not booked.
  const int i = static_cast<int>(current_);
  if (i >= 0 && i < kSources && damage > 0) dealt_[static_cast<size_t>(i)] += damage;
}

void DamageLedger::TrainTook(int damage) {
  if (!attacker_ || damage <= 0) return;
  const int i = static_cast<int>(*attacker_);
  if (i >= 0 && i < kEnemyKinds) taken_[static_cast<size_t>(i)] += damage;
}

void DamageLedger::Reset() {
  dealt_.fill(0);
  taken_.fill(0);
}

int DamageLedger::dealt(DamageSource source) {
  const int i = static_cast<int>(source);
  return i >= 0 && i < kSources ? dealt_[static_cast<size_t>(i)] : 0;
}

int DamageLedger::taken(EnemyType kind) {
  const int i = static_cast<int>(kind);
  return i >= 0 && i < kEnemyKinds ? taken_[static_cast<size_t>(i)] : 0;
}
