/*
 * Paints the full-screen advertisement or the banner strip from the ads network's current state,
 * and turns clicks and key presses over them into calls on that network. Drawing also stores the
 * rectangles of the close button, the ad picture and the banner, and clicks are tested against
 * those, so hits follow what was last painted. The network owns the ad's state and is looked up
 * again on each call; without one, nothing is drawn and no input is taken.
 */
#include "app/desktop/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/desktop/TextCache.h"
#include "engine/core/Engine.h"
#include "game/scenes/ScreenLayout.h"
#include "sdk/AdsNetwork.h"

namespace desktop {
namespace {

// The left and top edges count as inside, the right and bottom ones do not, so two rectangles that
// merely touch never both claim a point. An empty rectangle contains nothing.
bool Inside(const PixelRect& r, engine::Vector2 p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

// What the player reads over an ad: the kind of ad in plain words, never the game's internal
// placement name.
const char* KindTitle(sdk::AdKind kind) {
  switch (kind) {
    case sdk::AdKind::Rewarded:
      return "Watch to earn your reward";
    case sdk::AdKind::AppOpen:
      // Shown at the very first start as well as on each return, so no "welcome back".
      return "All aboard!";
    default:
      return "Advertisement";
  }
}

const char* KindSubtitle(sdk::AdKind kind) {
  switch (kind) {
    case sdk::AdKind::Rewarded:
      return "The reward is yours when the video ends";
    case sdk::AdKind::AppOpen:
      return "Your train is waiting";
    default:
      return "The game goes on in a moment";
  }
}

}  // namespace

bool AdOverlay::Covering(engine::Engine& engine) const {
  const sdk::AdsNetwork* ads = engine.FindSystem<sdk::AdsNetwork>();
  return ads && ads->screen().visible;
}

void AdOverlay::Draw(engine::Engine& engine, Painter& painter, TextCache& text, const ViewFit& fit, int windowWidth,
                     int windowHeight) {
  // Cleared before the early returns, so a banner that is no longer painted cannot be clicked
  // through its old rectangle.
  bannerShown_ = false;
  sdk::AdsNetwork* ads = engine.FindSystem<sdk::AdsNetwork>();
  if (!ads) return;
  const float s = fit.scale;
  if (ads->bannerVisible() && !ads->screen().visible) {
    // The same strip every screen keeps its buttons out of.
    const float h = static_cast<float>(fit.height) * ScreenLayout::kBannerBand;
    // 640 design units wide, or the whole picture where that is narrower. At scale 0.5 in a
    // picture 600 pixels wide the strip is 320 pixels and starts 140 pixels in.
    const float w = std::min(static_cast<float>(fit.width), 640.f * s);
    const float y = ads->bannerPosition() == sdk::BannerPosition::Top ? fit.y : fit.y + fit.height - h;
    bannerArea_ = {fit.x + (fit.width - w) * 0.5f, y, w, h};
    bannerShown_ = true;
    painter.FillRect(bannerArea_, {0.96f, 0.96f, 0.9f, 1.f});
    painter.StrokeRect(bannerArea_, std::max(1.f, s), {0.3f, 0.3f, 0.3f, 1.f});
    text.DrawInBox(painter, "Ad  -  Rail Warden: upgrade your train today!", bannerArea_, static_cast<int>(22 * s),
                   {0.15f, 0.15f, 0.2f, 1.f}, TextAlign::Centre);
  }
  const sdk::AdScreen& ad = ads->screen();
  if (!ad.visible) return;

  // The whole window, letterbox bars included: an ad owns the screen.
  painter.FillRect({0, 0, static_cast<float>(windowWidth), static_cast<float>(windowHeight)},
                   {0.04f, 0.05f, 0.08f, 1.f});
  const float cx = fit.x + fit.width * 0.5f;
  text.Draw(painter, KindTitle(ad.kind), cx, fit.y + 40.f * s, static_cast<int>(40 * s), {1, 1, 1, 1},
            TextAlign::Centre);
  text.Draw(painter, KindSubtitle(ad.kind), cx, fit.y + 92.f * s, static_cast<int>(22 * s), {0.6f, 0.65f, 0.75f, 1},
              TextAlign::Centre);

  // The house creative: a little armoured train on a sunset, clickable as the ad itself.
  adArea_ = {cx - 360.f * s, fit.y + 140.f * s, 720.f * s, 360.f * s};
  painter.FillRect(adArea_, {0.93f, 0.55f, 0.25f, 1.f});
  painter.FillRect({adArea_.x, adArea_.y + adArea_.h * 0.62f, adArea_.w, adArea_.h * 0.38f}, {0.35f, 0.25f, 0.2f, 1});
  painter.FillCircle({adArea_.x + adArea_.w * 0.75f, adArea_.y + adArea_.h * 0.35f}, 50.f * s, {1.f, 0.85f, 0.4f, 1});
  const float railY = adArea_.y + adArea_.h * 0.62f;
  painter.FillRect({adArea_.x, railY + 4 * s, adArea_.w, 6 * s}, {0.2f, 0.2f, 0.22f, 1});
  // The cars start 90, 260 and 430 units in, each 150 wide with a gap of 20, so the last one ends
  // at 580 of the picture's 720 units.
  for (int car = 0; car < 3; ++car) {
    const float x = adArea_.x + 90.f * s + car * 170.f * s;
    painter.FillRect({x, railY - 70.f * s, 150.f * s, 66.f * s},
                     car == 0 ? engine::Color{0.3f, 0.4f, 0.3f, 1} : engine::Color{0.4f, 0.45f, 0.38f, 1});
    painter.FillCircle({x + 30.f * s, railY}, 16.f * s, {0.1f, 0.1f, 0.1f, 1});
    painter.FillCircle({x + 120.f * s, railY}, 16.f * s, {0.1f, 0.1f, 0.1f, 1});
  }
  painter.Line({adArea_.x + 150.f * s, railY - 70.f * s}, {adArea_.x + 230.f * s, railY - 120.f * s}, 12.f * s,
               {0.15f, 0.15f, 0.15f, 1});
  text.Draw(painter, "RAIL WARDEN", cx, adArea_.y + 24.f * s, static_cast<int>(44 * s), {0.15f, 0.08f, 0.05f, 1},
            TextAlign::Centre);

  // Rounded up, so the countdown does not read 0 while time remains: 4.2 shows as 5 and 0.3 as 1.
  // The clamp keeps a negative remainder from showing.
  const int secondsLeft = static_cast<int>(std::ceil(std::max(0.f, ad.secondsLeft)));
  std::string line;
  if (!ad.canClose)
    line = ad.kind == sdk::AdKind::Rewarded ? fmt::format("Reward in {} s", secondsLeft)
                                            : fmt::format("You can close this ad in {} s", secondsLeft);
  else
    line = ad.kind == sdk::AdKind::Rewarded ? "Reward earned - close to continue" : "Close to continue";
  text.Draw(painter, line, cx, adArea_.y + adArea_.h + 30.f * s, static_cast<int>(28 * s), {1, 1, 1, 1},
            TextAlign::Centre);

  // Emptied first, so a button left by an earlier ad does not linger in closeButton() while this
  // one still counts down.
  closeButton_ = {};
  if (ad.canClose) {
    // Placed from the window's right and top edges, not the fitted picture's, because the ad
    // covers the letterbox bars too. In a window 1280 pixels wide at scale 1 it runs from x = 1204
    // to 1260.
    closeButton_ = {static_cast<float>(windowWidth) - 76.f * s, 20.f * s, 56.f * s, 56.f * s};
    painter.FillCircle({closeButton_.x + closeButton_.w * 0.5f, closeButton_.y + closeButton_.h * 0.5f},
                       closeButton_.w * 0.5f, {0.9f, 0.9f, 0.9f, 1});
    const float m = 16.f * s;
    painter.Line({closeButton_.x + m, closeButton_.y + m},
                 {closeButton_.x + closeButton_.w - m, closeButton_.y + closeButton_.h - m}, 5.f * s,
                 {0.1f, 0.1f, 0.1f, 1});
    painter.Line({closeButton_.x + closeButton_.w - m, closeButton_.y + m},
                 {closeButton_.x + m, closeButton_.y + closeButton_.h - m}, 5.f * s, {0.1f, 0.1f, 0.1f, 1});
  }
}

bool AdOverlay::Click(engine::Engine& engine, engine::Vector2 p) {
  sdk::AdsNetwork* ads = engine.FindSystem<sdk::AdsNetwork>();
  if (!ads) return false;
  if (ads->screen().visible) {
    // The close button is tested before the ad picture, so it wins wherever the two overlap.
    if (ads->screen().canClose && Inside(closeButton_, p))
      ads->PressClose();
    else if (Inside(adArea_, p))
      ads->PressAd();
    // Taken even when the point hit neither rectangle, so a miss does not reach the game
    // underneath.
    return true;
  }
  // Both checks are needed: the last Draw must have placed the strip, and the network must still
  // be showing it now.
  if (bannerShown_ && ads->bannerVisible() && Inside(bannerArea_, p)) {
    ads->ClickBanner();
    return true;
  }
  return false;
}

// Returns whether an ad was covering the screen, not whether it closed, so the key press counts as
// taken during the countdown as well.
bool AdOverlay::Close(engine::Engine& engine) {
  sdk::AdsNetwork* ads = engine.FindSystem<sdk::AdsNetwork>();
  if (!ads || !ads->screen().visible) return false;
  ads->PressClose();
  return true;
}

}  // namespace desktop
