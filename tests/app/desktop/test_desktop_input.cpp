// Input routing: the mouse presses UI buttons through the engine's UI, drags off the UI steer the
// "Shooting" stick, Escape is the back key, controller focus walks the buttons, and an
// advertisement on screen takes every press.

#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "DesktopFixture.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/AppStateEvents.h"
#include "app/desktop/InputRouter.h"
#include "app/desktop/UiView.h"
#include "app/desktop/ViewFit.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "sdk/AdsListener.h"
#include "sdk/AdsNetwork.h"

namespace desktop {
namespace {

using testing::kScreenHeight;
using testing::kScreenWidth;

// One simulated frame at 60 ticks a second. The advertisement test turns tick counts into seconds
// with it: 40 ticks are about 0.67 s.
constexpr float kTick = 1.f / 60.f;

// The event is zeroed first and only the type, the left button and the position are filled in, so
// every test press looks the same to the router apart from where it lands.
SDL_Event MouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Only the keycode is set. The repeat field stays 0, so each event reads as a fresh press rather
// than the auto-repeat of a held key.
SDL_Event Key(bool down, SDL_Keycode key) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

// Members are built in declaration order after the base, so the engine and the ad overlay exist
// before the router that is constructed from them.
struct InputScene : testing::UiScene {
  AdOverlay ads;
  InputRouter router{engine, ads};
  engine::UIButton* button = nullptr;
  int clicks = 0;

  InputScene() {
    router.SetView(FitView(kScreenWidth, kScreenHeight));
    // A button in the bottom-left quarter of the screen: window pixels x 0..80, y 135..180.
    engine::GameObject* go = Widget("Button", 0.f, 0.f, 80.f, 45.f);
    // Presses at (40, 160) fall inside this button and presses at (200, 60) fall well off it; the
    // tests below rely on both points.
    go->AddComponent<engine::UIImage>();
    button = go->AddComponent<engine::UIButton>();
    // The listener captures this scene's address, so a scene has to stay where it was built and
    // must not be copied or moved.
    button->onClick.AddListener([this] { ++clicks; });
  }
  void Send(const SDL_Event& e) { router.HandleEvent(e, false, false); }
  // The stick is updated before the engine ticks, so whatever runs in the tick sees the drag or
  // pad position delivered just before it.
  void Tick() {
    router.UpdateJoystick();
    engine.Tick(kTick);
  }
  // Registering is used here as a lookup. The tests call it repeatedly and count on getting the
  // same named stick that the router drives.
  engine::Joystick& stick() { return engine.System<engine::InputSystem>().RegisterJoystick("Shooting"); }
};

TEST(DesktopInput, ClickOnButtonPressesItAndLeavesTheStickAlone) {
  InputScene s;
  s.Send(MouseButton(true, 40, 160));
  // The press and the release each get their own tick, because the button's state and its click
  // are read only after the engine has run.
  s.Tick();
  EXPECT_TRUE(s.button->isPressed);
  EXPECT_FALSE(s.stick().touched());
  s.Send(MouseButton(false, 40, 160));
  s.Tick();
  EXPECT_EQ(s.clicks, 1);
  EXPECT_FALSE(s.button->isPressed);
}

TEST(DesktopInput, DragOffTheUiSteersTheShootingStick) {
  InputScene s;
  const float radius = s.router.dragRadiusPixels();
  s.Send(MouseButton(true, 200, 60));
  // Half the radius should give about half deflection. The cast drops the fraction of a pixel, so
  // a radius of 45 would move 22 pixels and give 0.489, which is why the tolerance is as wide as
  // 0.05.
  s.Send(MouseMove(200 + static_cast<int>(radius / 2), 60));
  s.Tick();
  EXPECT_TRUE(s.stick().touched());
  EXPECT_NEAR(s.stick().horizontal(), 0.5f, 0.05f);
  EXPECT_NEAR(s.stick().vertical(), 0.f, 1e-5f);
  // Upward on screen (window y smaller) is up on the stick; beyond the radius it saturates.
  s.Send(MouseMove(200, 60 - static_cast<int>(radius * 3)));
  s.Tick();
  EXPECT_NEAR(s.stick().vertical(), 1.f, 1e-4f);
  s.Send(MouseButton(false, 200, 20));
  s.Tick();
  EXPECT_FALSE(s.stick().touched());
  EXPECT_EQ(s.stick().direction(), engine::Vector2(0.f));
  // The drag began off the button, so neither the press nor the release may count as a click.
  EXPECT_EQ(s.clicks, 0);
}

TEST(DesktopInput, EscapeIsTheBackKeyAndFocusLossReleasesEverything) {
  InputScene s;
  auto& input = s.engine.System<engine::InputSystem>();
  s.Send(Key(true, SDLK_ESCAPE));
  // Checked before any tick: the key has to reach the input system while the event is being
  // handled.
  EXPECT_TRUE(input.GetKeyDown(engine::kBackKey));
  // Escape has not been released, so the key and the pointer are both down when everything is let
  // go below.
  s.Send(MouseButton(true, 200, 60));
  s.Tick();
  // Without this check the last expectation would also pass for a stick that was never held.
  ASSERT_TRUE(s.stick().touched());
  // No button-up or key-up event is sent, so this call alone has to lift the key, the pointer and
  // the stick.
  s.router.ReleaseAll();
  s.Tick();
  EXPECT_FALSE(input.GetKey(engine::kBackKey));
  EXPECT_FALSE(input.GetPointer());
  EXPECT_FALSE(s.stick().touched());
}

TEST(DesktopInput, AnAdOnScreenTakesEveryPressUntilItCanClose) {
  InputScene s;
  auto& ads = s.engine.System<sdk::AdsNetwork>();
  // The delays are zeroed before Init so that start-up and loading finish within a few ticks,
  // leaving the half-second countdown as the only real wait.
  ads.settings().initDelaySeconds = 0.f;
  ads.settings().loadDelaySeconds = 0.f;
  ads.settings().interstitialSeconds = 0.5f;
  ads.Init("key", {sdk::AdKind::Interstitial});
  for (int i = 0; i < 3; ++i) s.Tick();
  ads.LoadInterstitial();
  // Loading gets at most three ticks, so an advertisement that never becomes ready fails the
  // assertion below instead of looping forever.
  for (int i = 0; i < 3 && !ads.IsInterstitialReady(); ++i) s.Tick();
  ASSERT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial("end_wave");
  ASSERT_TRUE(s.ads.Covering(s.engine));

  auto& input = s.engine.System<engine::InputSystem>();
  s.Send(MouseButton(true, 40, 160));  // over the game's button
  s.Send(Key(true, SDLK_ESCAPE));
  s.Tick();
  EXPECT_FALSE(input.GetPointer());
  EXPECT_FALSE(input.GetKey(engine::kBackKey));
  s.Send(MouseButton(false, 40, 160));
  s.Send(Key(false, SDLK_ESCAPE));
  // Only one tick, about 0.017 s of the 0.5 s, has passed since the advertisement was shown.
  EXPECT_TRUE(ads.screen().visible);  // the countdown has not run out

  // Forty more ticks add about 0.67 s, which takes the countdown past its 0.5 s.
  for (int i = 0; i < 40; ++i) s.Tick();
  ASSERT_TRUE(ads.screen().canClose);
  // The key that was swallowed earlier now closes the advertisement, and does so without waiting
  // for a tick.
  s.Send(Key(true, SDLK_ESCAPE));
  EXPECT_FALSE(ads.screen().visible);
  EXPECT_EQ(s.clicks, 0);
}

// A controller made through SDL's own virtual-device layer: it reaches the router as the same
// device, axis and button events a plugged-in pad sends.
class VirtualPad {
 public:
  // Either step can fail and leave joystick_ null, which ok() reports, so the test can skip on a
  // machine that cannot make the device.
  VirtualPad() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    initialised_ = true;
    // Asking for the full count of axes and buttons lets Axis and Press use the controller enum
    // values directly as the device's own indices.
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
  }
  // The device goes before the subsystem it belongs to, and the subsystem is quit only if this
  // object started it.
  ~VirtualPad() {
    Unplug();
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  bool ok() const { return joystick_ != nullptr; }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void Press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_, button, 1);
    // SDL compares states when it updates. Without this update the 1 would be overwritten by the 0
    // unseen, and no press would be sent; the release is picked up by the update in Deliver.
    SDL_JoystickUpdate();
    SDL_JoystickSetVirtualButton(joystick_, button, 0);
  }
  // Closes the handle before detaching the device, then resets both fields so that the destructor
  // can call this again after a test has already unplugged the pad.
  void Unplug() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
    index_ = -1;
  }
  // Hands SDL's pending events to the router, as the window's loop does.
  void Deliver(InputScene& s) {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) s.Send(e);
  }

 private:
  bool initialised_ = false;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST(DesktopInput, AControllerPlugsInSteersPressesAndUnplugs) {
  // Declared before the scene, so it is destroyed after it: the router is gone before the
  // controller subsystem shuts down.
  VirtualPad pad;
  if (!pad.ok()) GTEST_SKIP() << "SDL could not make a virtual controller: " << SDL_GetError();
  InputScene s;
  // A named local, because the router is handed its address. The rectangle is the button's place
  // in window pixels.
  const std::vector<ReachableButton> reachable{{engine::Ref<engine::UIButton>(s.button), {0, 135, 80, 45}}};
  s.router.SetReachable(&reachable);
  auto& input = s.engine.System<engine::InputSystem>();
  // Passes on the event for the newly attached device, so the router knows the pad before any axis
  // moves.
  pad.Deliver(s);

  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away from the player: up
  pad.Deliver(s);
  s.Tick();
  ASSERT_TRUE(s.stick().touched());
  // Both axes are at full tilt, yet the direction keeps length 1: (1, 1) becomes (0.707, 0.707).
  // SDL's vertical axis grows downward, so its negative end is up on the stick.
  EXPECT_NEAR(s.stick().direction().x, 0.707f, 0.01f);  // up and to the right
  EXPECT_NEAR(s.stick().direction().y, 0.707f, 0.01f);
  // 3000 of 32767 is a tilt of about 9 percent.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  pad.Deliver(s);
  s.Tick();
  EXPECT_FALSE(s.stick().touched());

  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  pad.Deliver(s);
  EXPECT_EQ(s.router.focused(), s.button);
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  // The press and the release arrive together before a single tick, and must still make one click.
  pad.Deliver(s);
  s.Tick();
  EXPECT_EQ(s.clicks, 1);
  pad.Press(SDL_CONTROLLER_BUTTON_B);
  pad.Deliver(s);
  EXPECT_TRUE(input.GetKeyDown(engine::kBackKey));

  // Unplugged with the stick held: it lets go rather than steering on.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  pad.Deliver(s);
  pad.Unplug();
  // The pad is gone, so this delivers its removal to the router.
  pad.Deliver(s);
  s.Tick();
  EXPECT_FALSE(s.stick().touched());
}

TEST(DesktopInput, FocusMovesTowardTheButtonInThatDirection) {
  //  [0]  [1]
  //  [2]       [3]
  std::vector<ReachableButton> b(4);
  b[0].rect = {0, 0, 50, 20};
  b[1].rect = {100, 0, 50, 20};
  b[2].rect = {0, 100, 50, 20};
  b[3].rect = {200, 100, 50, 20};
  struct Case {
    int from;
    float dx, dy;
    int expected;
  };
  // An index of -1 means no button: as the start it leads to button 0, and as the result it says
  // nothing lies that way. From 0, right picks 1 at the same height rather than the diagonal 3.
  // Directions use window axes, so a dy of -1 is up.
  for (const Case& c : {Case{-1, 1, 0, 0}, Case{0, 1, 0, 1}, Case{0, 0, 1, 2}, Case{2, 1, 0, 3}, Case{1, -1, 0, 0},
                        Case{2, 0, -1, 0}, Case{0, -1, 0, -1}, Case{3, 0, 1, -1}}) {
    EXPECT_EQ(InputRouter::NextFocus(b, c.from, c.dx, c.dy), c.expected)
        << "from " << c.from << " toward " << c.dx << "," << c.dy;
  }
  EXPECT_EQ(InputRouter::NextFocus({}, -1, 1, 0), -1);
}

TEST(DesktopInput, TabVisitsEveryButtonInReadingOrderAndWraps) {
  // Given in drawing order, not reading order. Rows: the header's two buttons (different
  // heights, slightly offset), the three cards, the bottom row.
  //   [5 settings]                 [0 close]
  //   [3 card]   [1 card]   [4 card]         <- visually left to right: 3, 1, 4
  //   [6 home]   [2 next]
  std::vector<ReachableButton> b(7);
  // The header buttons differ in top edge (10 and 20) and in height, but both are centred at y 40,
  // so they must count as one row and be ordered by x.
  b[0].rect = {600, 10, 60, 60};
  b[5].rect = {20, 20, 100, 40};
  b[3].rect = {40, 150, 150, 200};
  b[1].rect = {250, 160, 150, 200};
  b[4].rect = {460, 150, 150, 200};
  b[6].rect = {100, 500, 120, 60};
  b[2].rect = {300, 500, 120, 60};
  const std::vector<int> reading = {5, 0, 3, 1, 4, 6, 2};
  // With nothing focused, Tab starts at the first button in reading order and Shift+Tab at the
  // last.
  int at = -1;
  for (int expected : reading) {
    at = InputRouter::TabFocus(b, at, false);
    EXPECT_EQ(at, expected);
  }
  EXPECT_EQ(InputRouter::TabFocus(b, at, false), reading.front());  // wraps
  at = -1;
  for (auto it = reading.rbegin(); it != reading.rend(); ++it) {  // Shift+Tab: the other way
    at = InputRouter::TabFocus(b, at, true);
    EXPECT_EQ(at, *it);
  }
  EXPECT_EQ(InputRouter::TabFocus(b, at, true), reading.back());
  EXPECT_EQ(InputRouter::TabFocus({}, -1, false), -1);
}

}  // namespace
}  // namespace desktop

TEST(DesktopInput, MinimisingOrHidingLeavesTheForegroundAndARestoreOrFocusReturnsAnAltTabIsNoReturn) {
  struct Listener : sdk::AdsListener {
    std::vector<bool> heard;
    void OnAppStateChanged(bool foreground) override { heard.push_back(foreground); }
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> events;
    std::vector<bool> heard;
  };
  // Each case pairs a run of window events with the changes a listener should hear. In the
  // minimise case the focus gained after the restore must not be heard as a second return.
  const Case cases[] = {
      {"alt-tab", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {}},
      {"minimise and restore",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
       {false, true}},
      {"hidden, then focus back",
       {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED},
       {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine engine;
    sdk::AdsNetwork& ads = engine.System<sdk::AdsNetwork>();
    Listener listener;
    ads.AddListener(&listener);
    // An event that says nothing about the foreground gives an empty optional and is passed over.
    for (uint8_t event : c.events)
      if (std::optional<bool> foreground = desktop::ForegroundChange(event)) ads.SetApplicationForeground(*foreground);
    // One tick follows the whole run of events, and the listener must still have heard each change
    // in order.
    engine.Tick(0.02f);
    EXPECT_EQ(listener.heard, c.heard);
    // The listener is destroyed before the engine, so it is taken off the list while it still
    // exists.
    ads.RemoveListener(&listener);
  }
}
