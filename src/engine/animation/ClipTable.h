#pragma once
// The animation content of every rig, loaded from content/clips.json (or JSON text). A rig is a
// character or prop keyed by name ("g1", "train", "Type_2", ...) with an animator part, a skeleton
// part, or both. Reads only what it is given; posts nothing.
//
// File format (every object rejects members it does not know):
// {
//   "controllers": { "<controller>": {
//       "default": "<state>",
//       "triggers": ["<name>", ...],                 // optional; triggers used below are implied
//       "bools": { "<name>": false }, "floats": { "<name>": 0 },          // optional
//       "states": { "<state>": {
//           "clip": "<clip>",            // default: the state's own name
//           "speed": 1,                  // optional multiplier
//           "next": "<state>" | null,    // after a non-looping clip ends; default: the default
//                                        // state; null holds the last frame
//           "anyState": true,            // false: only transitions that list it in "from" leave it
//           "blend": { "parameter": "<float>", "motions": [ { "clip": "<clip>", "threshold": 0 } ] } } },
//       "transitions": [ { "trigger": "<name>", "when": { "<bool>": true }, "from": ["<state>"],
//                          "to": "<state>" } ] } },        // first match wins; trigger or when required
//   "rigs": { "<rig>": {
//       "animator": { "controller": "<controller>",
//                     "clips": { "<clip>": { "length": 1.0, "loop": false,
//                                            "events": [ { "name": "OnDamaging", "time": 0.4 } ],
//                                            "bones": {...} } } },          // timelines, as below
//       "skeleton": { "defaultMix": 0.2,
//                     "mixes": [ { "from": "<animation>", "to": "<animation>", "duration": 0.1 } ],
//                     "bones": [ { "name": "root" }, { "name": "aim", "parent": "root", "x": 1, "y": 0,
//                                  "rotation": 0, "scaleX": 1, "scaleY": 1 } ],   // parents first
//                     "slots": [ { "name": "body", "bone": "root", "attachment": "body" | null,
//                                  "color": [1, 1, 1, 1] } ],
//                     "skins": { "default": { "<slot>": { "<attachment>": "<drawn path>" } }, "<skin>": {...} },
//                     "animations": { "<animation>": { "duration": 1.0,
//                                                      "events": [ { "name": "Boom", "time": 0.5 } ],
//                                                      "bones": {...} } } } } }
// }
//
// Bone timelines (of a clip or an animation; a clip's name the bones of its rig's skeleton part):
//   "bones": { "<bone>": { "rotate": [ { "time": 0, "angle": 15, "curve": "smooth" } ],
//                          "translate": [ { "time": 0, "x": 0, "y": 0.1 } ],
//                          "scale": [ { "time": 0, "x": 1, "y": 1 } ] } }
// Values are offsets from the setup pose (degrees, units, factors); keys lie within the
// animation's length in strictly increasing time; "curve" (linear, stepped or smooth) leads to
// the next key.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SkeletonData;
struct AnimatorRig;

class ClipTable {
 public:
  // On failure returns null and sets `error` to "<source>: <member path>: <reason>".
  static std::shared_ptr<const ClipTable> Parse(std::string_view jsonText, std::string_view sourceName,
                                                std::string& error);
  static std::shared_ptr<const ClipTable> LoadFile(const std::filesystem::path& file, std::string& error);

  std::shared_ptr<const SkeletonData> FindSkeleton(std::string_view rig) const;
  std::shared_ptr<const AnimatorRig> FindAnimator(std::string_view rig) const;
  bool HasRig(std::string_view rig) const;
  size_t rigCount() const { return rigs_.size(); }

 private:
  struct Rig {
    std::shared_ptr<const SkeletonData> skeleton;
    std::shared_ptr<const AnimatorRig> animator;
  };
  friend class ClipTableReader;
  std::map<std::string, Rig, std::less<>> rigs_;
};

}  // namespace engine
