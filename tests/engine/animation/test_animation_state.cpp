// Track timing and notifications of the skeleton runtime's animation state.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimationTestRig.h"
#include "engine/animation/ClipTable.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/TrackEntryRecord.h"
#include "engine/core/Log.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

class AnimationStateTest : public ::testing::Test {
 protected:
  AnimationStateTest() : table(animtest::LoadRigs()), state(table->FindSkeleton("hero")) { journal.Attach(state); }

  // Plays one frame and returns just the lines since the last take. Lines from calls made before
  // it, such as the Start fired by SetAnimation, would be mixed in, which is why tests take the
  // journal first.
  Lines Frame(float dt) {
    state.Update(dt);
    state.Apply();
    return journal.Take();
  }

  // Members are built in the order declared: the state's initialiser looks up its skeleton in the
  // table, so the table has to come first.
  std::shared_ptr<const ClipTable> table;
  AnimationState state;
  animtest::Journal journal;
};

// Looping times are wrapped without the library's fmod; event and Complete timing depend on the
// result being exactly fmod's, bit for bit, in and far past the first pass and at its edges.
TEST(WrapTimeTest, MatchesFmodBitForBit) {
  // Comparing bits tells -0 from +0, which == would not: -1 mod 0.5 is -0. NaN is matched by kind,
  // since its bits may differ between two correct results.
  auto same = [](float t, float l) {
    const float want = std::fmod(t, l), got = detail::WrapTime(t, l);
    return std::isnan(want) ? std::isnan(got) : std::bit_cast<uint32_t>(want) == std::bit_cast<uint32_t>(got);
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Covers exact multiples, negative times, a zero, negative or infinite length, and NaN. In 3e7
  // mod 0.1 the number of passes is about 3e8, more than a float can count exactly, so a plain
  // divide-and-floor would go wrong there.
  const float edges[][2] = {{0.f, 1.f},   {1.f, 1.f},       {2.f, 1.f},      {-1.f, 0.5f},     {-0.f, 1.f},
                            {0.3f, 0.1f}, {3e7f, 0.1f},     {1e30f, 0.7f},   {inf, 1.f},       {1.f, inf},
                            {5.f, 0.f},   {5.f, -2.f},      {std::nanf(""), 1.f}, {0.1f * 3, 0.1f}};
  for (const auto& e : edges) EXPECT_TRUE(same(e[0], e[1])) << e[0] << " mod " << e[1];
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> length(0.01f, 5.f), passes(0.f, 5000.f);
  for (int i = 0; i < 200000; ++i) {
    const float l = length(rng);
    const float t = l * passes(rng);
    // Each draw is tried at three points: the time itself, its neighbour one float nearer zero,
    // and the start of its pass, where a rounding error would land in the wrong pass. ASSERT ends
    // the test at the first mismatch instead of reporting up to 200000.
    ASSERT_TRUE(same(t, l) && same(std::nextafter(t, 0.f), l) && same(l * std::floor(t / l), l))
        << t << " mod " << l;
  }
}

// Entries nobody listens to skip looking for their completion; an entry's own listener, or a
// state-wide one added later, must still hear every one.
TEST(AnimationStateListenersTest, CompleteReachesTheEntrysOwnAndLaterStateListeners) {
  std::shared_ptr<const ClipTable> table = animtest::LoadRigs();
  AnimationState state(table->FindSkeleton("hero"));
  int own = 0, statewide = 0;
  // A 0.5 s loop whose one event ("step" at 0.25) never falls in a completing frame.
  state.SetAnimation(0, "walk", true).OnComplete([&](TrackEntry) { ++own; });
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      state.Update(0.25f);
      state.Apply();
    }
  };
  // Nine frames end halfway through the fifth pass, so the completions heard are those at 0.5,
  // 1.0, 1.5 and 2.0 s.
  frames(9);  // to 2.25 s
  EXPECT_EQ(own, 4);
  state.AddListener({.complete = [&](TrackEntry) { ++statewide; }});
  // Adds the completions at 2.5 and 3.0 s. The state-wide listener hears these two and none of the
  // earlier four.
  frames(4);  // to 3.25 s
  EXPECT_EQ(own, 6);
  EXPECT_EQ(statewide, 2);
}

// The reference case: "hit" (1 s, "impact" at 0.5, "end" at 1.0) on track 0, 0.25 s frames.
TEST_F(AnimationStateTest, NonLoopingEntryFiresEventsThenCompleteOnceAndHolds) {
  TrackEntry hit = state.SetAnimation(0, "hit", false);
  EXPECT_EQ(journal.Take(), Lines{"Start hit"}) << "Start fires inside the call";

  // Frame 2 reaches 0.5 s and frame 4 reaches 1.0 s, where the key on the last instant is reported
  // ahead of Complete. The empty frames after it show that neither fires again.
  const std::vector<Lines> expected = {{}, {"Event impact"}, {}, {"Event end", "Complete hit"}, {}, {}};
  for (size_t frame = 0; frame < expected.size(); ++frame)
    EXPECT_EQ(Frame(0.25f), expected[frame]) << "frame " << frame + 1;
  // Track time keeps counting past the end, 6 * 0.25 = 1.5, while animation time stops at the
  // duration of 1.0.
  EXPECT_FLOAT_EQ(hit.trackTime(), 1.5f);
  EXPECT_FLOAT_EQ(hit.animationTime(), 1.0f) << "the pose holds the last frame";
  EXPECT_TRUE(hit.isComplete());
  EXPECT_EQ(state.GetCurrent(0), hit) << "a finished non-looping entry stays current";
}

TEST_F(AnimationStateTest, QueuedEmptyAnimationFadesOutEndingAtThePreviousCompletion) {
  state.SetAnimation(0, "hit", false);
  TrackEntry empty = state.AddEmptyAnimation(0, 0.2f, 0.f);
  EXPECT_FLOAT_EQ(empty.delay(), 0.8f) << "the 0.2 s fade ends at hit's 1.0 s completion";
  journal.Take();

  // The switch compares the delay with the track time of the frame before. Frame 4 sees 0.75,
  // short of 0.8, so "hit" still completes; frame 5 sees 1.0 and starts the empty animation. The
  // old entry ends one frame later and the empty one after that.
  const std::vector<Lines> expected = {
      {},
      {"Event impact"},
      {},
      {"Event end", "Complete hit"},
      {"Interrupt hit", "Start <empty>"},
      {"End hit", "Dispose hit"},
      {"End <empty>", "Dispose <empty>"},
      {},
  };
  for (size_t frame = 0; frame < expected.size(); ++frame)
    EXPECT_EQ(Frame(0.25f), expected[frame]) << "frame " << frame + 1;
  EXPECT_FALSE(state.GetCurrent(0)) << "the track is cleared after the fade";
  EXPECT_FALSE(empty.IsValid()) << "a disposed entry's handle goes stale";
}

// Completion comes at length / time scale, and a frame of 1/16 s is exact in binary, so no
// rounding shifts it by a frame. "hit" at scale 2 lasts 0.5 s, which is frame 8; "walk" at scale 2
// loops every 0.25 s, which is every fourth frame.
TEST_F(AnimationStateTest, CompleteComesAtLengthOverTimeScaleAndEveryLoop) {
  struct Case {
    const char* animation;
    bool loop;
    float timeScale;
    std::vector<int> completeFrames;  // with 1/16 s frames
  };
  const Case cases[] = {
      {"hit", false, 1.f, {16}},
      {"hit", false, 2.f, {8}},
      {"hit", false, 0.5f, {32}},
      {"walk", true, 1.f, {8, 16, 24, 32}},
      {"walk", true, 2.f, {4, 8, 12, 16, 20, 24, 28, 32}},
  };
  for (const Case& c : cases) {
    // A state of its own for each case, so no entry of the case before is left to mix from.
    AnimationState s(table->FindSkeleton("hero"));
    std::vector<int> completes;
    int frame = 0;
    TrackEntry e = s.SetAnimation(0, c.animation, c.loop);
    e.SetTimeScale(c.timeScale);
    // Captures the frame counter by reference, so it records the frame being played when the
    // callback runs.
    e.OnComplete([&](TrackEntry) { completes.push_back(frame); });
    for (frame = 1; frame <= 32; ++frame) {
      s.Update(1.f / 16);
      s.Apply();
    }
    EXPECT_EQ(completes, c.completeFrames) << c.animation << " at time scale " << c.timeScale;
  }
}

TEST_F(AnimationStateTest, LoopingEntryFiresItsEventEveryPassBeforeWrapping) {
  TrackEntry walk = state.SetAnimation(0, "walk", true);
  journal.Take();
  Lines all;
  for (int i = 0; i < 4; ++i)
    for (auto& l : Frame(0.25f)) all.push_back(l);
  EXPECT_EQ(all, (Lines{"Event step", "Complete walk", "Event step", "Complete walk"}));
  // Goes from 1.0 to 1.375 s, past the key at 1.25. The next step, to 1.75, crosses the pass end
  // at 1.5 and lands on the key at 1.75, which is 0.25 into the new pass.
  EXPECT_EQ(Frame(0.375f), (Lines{"Event step"}));
  // A step across the end and the next pass's key: Complete, then the key of the new pass.
  EXPECT_EQ(Frame(0.375f), (Lines{"Complete walk", "Event step"}));
  EXPECT_FLOAT_EQ(walk.animationTime(), 0.25f);
}

TEST_F(AnimationStateTest, NegativeTimeScalePlaysBackToTheStartAndCompletes) {
  // "take" is 0.75 s with "grip" at 0.25 and "raised" at 0.75: backwards, "raised" comes first.
  TrackEntry take = state.SetAnimation(0, "take", false);
  // Playback now begins at the end: three 0.25 s frames bring the animation time to 0.5, 0.25 and
  // 0, and reaching 0 is what counts as completion.
  take.SetTimeScale(-1.f);
  journal.Take();
  EXPECT_EQ(Frame(0.25f), (Lines{"Event raised"})) << "the key at the end is met on the first apply";
  EXPECT_FLOAT_EQ(take.animationTime(), 0.5f);
  EXPECT_EQ(Frame(0.25f), (Lines{"Event grip"}));
  EXPECT_EQ(Frame(0.25f), (Lines{"Complete take"}));
  EXPECT_FLOAT_EQ(take.animationTime(), 0.f);
  EXPECT_EQ(Frame(0.25f), Lines{}) << "holds the first frame, nothing fires again";
}

// The delay is measured in playback time, not in the falling animation time. Frame 3 sees 0.5 s
// played, less than 0.55, so "take" can complete; frame 4 sees 0.75 and switches.
TEST_F(AnimationStateTest, QueuedEntryWaitsOnAReversedEntryAsOnAForwardOne) {
  state.SetAnimation(0, "take", false).SetTimeScale(-1.f);
  TrackEntry next = state.AddAnimation(0, "idle", true, 0.f);
  EXPECT_FLOAT_EQ(next.delay(), 0.55f) << "0.75 s playback less the 0.2 s mix";
  journal.Take();
  EXPECT_EQ(Frame(0.25f), (Lines{"Event raised"}));
  EXPECT_EQ(Frame(0.25f), (Lines{"Event grip"}));
  EXPECT_EQ(Frame(0.25f), (Lines{"Complete take"}));
  EXPECT_EQ(Frame(0.25f), (Lines{"Interrupt take", "Start idle"}));
}

// The counters watch different entries: completes, events and ends belong to "hit", queuedStarts
// and disposes to the queued "walk". The single frame before clearing stops at 0.25 s, ahead of
// "impact" at 0.5, so any event counted would have come after the clear.
TEST_F(AnimationStateTest, ClearTrackCancelsPendingCallbacks) {
  int completes = 0, events = 0, queuedStarts = 0, ends = 0, disposes = 0;
  TrackEntry hit = state.SetAnimation(0, "hit", false);
  hit.OnComplete([&](TrackEntry) { ++completes; });
  hit.OnEvent([&](TrackEntry, const AnimationEventKey&) { ++events; });
  hit.OnEnd([&](TrackEntry) { ++ends; });
  TrackEntry queued = state.AddAnimation(0, "walk", true, 0.f);
  queued.OnStart([&](TrackEntry) { ++queuedStarts; });
  queued.OnDispose([&](TrackEntry) { ++disposes; });
  Frame(0.25f);

  state.ClearTrack(0);
  EXPECT_EQ(ends, 1) << "the current entry ends at once";
  EXPECT_EQ(disposes, 1) << "the queued entry is only disposed";
  EXPECT_FALSE(hit.IsValid());
  EXPECT_FALSE(queued.IsValid());
  // Two more seconds, well past the moments at which "hit" would have completed and "walk" would
  // have started.
  for (int i = 0; i < 8; ++i) Frame(0.25f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(queuedStarts, 0);

  // The recycled entry behind a new animation is out of reach of the old handles.
  TrackEntry fresh = state.SetAnimation(0, "idle", true);
  // Setters on stale handles must change nothing. If they reached the recycled entry, "idle" would
  // run at five times its speed and stop looping.
  hit.SetTimeScale(5.f);
  queued.SetLoop(false);
  EXPECT_FALSE(hit.IsValid());
  EXPECT_FLOAT_EQ(fresh.timeScale(), 1.f);
  EXPECT_TRUE(fresh.loop());
  EXPECT_FALSE(hit == fresh);
}

// Room made ahead while an entry plays: that entry keeps its handle and listeners, and the
// entries handed out from the room are distinct from it and run as any other.
TEST_F(AnimationStateTest, ReservingRoomLeavesPlayingEntriesAlone) {
  int hitCompletes = 0, walkCompletes = 0;
  TrackEntry hit = state.SetAnimation(0, "hit", false);
  hit.OnComplete([&](TrackEntry) { ++hitCompletes; });
  state.Reserve(4, 2);
  // Played on another track so that it does not interrupt "hit". Neither loops, and the 2 s run
  // below outlasts both, so a count other than 1 means a lost or repeated completion.
  TrackEntry walk = state.SetAnimation(1, "walk", false);
  walk.OnComplete([&](TrackEntry) { ++walkCompletes; });
  EXPECT_TRUE(hit.IsValid());
  EXPECT_FALSE(hit == walk);
  EXPECT_EQ(state.GetCurrent(0), hit);
  for (int i = 0; i < 8; ++i) Frame(0.25f);
  EXPECT_EQ(hitCompletes, 1);
  EXPECT_EQ(walkCompletes, 1);
  state.ClearTracks();
  EXPECT_FALSE(hit.IsValid());
  EXPECT_FALSE(walk.IsValid());
}

TEST_F(AnimationStateTest, SetAnimationMixesFromTheOldEntryAndSuppressesItsEvents) {
  state.SetAnimation(0, "walk", true);
  // This frame is needed: an entry that has been applied is mixed out, while one that has not is
  // replaced on the spot, as the next test shows.
  Frame(0.125f);
  journal.Take();
  TrackEntry hit = state.SetAnimation(0, "hit", false);
  EXPECT_FLOAT_EQ(hit.mixDuration(), 0.2f) << "the default mix";
  EXPECT_EQ(journal.Take(), (Lines{"Interrupt walk", "Start hit"}));
  // walk reaches "step" at 0.25 while fading out: suppressed (event threshold 0).
  EXPECT_EQ(Frame(0.125f), Lines{});
  // The mix has now run 0.25 s, past its 0.2 s, yet the old entry is only let go in the following
  // update. "hit" is at 0.25 s here, so it has no event of its own to report.
  EXPECT_EQ(Frame(0.125f), Lines{});
  EXPECT_EQ(Frame(0.125f), (Lines{"End walk", "Dispose walk"})) << "the update after the 0.2 s mix is done";
}

// With no frame between the two calls there is no pose of "walk" to fade from. It is ended and
// disposed inside the second call, before "hit" starts, and nothing is linked as mixing.
TEST_F(AnimationStateTest, EntryNeverAppliedIsReplacedNotMixed) {
  state.SetAnimation(0, "walk", true);
  journal.Take();
  TrackEntry hit = state.SetAnimation(0, "hit", false);
  EXPECT_EQ(journal.Take(), (Lines{"Interrupt walk", "End walk", "Dispose walk", "Start hit"}));
  EXPECT_FALSE(hit.mixingFrom());
}

TEST_F(AnimationStateTest, PositiveDelayStartsTheQueuedEntryAfterThatMuchTrackTime) {
  state.SetAnimation(0, "idle", true);
  state.AddAnimation(0, "hit", false, 0.5f);
  journal.Take();
  EXPECT_EQ(Frame(0.25f), Lines{});
  EXPECT_EQ(Frame(0.25f), Lines{}) << "the switch tests last frame's track time";
  // This frame sees a track time of 0.5, which meets the delay exactly. Nothing is left over, so
  // the new entry begins with just this frame's 0.25 s.
  EXPECT_EQ(Frame(0.25f), (Lines{"Interrupt idle", "Start hit"}));
  EXPECT_FLOAT_EQ(state.GetCurrent(0).trackTime(), 0.25f) << "leftover time is carried";
}

// At scale 0 the track time of "hit" stays put, so the queued entry's wait does not run out, even
// after 2.5 s of frames.
TEST_F(AnimationStateTest, ZeroTimeScaleFreezesTheEntryAndItsSuccessor) {
  TrackEntry hit = state.SetAnimation(0, "hit", false);
  hit.SetTimeScale(0.f);
  state.AddAnimation(0, "walk", true, 0.f);
  journal.Take();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Frame(0.25f), Lines{});
  EXPECT_EQ(state.GetCurrent(0), hit);
}

TEST_F(AnimationStateTest, ListenersMayChainAnimationsFromComplete) {
  // The game chains "when X completes, play Y" this way; Y must start in the same update.
  TrackEntry take = state.SetAnimation(0, "take", false);
  take.OnComplete([this](TrackEntry) { state.SetAnimation(0, "idle", true); });
  journal.Take();
  // Stops at 0.5 s, short of the end; the "grip" line it produces is dropped, leaving the next
  // frame to show only the completion and the chained start.
  Frame(0.5f);
  EXPECT_EQ(Frame(0.25f), (Lines{"Event raised", "Complete take", "Interrupt take", "Start idle"}));
  EXPECT_EQ(state.GetCurrent(0).animationName(), "idle");
}

// Tracks run from 0 to kMaxTracks - 1, so both -1 and kMaxTracks are refused. Each refused call
// returns an invalid handle and logs one error, which makes the three counted below.
TEST_F(AnimationStateTest, UnknownNamesAndTracksAreLoggedNotThrown) {
  LogCapture log;
  EXPECT_FALSE(state.SetAnimation(0, "jump", false));
  EXPECT_FALSE(state.AddAnimation(-1, "hit", false, 0.f));
  EXPECT_FALSE(state.SetEmptyAnimation(AnimationState::kMaxTracks, 0.2f));
  EXPECT_TRUE(log.Contains("skeleton 'hero': no animation named 'jump'"));
  EXPECT_EQ(log.count(LogLevel::Error), 3);
  TrackEntry stale;
  stale.SetTimeScale(2.f);  // a default handle is just invalid
  // An invalid handle reads 0, not the 1 of a fresh entry, so code that reads through one cannot
  // take it for a playing entry.
  EXPECT_EQ(stale.timeScale(), 0.f);
}

}  // namespace
