// The desktop's clock and picture placement: how many game ticks real time buys, and where the
// picture sits in a window of any shape.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/desktop/FrameClock.h"
#include "app/desktop/ViewFit.h"

namespace desktop {
namespace {

int TotalTicks(FrameClock& clock, const std::vector<double>& frames) {
  int total = 0;
  for (double f : frames) total += clock.Advance(f);
  return total;
}

TEST(DesktopClock, TicksFollowRealTimeAtAnyDisplayRate) {
  struct Case {
    double frameSeconds;
    int frames;
    int expectedTicks;
  };
  // One second of frames at 60, 144, 30 and 75 Hz always buys 60 ticks of 1/60 s (give or take
  // the one still accumulating).
  for (const Case& c :
       {Case{1.0 / 60, 60, 60}, Case{1.0 / 144, 144, 60}, Case{1.0 / 30, 30, 60}, Case{1.0 / 75, 75, 60}}) {
    FrameClock clock;
    int total = TotalTicks(clock, std::vector<double>(static_cast<size_t>(c.frames), c.frameSeconds));
    EXPECT_NEAR(total, c.expectedTicks, 1) << "frame " << c.frameSeconds;
    EXPECT_EQ(clock.droppedSeconds(), 0.0);
  }
}

TEST(DesktopClock, SixtyHertzRunsExactlyOneTickPerFrame) {
  FrameClock clock;
  for (int i = 0; i < 600; ++i) ASSERT_EQ(clock.Advance(1.0 / 60.0), 1) << "frame " << i;
}

TEST(DesktopClock, LongGapIsClampedAndCatchUpCapped) {
  FrameClock clock({1.0 / 60.0, 0.25, 5});
  // A five-second breakpoint: at most 0.25 s counts, and of that at most five ticks run now.
  EXPECT_EQ(clock.Advance(5.0), 5);
  EXPECT_NEAR(clock.droppedSeconds(), 5.0 - 5.0 / 60.0, 1e-6);
  // Nothing was left owing: the next ordinary frame runs one tick, not a burst.
  EXPECT_EQ(clock.Advance(1.0 / 60.0), 1);
}

TEST(DesktopClock, BadTimesRunNothing) {
  FrameClock clock;
  EXPECT_EQ(clock.Advance(-1.0), 0);
  EXPECT_EQ(clock.Advance(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(clock.Advance(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(clock.Advance(1.0 / 60.0), 1);
}

TEST(DesktopViewFit, PictureKeepsWindowAspectWithinRangeAndLetterboxesBeyond) {
  struct Case {
    int w, h;
    int x, y, width, height;
  };
  for (const Case& c : {
           Case{1280, 720, 0, 0, 1280, 720},     // 16:9 fills the window
           Case{1024, 768, 0, 0, 1024, 768},     // 4:3, the narrowest laid out for, still fills
           Case{2000, 1000, 0, 0, 2000, 1000},   // 2:1 phone shape fills
           Case{1000, 1000, 0, 125, 1000, 750},  // square: bars above and below at 4:3
           Case{3000, 900, 450, 0, 2100, 900},   // 10:3: bars left and right at 21:9
       }) {
    ViewFit fit = FitView(c.w, c.h);
    EXPECT_EQ(fit.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(fit.y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(fit.width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(fit.height, c.height) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fit.logicalHeight, 720.f);
    EXPECT_NEAR(fit.logicalWidth / fit.logicalHeight, fit.aspect(), 1e-3);
  }
}

TEST(DesktopViewFit, MinimisedWindowStillGivesAUsablePicture) {
  ViewFit fit = FitView(0, 0);
  EXPECT_GE(fit.width, 1);
  EXPECT_GE(fit.height, 1);
  EXPECT_TRUE(std::isfinite(fit.scale));
  EXPECT_GT(fit.scale, 0.f);
}

TEST(DesktopViewFit, WindowAndLogicalPointsRoundTrip) {
  ViewFit fit = FitView(1000, 1000);  // letterboxed: picture at y 125
  engine::Vector2 logical = fit.WindowToLogical(500.f, 125.f);
  EXPECT_NEAR(logical.x, fit.logicalWidth * 0.5f, 1e-3);
  EXPECT_NEAR(logical.y, 0.f, 1e-3);
  engine::Vector2 back = fit.LogicalToWindow(logical.x, logical.y);
  EXPECT_NEAR(back.x, 500.f, 1e-3);
  EXPECT_NEAR(back.y, 125.f, 1e-3);
  EXPECT_FALSE(fit.Contains(500.f, 100.f));  // on the bar
  EXPECT_TRUE(fit.Contains(500.f, 500.f));
}

}  // namespace
}  // namespace desktop
