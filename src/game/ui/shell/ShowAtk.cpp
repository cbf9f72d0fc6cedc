/*
 * Update copies gun and train figures into the labels, and the button methods store a choice in
 * DynamicValue and then have the gun set itself up again.
 */
#include "game/ui/shell/ShowAtk.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/UIText.h"
#include "game/combat/train/GunController.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"

namespace {

void Write(const engine::Ref<engine::UIText>& label, const char* prefix, const std::string& value) {
  if (auto* l = label.Get()) l->text = prefix + value;
}

std::string Number(float value) {
  std::string s = std::to_string(value);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

void ShowAtk::Update() {
  // Looked up every frame, so no pointer outlives its object; with none found the labels keep
  // their last text.
  if (const GunController* gun = engine::FindObjectOfType<GunController>()) {
    Write(atkDame, "atk dame: ", std::to_string(gun->baseDame));
    Write(atkSpeed, "atk speed: ", Number(gun->shootingCooldown));
  }
  if (const TrainBase* train = engine::FindObjectOfType<TrainBase>()) {
    Write(currentHp, "current hp: ", std::to_string(train->currHp));
    Write(maxHp, "Max hp: ", std::to_string(train->maxHp));
  }
}

void ShowAtk::DoubleBullet() {
  // Stored before InitGun, so the new value is in place when the gun is set up again.
  DynamicValue::Bullet_Type_In_Level = TypeBullet::Double;
  if (auto* gun = engine::FindObjectOfType<GunController>()) gun->InitGun();
}

// Shares one field with LienThanh, so the later press wins; the bullet kind is separate and stays.
void ShowAtk::BaTia() {
  DynamicValue::Shoot_Type_In_Level = ShootType::DiagonalShot;
  if (auto* gun = engine::FindObjectOfType<GunController>()) gun->InitGun();
}

void ShowAtk::LienThanh() {
  DynamicValue::Shoot_Type_In_Level = ShootType::MultiShot;
  if (auto* gun = engine::FindObjectOfType<GunController>()) gun->InitGun();
}
