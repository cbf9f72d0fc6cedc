// Key, pointer and joystick state as game code sees it frame by frame.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// The three answers polling gives about one key in one frame, compared together so that an edge
// without its held state fails too.
struct KeyFrame {
  bool held, down, up;
  friend bool operator==(const KeyFrame&, const KeyFrame&) = default;
};

// What one frame's Update sees of the back key.
KeyFrame See(Engine& engine) {
  // The state is read before the tick because Tick ends the frame and clears the edges. Input
  // given before a call to See is therefore what that call reports.
  KeyFrame f{Input::GetKey(kBackKey), Input::GetKeyDown(kBackKey), Input::GetKeyUp(kBackKey)};
  engine.Tick(0.02f);
  return f;
}

TEST(InputTest, KeyEdgesLastExactlyOneFrame) {
  Engine engine;
  InputSystem& in = engine.System<InputSystem>();
  in.PressKey(KeyCode::Escape);
  EXPECT_EQ(See(engine), (KeyFrame{true, true, false}));
  EXPECT_EQ(See(engine), (KeyFrame{true, false, false}));
  in.PressKey(KeyCode::Escape);  // repeat while held: no new press
  EXPECT_EQ(See(engine), (KeyFrame{true, false, false}));
  in.ReleaseKey(KeyCode::Escape);
  EXPECT_EQ(See(engine), (KeyFrame{false, false, true}));
  EXPECT_EQ(See(engine), (KeyFrame{false, false, false}));
}

TEST(InputTest, TapBetweenFramesIsHeldForOneFrameThenReleased) {
  // Code that polls the held state (the back key) must not miss a tap.
  Engine engine;
  // Press and release arrive with no frame between them, so the release is put off: the first
  // frame reports held and down, the second only up.
  Input::system().TapKey(KeyCode::Escape);
  EXPECT_EQ(See(engine), (KeyFrame{true, true, false}));
  EXPECT_EQ(See(engine), (KeyFrame{false, false, true}));
  EXPECT_EQ(See(engine), (KeyFrame{false, false, false}));
  EXPECT_FALSE(Input::GetKey(KeyCode::None));
  EXPECT_FALSE(Input::GetKey(KeyCode::Count));
}

TEST(InputTest, PointerAsATouchWithPhases) {
  Engine engine;
  InputSystem& in = engine.System<InputSystem>();
  EXPECT_EQ(in.touchCount(), 0);
  in.PointerDown({100.f, 200.f});
  EXPECT_TRUE(in.GetPointerDown());
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(0.f));
  engine.Tick(0.02f);
  in.SetPointerPosition({130.f, 200.f});
  EXPECT_FALSE(in.GetPointerDown());
  EXPECT_TRUE(in.GetPointer());
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the last frame's place: 130 - 100 = 30.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(30.f, 0.f));
  engine.Tick(0.02f);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.PointerUp({130.f, 200.f});
  EXPECT_TRUE(in.GetPointerUp());
  // A lifted pointer still counts as a touch for this frame, so that code looping over touches can
  // see Ended. The next tick removes it.
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  engine.Tick(0.02f);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, TypedTextIsForOneFrame) {
  Engine engine;
  Input::system().AddText("12");
  EXPECT_EQ(Input::inputString(), "12");
  engine.Tick(0.02f);
  EXPECT_EQ(Input::inputString(), "");
}

TEST(JoystickTest, AxesClampAndADisabledStickReadsCentred) {
  Engine engine;
  EXPECT_EQ(Input::GetJoystick("Shooting"), nullptr);
  Joystick& stick = Input::RegisterJoystick("Shooting");
  // Registering a name again returns the same object, so references taken earlier still point at
  // the stick in use.
  EXPECT_EQ(&Input::RegisterJoystick("Shooting"), &stick);
  EXPECT_EQ(Input::GetJoystick("Shooting"), &stick);

  stick.SetTouched(true);
  stick.SetAxes(3.f, 0.f);
  EXPECT_FLOAT_EQ(stick.horizontal(), 1.f);
  stick.SetAxes(1.f, 1.f);  // a round stick: the diagonal is length 1
  EXPECT_NEAR(glm::length(stick.direction()), 1.f, 1e-6f);
  // An axis that is not a number reads as 0, and the other axis is still taken.
  stick.SetAxes(std::nanf(""), 0.5f);
  EXPECT_FLOAT_EQ(stick.horizontal(), 0.f);
  EXPECT_FLOAT_EQ(stick.vertical(), 0.5f);

  // Disabling drops the touch and the axes at once, without waiting for a release.
  stick.SetEnabled(false);
  EXPECT_FALSE(stick.touched());
  EXPECT_FLOAT_EQ(stick.vertical(), 0.f);
  // Both writes come before the stick is enabled again, so neither may show up afterwards.
  stick.SetAxes(0.f, -1.f);
  stick.SetTouched(true);
  stick.SetEnabled(true);
  EXPECT_FALSE(stick.touched()) << "writes while disabled are ignored";
  EXPECT_EQ(stick.direction(), Vector2(0.f));
}

}  // namespace
