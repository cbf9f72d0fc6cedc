#include "app/desktop/ShotDirector.h"

#include "app/headless/Bot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/combat/abilities/AbilityBtnHandel.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/UIManager.h"

namespace desktop {

std::optional<ShotDirector::Moment> ShotDirector::Parse(std::string_view name) {
  if (name == "ability-choice") return Moment::AbilityChoice;
  if (name == "boss") return Moment::Boss;
  return std::nullopt;
}

ShotDirector::ShotDirector(engine::Engine& engine, Moment moment)
    : moment_(moment), bot_(std::make_unique<Bot>(engine)) {}

ShotDirector::~ShotDirector() = default;

void ShotDirector::BeforeTick(float seconds) {
  gameSeconds_ += seconds;
  // Hands off once there: a press would take the cards away or open a notice over the boss. The
  // gun fires on by itself where the bot last aimed it.
  if (!reached_) bot_->Update(seconds);
}

bool ShotDirector::Reached() {
  if (!reached_) reached_ = MomentOnScreen();
  return reached_;
}

bool ShotDirector::MomentOnScreen() const {
  UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  switch (moment_) {
    case Moment::AbilityChoice: {
      // Dealt once every card has stopped rolling.
      const SelectAbilityMenu* menu = ui->CurrentView<SelectAbilityMenu>();
      if (!menu || !menu->selectAbility || !menu->selectAbility->activeInHierarchy()) return false;
      for (const AbilityBtnHandel* slot : {menu->slot1Btn.Get(), menu->slot2Btn.Get(), menu->slot3Btn.Get()})
        if (!slot || !slot->gameObject()->activeInHierarchy() || (slot->fakeIcon && slot->fakeIcon->activeSelf()))
          return false;
      return true;
    }
    case Moment::Boss: {
      const Hud* hud = ui->CurrentView<Hud>();
      return hud && hud->noticeBoss && hud->noticeBoss->activeSelf();
    }
  }
  return false;
}

}  // namespace desktop
