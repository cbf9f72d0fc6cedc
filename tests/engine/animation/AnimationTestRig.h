/*
 * Supplies one JSON clip table and a recorder that turns animation notifications into text lines.
 * The table's single rig carries an animator part and a skeleton part, so the Animator tests and
 * the AnimationState tests run on the same data. A state test loads the table, builds a state from
 * the rig's skeleton and attaches the journal; it then advances the state and takes the lines
 * gathered since the last take. The attached listeners write into the journal through its address,
 * so it has to stay where it is while the state can still notify.
 */
#pragma once
// Small rigs and a notification journal shared by the animation tests.

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/animation/AnimationState.h"
#include "engine/animation/ClipTable.h"
#include "engine/animation/SkeletonData.h"

namespace animtest {

// "hit": 1 s, events "impact" at 0.5 and "end" at 1.0 (the reference timing case); "walk": a
// 0.5 s loop with "step" at 0.25; "take": 0.75 s with "grip" at 0.25 and "raised" at 0.75.
inline constexpr const char* kRigJson = R"({
  "controllers": {
    "enemy": {
      "default": "Idle",
      "bools": { "angry": false },
      "floats": { "Blend Run": 0 },
      "states": {
        "Idle": {},
        "Walk": {},
        "Attack": {},
        "Dead": { "next": null, "anyState": false },
        "Run": { "blend": { "parameter": "Blend Run", "motions": [
          { "clip": "RunBack", "threshold": -1 }, { "clip": "RunForward", "threshold": 1 } ] } }
      },
      "transitions": [
        { "trigger": "Dead", "to": "Dead" },
        { "trigger": "Walk", "to": "Walk" },
        { "trigger": "Attack", "to": "Attack" },
        { "trigger": "Run", "to": "Run" },
        { "when": { "angry": true }, "from": ["Idle"], "to": "Walk" }
      ]
    }
  },
  "rigs": {
    "hero": {
      "animator": {
        "controller": "enemy",
        "clips": {
          "Idle": { "length": 1.0, "loop": true },
          "Walk": { "length": 0.5, "loop": true, "events": [ { "name": "Shaking", "time": 0.25 } ] },
          "Attack": { "length": 1.0, "events": [ { "name": "OnDamaging", "time": 0.4 },
                                                 { "name": "EndAnim", "time": 1.0 } ] },
          "Dead": { "length": 0.5 },
          "RunBack": { "length": 0.5, "loop": true },
          "RunForward": { "length": 1.0, "loop": true }
        }
      },
      "skeleton": {
        "defaultMix": 0.2,
        "bones": [ { "name": "root" }, { "name": "aim", "parent": "root", "x": 1.5, "y": 0.5 } ],
        "slots": [
          { "name": "body", "bone": "root", "attachment": "body" },
          { "name": "hat", "bone": "root", "attachment": "hat" },
          { "name": "gun", "bone": "aim", "attachment": null }
        ],
        "skins": {
          "default": { "body": { "body": "body/plain" } },
          "red": { "body": { "body": "body/red" }, "hat": { "hat": "hat/red" } },
          "blue": { "body": { "body": "body/blue" } },
          "cap": { "hat": { "hat": "hat/cap" } }
        },
        "animations": {
          "hit": { "duration": 1.0, "events": [ { "name": "impact", "time": 0.5 }, { "name": "end", "time": 1.0 } ] },
          "walk": { "duration": 0.5, "events": [ { "name": "step", "time": 0.25 } ] },
          "take": { "duration": 0.75, "events": [ { "name": "grip", "time": 0.25 }, { "name": "raised", "time": 0.75 } ] },
          "idle": { "duration": 2.0 }
        }
      }
    }
  }
})";

// Parses the text afresh on each call, so tests do not share a table. EXPECT_TRUE records a parse
// failure with its reason but does not stop, so the caller then receives a null pointer.
inline std::shared_ptr<const engine::ClipTable> LoadRigs() {
  std::string error;
  auto table = engine::ClipTable::Parse(kRigJson, "test-rigs", error);
  EXPECT_TRUE(table) << error;
  return table;
}

// Records every notification of a state as "Kind name" lines.
struct Journal {
  // Oldest first; lines pile up until Take empties them.
  std::vector<std::string> lines;

  void Attach(engine::AnimationState& state) {
    engine::AnimationState::Listener l;
    // Builds one handler per kind of notification. The kind is kept as a bare pointer, which holds
    // because the callers pass string literals; the animation's name is read only when the handler
    // runs, while the entry's handle can still be used.
    auto line = [this](const char* kind) {
      return [this, kind](engine::TrackEntry e) { lines.push_back(fmt::format("{} {}", kind, e.animationName())); };
    };
    l.start = line("Start");
    l.interrupt = line("Interrupt");
    l.end = line("End");
    l.dispose = line("Dispose");
    l.complete = line("Complete");
    // Event lines carry the key's name instead of the animation's: "walk" passing its key gives
    // "Event step".
    l.event = [this](engine::TrackEntry, const engine::AnimationEventKey& key) {
      lines.push_back(fmt::format("Event {}", key.name));
    };
    state.AddListener(std::move(l));
  }
  // Swapping hands over the lines and leaves the journal empty in one step, so two takes in a row
  // do not report the same line twice.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
};

}  // namespace animtest
