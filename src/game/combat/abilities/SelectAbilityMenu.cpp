/*
 * Fills the slots with offers, each tied to the handler that settles its price, and applies the
 * picked one. InitAbilityMenu picks the panel for the stage and calls GetRandomAbilityBtn, which
 * gives each slot a record and a callback through Offer. A click returns through that callback,
 * passes any payment and ends in SelectBooster, which maps the type to an AbilityManager method.
 * Normal picks then reach ActionStage by themselves after a short delay, while gifts wait for the
 * next-station button. The claim flags in DynamicValue keep a claimed gift hidden when the screen
 * is enabled again.
 */
#include "game/combat/abilities/SelectAbilityMenu.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/abilities/AbilityBtnHandel.h"
#include "game/combat/abilities/AbilityManager.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/data/AbilityBtnType.h"
#include "game/data/GameData.h"
#include "game/data/UnitData.h"
#include "game/services/AdManager.h"
#include "game/ui/shell/UIManager.h"
#include "game/util/Extentions.h"
#include "game/util/SetActive.h"

namespace {

constexpr float kTutorialHealBelow = 0.8f;
constexpr float kAdsHealBelow = 0.5f;
// Levels up to and including 4 draw from the level_2 lists, level 5 and later from the level_5
// lists.
constexpr int kSmallPoolLastLevel = 4;
constexpr int kUpgradeFromLevel = 3;

void SetButtonActive(const engine::Ref<engine::UIButton>& button, bool value) {
  if (auto* b = button.Get()) b->gameObject()->SetActive(value);
}

// Copies the fixed list into pool, replacing what it held, and draws one entry. The list must not
// be empty, and the index relies on Range leaving out its upper bound: 5 entries give 0 to 4.
template <size_t N>
AbilityType PickFrom(std::vector<AbilityType>& pool, const std::array<AbilityType, N>& source) {
  pool.assign(source.begin(), source.end());
  return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

AbilityType PickFrom(const std::vector<AbilityType>& pool) {
  return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

// Without a train this returns 1, a full bar, so neither healing threshold is met.
float TrainHpFraction() {
  const TrainBase* train = engine::FindObjectOfType<TrainBase>();
  return train ? train->GetPerHp() : 1.f;
}

}  // namespace

void SelectAbilityMenu::OnEnable() {
  SetActive(panelTutorial, false);
  SetActive(iconAds, true);
  remain = 0;
  // Added without clearing older listeners, so OnDisable must remove it; otherwise one press would
  // run OnclickNextStation once per showing.
  if (auto* next = nextStation.Get()) next->onClick.AddListener([this] { OnclickNextStation(); });

  // Brings back the third slot, which OnClickBoosterAds hides once its ad has paid out.
  for (AbilityBtnHandel* slot : {slot1Btn.Get(), slot2Btn.Get(), slot3Btn.Get()})
    if (slot) slot->gameObject()->SetActive(true);
  ShowWithParent(slotGift1.Get(), !DynamicValue::isClaimBoosterFix);
  ShowWithParent(slotGift2.Get(), !DynamicValue::isClaimBoosterAdsFix);

  SetSlotsInteractable(true);
  for (const auto& finger : fingers) SetActive(finger, false);
  SetButtonActive(btnUpgrade, GameData::userData.curentLevelNum >= kUpgradeFromLevel);
  if (auto* up = btnUpgrade.Get()) {
    up->onClick.RemoveAllListeners();
    up->onClick.AddListener([this] { BtnUpgrade(); });
  }
}

void SelectAbilityMenu::OnDisable() {
  if (auto* next = nextStation.Get()) next->onClick.RemoveAllListeners();
  if (auto* up = btnUpgrade.Get()) up->onClick.RemoveAllListeners();
}

void SelectAbilityMenu::InitAbilityMenu(GameState stage) {
  auto setTitle = [this](const char* text) {
    if (auto* t = title.Get()) t->text = text;
  };
  switch (stage) {
    case GameState::EndPhase:
      setTitle("You reach booster");
      SetActive(selectAbility, true);
      SetActive(giftAbility, false);
      GetRandomAbilityBtn(false);
      break;
    case GameState::StartUp:
      setTitle("Select a starting ability!");
      // One pick: OnClick lowers this to 0 and ActionStage follows. EndPhase keeps the 0 from
      // OnEnable, which becomes -1 and ends the same way.
      remain = 1;
      SetActive(selectAbility, true);
      SetActive(giftAbility, false);
      GetRandomAbilityBtn(false);
      break;
    case GameState::FixTrain:
      setTitle("Booster from the Station!");
      SetActive(selectAbility, false);
      SetActive(giftAbility, true);
      // A new station visit makes both gifts claimable again.
      DynamicValue::isClaimBoosterAdsFix = false;
      DynamicValue::isClaimBoosterFix = false;
      GetRandomAbilityBtn(true);
      break;
    default:
      break;
  }
  abilityManager = gameObject()->GetComponent<AbilityManager>();
}

void SelectAbilityMenu::Offer(AbilityBtnHandel* slot, AbilityType type,
                              void (SelectAbilityMenu::*callback)(const AbilityBtnType&)) {
  if (!slot) return;
  AbilityBtnType record;
  if (const AbilityBtnType* found = UnitData::Instance()->GetDataAbility(type)) record = *found;
  // Set even when the catalogue has no record, so a pick made from the default record still
  // reaches the right case in SelectBooster.
  record.type = type;
  engine::Ref<SelectAbilityMenu> self(this);
  // The member pointer lets the same slot be wired to a free or a paid handler on each draw.
  slot->SetData(record, [self, callback](const AbilityBtnType& value) {
    if (SelectAbilityMenu* menu = self.Get()) (menu->*callback)(value);
  });
}

void SelectAbilityMenu::GetRandomAbilityBtn(bool isGift) {
  // The tutorial comes first and ignores isGift: its offers are fixed and all three go to the free
  // OnClick, which is why the ad icon is hidden. With the train at 70% the third slot is
  // Full_Healing, at 90% it is Double_bullet_R2.
  if (DynamicValue::inTutorial) {
    Offer(slot1Btn.Get(), AbilityType::Bullet_Pierce, &SelectAbilityMenu::OnClick);
    Offer(slot2Btn.Get(), AbilityType::MultiShot, &SelectAbilityMenu::OnClick);
    const AbilityType third =
        TrainHpFraction() < kTutorialHealBelow ? AbilityType::Full_Healing : AbilityType::Double_bullet_R2;
    Offer(slot3Btn.Get(), third, &SelectAbilityMenu::OnClick);
    SetSlotsInteractable(true);
    SetActive(panelTutorial, true);
    if (fingers.size() > 1) SetActive(fingers[1], true);
    SetActive(iconAds, false);
    return;
  }

  std::vector<AbilityType> pool;
  if (isGift) {
    ShowWithParent(slotGift1.Get(), true);
    Offer(slotGift1.Get(), PickFrom(pool, StaticValue::ListBoosterFixCar), &SelectAbilityMenu::OnClickGift);
    ShowWithParent(slotGift2.Get(), true);
    Offer(slotGift2.Get(), PickFrom(pool, StaticValue::ListBoosterFixCarAds), &SelectAbilityMenu::OnClickGiftAds);
    SetButtonActive(nextStation, false);
    engine::Ref<SelectAbilityMenu> self(this);
    Extentions::StartDelayActionRealTime(this, kNextStationDelaySeconds, [self] {
      if (SelectAbilityMenu* menu = self.Get()) SetButtonActive(menu->nextStation, true);
    });
    return;
  }

  const bool smallPool = GameData::userData.curentLevelNum <= kSmallPoolLastLevel;
  std::vector<AbilityType> normal;
  if (smallPool)
    normal.assign(StaticValue::ListBoosterlevel_2_Normal.begin(), StaticValue::ListBoosterlevel_2_Normal.end());
  else
    normal.assign(StaticValue::ListBoosterlevel_5_Normal.begin(), StaticValue::ListBoosterlevel_5_Normal.end());

  const size_t first = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(normal.size())));
  Offer(slot1Btn.Get(), normal[first], &SelectAbilityMenu::OnClick);
  // The first draw is taken out so that the second slot cannot pick the same entry; the list
  // therefore needs at least two.
  normal.erase(normal.begin() + static_cast<std::ptrdiff_t>(first));
  Offer(slot2Btn.Get(), PickFrom(normal), &SelectAbilityMenu::OnClick);

  AbilityType third = smallPool ? PickFrom(pool, StaticValue::ListBoosterlevel_2_Ads)
                                : PickFrom(pool, StaticValue::ListBoosterlevel_5_Ads);
  // Overrides the draw: at 40% health the ad slot offers Full_Healing, at exactly 50% the draw
  // stands.
  if (TrainHpFraction() < kAdsHealBelow) third = AbilityType::Full_Healing;
  Offer(slot3Btn.Get(), third, &SelectAbilityMenu::OnClickBoosterAds);
  SetSlotsInteractable(true);
}

void SelectAbilityMenu::OnClick(const AbilityBtnType& value) {
  // Locks the slots first, so that a second click cannot land during the 0.2 s before the stage
  // moves on.
  SetSlotsInteractable(false);
  remain -= 1;
  SelectBooster(value.type);
  engine::Ref<SelectAbilityMenu> self(this);
  Extentions::StartDelayAction(this, kPickDelaySeconds, [self] {
    SelectAbilityMenu* menu = self.Get();
    if (!menu) return;
    if (menu->remain <= 0)
      menu->ActionStage();
    else
      menu->GetRandomAbilityBtn(false);
  });
}

void SelectAbilityMenu::OnClickBoosterAds(const AbilityBtnType& value) {
  engine::Ref<SelectAbilityMenu> self(this);
  // The callback keeps its own copy of value, because the reference may not outlive the wait for
  // the ad. It checks that the menu is active, since the ad can end after the screen has been
  // switched off.
  AdManager::Instance()->ShowRewardedAd(
      [self, value](int) {
        SelectAbilityMenu* menu = self.Get();
        if (!menu || !menu->isActiveAndEnabled()) return;
        if (auto* slot = menu->slot3Btn.Get()) slot->gameObject()->SetActive(false);
        menu->OnClick(value);
      },
      "Buy_Booster_ad");
}

void SelectAbilityMenu::OnClickGift(const AbilityBtnType& value) {
  if (!StaticValue::CheckEnoughtCoin(StaticValue::Ability_Gif_Price)) {
    if (GameManager* gm = GameManager::Instance()) gm->ShowNotice("Not Enought Gold !");
    return;
  }
  // Reached only with enough coins. The slot is hidden afterwards, which rules out paying twice,
  // and the flag keeps it hidden at the next OnEnable. Unlike OnClick, this does not leave the
  // stage.
  GameData::userData.ChangeCoin(-StaticValue::Ability_Gif_Price);
  EventDispatcherExtension::PostEvent(this, EventID::CHANGE_COIN);
  ShowWithParent(slotGift1.Get(), false);
  SelectBooster(value.type);
  DynamicValue::isClaimBoosterFix = true;
}

void SelectAbilityMenu::OnClickGiftAds(const AbilityBtnType& value) {
  engine::Ref<SelectAbilityMenu> self(this);
  AdManager::Instance()->ShowRewardedAd(
      [self, value](int) {
        SelectAbilityMenu* menu = self.Get();
        if (!menu || !menu->isActiveAndEnabled()) return;
        ShowWithParent(menu->slotGift2.Get(), false);
        menu->SelectBooster(value.type);
        DynamicValue::isClaimBoosterAdsFix = true;
      },
      "Buy_Booster_ad");
}

void SelectAbilityMenu::SelectBooster(AbilityType type) {
  // Covers a pick made before InitAbilityMenu has stored the manager.
  if (!abilityManager) abilityManager = gameObject()->GetComponent<AbilityManager>();
  AbilityManager* m = abilityManager.Get();
  if (!m) {
    engine::Debug::LogError("SelectAbilityMenu: no AbilityManager on {}", gameObject()->name());
    return;
  }
  switch (type) {
    case AbilityType::Increased_hp:
      m->IncreaseMaxHp();
      break;
    case AbilityType::Increase_damage:
      m->IncreaseAtkDame();
      break;
    case AbilityType::Increased_attack_speed:
      m->IncreaseAtkSpeed();
      break;
    case AbilityType::Bullet_Pierce:
      m->PierceBullet();
      break;
    case AbilityType::Bullet_Boucing2:
      m->BoucingBullet2();
      break;
    case AbilityType::MultiShot:
      m->MultiShot();
      break;
    case AbilityType::MultiShot_R2:
      m->MultiShot2();
      break;
    case AbilityType::MultiShot_R3:
      m->MultiShot3();
      break;
    case AbilityType::DiagonalShot:
      m->DiagonalShot();
      break;
    case AbilityType::DiagonalShot_R2:
      m->DiagonalShot2();
      break;
    case AbilityType::DiagonalShot_R3:
      m->DiagonalShot3();
      break;
    case AbilityType::Double_bullet:
      m->DoubleBullet();
      break;
    // Rank and method name differ by one: R2 calls TripleBullet and R3 calls QuaterBullet.
    case AbilityType::Double_bullet_R2:
      m->TripleBullet();
      break;
    case AbilityType::Double_bullet_R3:
      m->QuaterBullet();
      break;
    case AbilityType::Full_Healing:
      m->IncreaseFullHp();
      break;
    case AbilityType::Big_Increase_damage:
      m->IncreaseAtkDameX2();
      break;
    case AbilityType::Healing:
    case AbilityType::None:
    // A type without its own case ends up as IncreaseHp rather than as no effect.
    default:
      m->IncreaseHp();
      break;
  }
}

void SelectAbilityMenu::ActionStage() {
  // Posted before the state changes below, and also when there is no GameManager.
  if (DynamicValue::selectMode == TypeGameMode::gold) EventDispatcherExtension::PostEvent(this, EventID::Booster_Mode2);
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  switch (gm->State) {
    case GameState::StartUp:
      gm->ActionStarUp();
      break;
    case GameState::FixTrain:
      gm->OnClickedFixTrain();
      break;
    case GameState::EndPhase:
      gm->UpdateGameStage(GameState::NextPhase);
      break;
    default:
      break;
  }
}

void SelectAbilityMenu::OnclickNextStation() {
  SoundsManager::Instance()->PlaySound(Sound::claim_all, 1.f);
  SoundsManager::Instance()->MediumVibration();
  ActionStage();
}

void SelectAbilityMenu::BtnUpgrade() {
  AdManager::Instance()->ShowInterstitialAd("into_upgrade");
  // Set before GoHome, so the flag is already there when the home screen comes up.
  DynamicValue::openUpgrade = true;
  UIManager::Instance()->ClearHistoryBtn();
  if (GameManager* gm = GameManager::Instance()) gm->GoHome();
}

void SelectAbilityMenu::SetSlotsInteractable(bool value) {
  // Covers the three pick slots only; the gift slots are guarded by being hidden after a claim.
  for (AbilityBtnHandel* slot : {slot1Btn.Get(), slot2Btn.Get(), slot3Btn.Get()})
    if (slot)
      if (auto* button = slot->btn.Get()) button->interactable = value;
}

void SelectAbilityMenu::ShowWithParent(AbilityBtnHandel* slot, bool show) {
  if (!slot) return;
  slot->gameObject()->SetActive(show);
  // A child cannot show under an inactive parent, and an active one would stay behind as an empty
  // frame, so both switch together.
  if (engine::Transform* parent = slot->transform()->parent()) parent->gameObject()->SetActive(show);
}
