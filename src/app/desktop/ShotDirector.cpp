/*
 * Lets a bot play until a chosen moment shows on screen, then stops it. Parse turns a name into a
 * Moment; after that the caller alternates BeforeTick, which lets the bot act, and Reached, which
 * inspects the current view. The first positive look is latched in reached_, which both ends the
 * bot's play and keeps later answers true.
 */
#include "app/desktop/ShotDirector.h"

#include <initializer_list>
#include <utility>

#include "app/headless/Bot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/UIFind.h"
#include "game/combat/abilities/AbilityBtnHandel.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/View.h"

namespace desktop {

std::optional<ShotDirector::Moment> ShotDirector::Parse(std::string_view name) {
  using Kind = Moment::Kind;
  if (name == "ability-choice") return Moment{Kind::AbilityChoice, {}};
  if (name == "station-gift") return Moment{Kind::StationGift, {}};
  if (name == "boss") return Moment{Kind::Boss, {}};
  constexpr std::string_view kScreen = "screen:";
  // The size check turns away a bare "screen:" with no name after it.
  if (name.starts_with(kScreen) && name.size() > kScreen.size())
    return Moment{Kind::Screen, std::string(name.substr(kScreen.size()))};
  constexpr std::string_view kBurst = "burst:";
  if (name.starts_with(kBurst) && name.size() > kBurst.size())
    return Moment{Kind::Burst, std::string(name.substr(kBurst.size()))};
  return std::nullopt;
}

namespace {

// The page of the ability screen is up and none of its cards is still rolling.
bool Dealt(const engine::GameObject* page, std::initializer_list<const AbilityBtnHandel*> slots) {
  if (!page || !page->activeInHierarchy()) return false;
  int shown = 0;
  for (const AbilityBtnHandel* slot : slots) {
    // Missing or hidden slots are skipped, so a page offering two cards out of three can still
    // count as dealt.
    if (!slot || !slot->gameObject()->activeInHierarchy()) continue;
    if (slot->fakeIcon && slot->fakeIcon->activeSelf()) return false;
    ++shown;
  }
  // A page that is up but shows no card yet is not a match.
  return shown > 0;
}

}  // namespace

ShotDirector::ShotDirector(engine::Engine& engine, Moment moment)
    : moment_(std::move(moment)), bot_(std::make_unique<Bot>(engine)) {}

ShotDirector::~ShotDirector() = default;

void ShotDirector::BeforeTick(float seconds) {
  // Game time goes on counting after the moment has come, though the bot no longer plays.
  gameSeconds_ += seconds;
  // Hands off once there: a press would take the cards away or open a notice over the boss. The
  // gun fires on by itself where the bot last aimed it.
  if (!reached_) bot_->Update(seconds);
}

bool ShotDirector::Reached() {
  // Once latched the screen is not looked at again, so a banner that closes later does not undo
  // the result.
  if (!reached_) reached_ = MomentOnScreen();
  return reached_;
}

bool ShotDirector::MomentOnScreen() const {
  UIManager* ui = UIManager::Instance();
  // Without a UI manager the answer is simply "not yet", and the run goes on.
  if (!ui) return false;
  const SelectAbilityMenu* menu = ui->CurrentView<SelectAbilityMenu>();
  switch (moment_.kind) {
    case Moment::Kind::AbilityChoice:
      return menu &&
             Dealt(menu->selectAbility.Get(), {menu->slot1Btn.Get(), menu->slot2Btn.Get(), menu->slot3Btn.Get()});
    case Moment::Kind::StationGift:
      return menu && Dealt(menu->giftAbility.Get(), {menu->slotGift1.Get(), menu->slotGift2.Get()});
    case Moment::Kind::Boss: {
      const Hud* hud = ui->CurrentView<Hud>();
      return hud && hud->noticeBoss && hud->noticeBoss->activeSelf();
    }
    case Moment::Kind::Screen: {
      const View* view = ui->CurrentView<View>();
      return view && view->gameObject()->name() == moment_.screen;
    }
    case Moment::Kind::Burst: {
      const auto* fx = engine::FindWidget<engine::ParticleEffect>(ui->transform(), moment_.screen);
      // The effect existing is not enough: it must have live particles, or the picture could be
      // taken before the burst shows.
      return fx && fx->isActiveAndEnabled() && fx->particleCount() > 0;
    }
  }
  return false;
}

}  // namespace desktop
