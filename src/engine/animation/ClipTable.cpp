/*
 * Turns JSON text into a table of rigs, checking names and ranges as it reads so that the result
 * can refer to states, clips, bones and slots by index. ClipTable::Parse hands the document to a
 * ClipTableReader, which reads the controllers first, then each rig's skeleton and then its
 * animator, because each step looks up names from the ones before. The first problem throws a
 * LoadError with the member path; Parse catches it and returns null with a message, so a half-read
 * table never gets out. The last table read is kept and shared with the next caller that brings
 * the same text.
 */
#include "engine/animation/ClipTable.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <sstream>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorData.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/JsonText.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Thrown by Fail and caught in Parse, which puts the source name in front of the message.
struct LoadError {
  std::string message;
};

// A controller as written, before each rig resolves its clip names.
struct StateSpec {
  std::string name;
  // Still a name, because each rig has its own clip list and so its own index for it.
  std::string clip;
  float speed = 1.f;
  // An index into the controller's states, which are the same for each rig, so it can be resolved
  // before any rig is read.
  int next = -1;
  bool anyState = true;
  int blendParameter = -1;
  // Clip name and threshold of each blend motion in file order; empty for a state without a blend.
  std::vector<std::pair<std::string, float>> motions;
};
// The finished controller beside its unresolved states. Both list the states in the same order, so
// one state index serves controller->stateNames and states alike.
struct ControllerSpec {
  std::shared_ptr<AnimatorController> controller;
  std::vector<StateSpec> states;
};

}  // namespace

// Walks the document keeping the member path, so every error names where it is.
class ClipTableReader {
 public:
  // Keeps a reference only, so the table must outlive the reader.
  explicit ClipTableReader(ClipTable& table) : table_(table) {}

  void Read(const Json& root) {
    ExpectObject(root, {"controllers", "rigs"});
    if (root.contains("controllers")) {
      Scope s(*this, "controllers");
      const Json& all = root["controllers"];
      ExpectObject(all);
      for (const auto& [name, value] : all.items()) {
        Scope c(*this, name);
        // Kept in the reader, not in the table: the rigs take a share of the controller itself,
        // and the specs go away with the reader.
        controllers_.emplace_back(name, ReadController(name, value));
      }
    }
    Scope s(*this, "rigs");
    // Checked inside the scope so that the error reads "rigs: missing member". Controllers may be
    // left out, which suits a table whose rigs have skeletons only.
    if (!root.contains("rigs")) Fail("missing member");
    const Json& rigs = root["rigs"];
    ExpectObject(rigs);
    for (const auto& [name, value] : rigs.items()) {
      Scope r(*this, name);
      if (name.empty()) Fail("a rig needs a name");
      ReadRig(name, value);
    }
  }

 private:
  // Adds a path segment for as long as it lives. The destructor takes it off on a normal exit, an
  // early return and a throw alike, so the path matches the member being read. A copy would pop
  // the same segment twice, hence no copying.
  class Scope {
   public:
    Scope(ClipTableReader& r, std::string segment) : r_(r) { r_.path_.push_back(std::move(segment)); }
    ~Scope() { r_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ClipTableReader& r_;
  };

  // Joins the segments with dots, except that an array index sticks to the name before it:
  // "controllers", "hero", "transitions", "[2]", "when" gives
  // controllers.hero.transitions[2].when.
  std::string Path() const {
    std::string out;
    for (const auto& seg : path_) {
      if (!seg.empty() && seg.front() == '[') {
        out += seg;
        continue;
      }
      if (!out.empty()) out += '.';
      out += seg;
    }
    return out.empty() ? "(document)" : out;
  }

  // The message is built before the throw unwinds any Scope, so it still holds the full path.
  // Being noreturn lets value-returning functions such as Curve end in a Fail.
  [[noreturn]] void Fail(std::string_view reason) const { throw LoadError{fmt::format("{}: {}", Path(), reason)}; }

  // With no allowed list any member name passes, which is meant for objects keyed by authored
  // names such as states or clips. With a list, an unknown member is an error, so a misspelt
  // optional member can't quietly fall back to its default.
  void ExpectObject(const Json& j, std::initializer_list<std::string_view> allowed = {}) const {
    if (!j.is_object()) Fail("must be an object");
    if (allowed.size() == 0) return;
    for (const auto& [key, value] : j.items()) {
      (void)value;
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        Fail(fmt::format("unknown member '{}'", key));
    }
  }

  // The fallback counts only for an absent, optional member. A member that is present must hold a
  // number, so null is an error here and not a way to ask for the default.
  float Number(const Json& obj, const char* key, float fallback, bool required = false) {
    if (!obj.contains(key)) {
      if (required) Fail(fmt::format("missing member '{}'", key));
      return fallback;
    }
    Scope s(*this, key);
    const Json& v = obj[key];
    if (!v.is_number()) Fail("must be a number");
    const float f = v.get<float>();
    // NaN compares false with everything, so it would slip through range tests such as time < 0 ||
    // time > length.
    if (!std::isfinite(f)) Fail("must be a finite number");
    return f;
  }

  bool Bool(const Json& obj, const char* key, bool fallback) {
    if (!obj.contains(key)) return fallback;
    Scope s(*this, key);
    if (!obj[key].is_boolean()) Fail("must be true or false");
    return obj[key].get<bool>();
  }

  // A member that is present must not be empty, so an empty result can only mean that an optional
  // one was absent.
  std::string String(const Json& obj, const char* key, bool required) {
    if (!obj.contains(key)) {
      if (required) Fail(fmt::format("missing member '{}'", key));
      return {};
    }
    Scope s(*this, key);
    if (!obj[key].is_string()) Fail("must be a string");
    std::string v = obj[key].get<std::string>();
    if (v.empty()) Fail("must not be empty");
    return v;
  }

  // ---- controllers ----

  ControllerSpec ReadController(const std::string& name, const Json& j) {
    // The order below matters: parameters come before the states and transitions that name them,
    // and all state names are collected before any state is read in full.
    ExpectObject(j, {"default", "triggers", "bools", "floats", "states", "transitions"});
    ControllerSpec def;
    def.controller = std::make_shared<AnimatorController>();
    AnimatorController& c = *def.controller;
    c.name = name;

    // Triggers, bools and floats share one list and one set of names, so a name used for a trigger
    // can't be used again for a bool. The position in that list is the index that blends, triggers
    // and conditions store.
    auto declare = [&](const std::string& p, AnimatorParameterType type, float value) {
      if (c.FindParameter(p) >= 0) Fail(fmt::format("parameter '{}' is declared twice", p));
      c.parameters.push_back({p, type, value});
    };
    if (j.contains("triggers")) {
      Scope s(*this, "triggers");
      if (!j["triggers"].is_array()) Fail("must be an array of names");
      for (size_t i = 0; i < j["triggers"].size(); ++i) {
        Scope e(*this, fmt::format("[{}]", i));
        const Json& t = j["triggers"][i];
        if (!t.is_string() || t.get<std::string>().empty()) Fail("must be a non-empty string");
        declare(t.get<std::string>(), AnimatorParameterType::Trigger, 0.f);
      }
    }
    if (j.contains("bools")) {
      Scope s(*this, "bools");
      ExpectObject(j["bools"]);
      for (const auto& [p, v] : j["bools"].items()) {
        Scope e(*this, p);
        if (!v.is_boolean()) Fail("must be true or false");
        // Stored as 1 or 0 so that one float field holds the default of every parameter type.
        declare(p, AnimatorParameterType::Bool, v.get<bool>() ? 1.f : 0.f);
      }
    }
    if (j.contains("floats")) {
      Scope s(*this, "floats");
      ExpectObject(j["floats"]);
      for (const auto& [p, v] : j["floats"].items()) {
        Scope e(*this, p);
        if (!v.is_number()) Fail("must be a number");
        declare(p, AnimatorParameterType::Float, v.get<float>());
      }
    }

    {
      Scope s(*this, "states");
      if (!j.contains("states")) Fail("missing member");
      ExpectObject(j["states"]);
      if (j["states"].empty()) Fail("a controller needs at least one state");
      // A first pass over the names only, so that "next" may point to a state further down the
      // file. The ordered JSON type keeps file order, which makes a state's index its position in
      // the file.
      for (const auto& [stateName, v] : j["states"].items()) c.stateNames.push_back(stateName);
    }
    // The index returned is valid for stateNames, for def.states and for the states of each rig
    // built from this controller. An unknown name fails, so callers need no check for -1.
    auto stateIndex = [&](const std::string& s) -> int {
      auto it = std::find(c.stateNames.begin(), c.stateNames.end(), s);
      if (it == c.stateNames.end()) Fail(fmt::format("unknown state '{}'", s));
      return static_cast<int>(it - c.stateNames.begin());
    };
    // Resolved before the states are read, because it is the "next" of each state that doesn't
    // give one.
    c.defaultState = stateIndex(String(j, "default", true));

    {
      Scope s(*this, "states");
      for (const auto& [stateName, v] : j["states"].items()) {
        Scope st(*this, stateName);
        ExpectObject(v, {"clip", "speed", "next", "anyState", "blend"});
        StateSpec state;
        state.name = stateName;
        // A state without a "clip" plays the clip of its own name: state "run" looks for clip
        // "run" in each rig.
        state.clip = v.contains("clip") ? String(v, "clip", true) : stateName;
        state.speed = Number(v, "speed", 1.f);
        if (state.speed < 0.f) Fail("speed must not be negative");
        state.anyState = Bool(v, "anyState", true);
        // Leaving "next" out and setting it to null differ: without it the state goes on to the
        // default state, while null stores -1.
        state.next = c.defaultState;
        if (v.contains("next")) {
          Scope n(*this, "next");
          if (v["next"].is_null()) {
            state.next = -1;
          } else {
            if (!v["next"].is_string()) Fail("must be a state name or null");
            state.next = stateIndex(v["next"].get<std::string>());
          }
        }
        if (v.contains("blend")) {
          Scope b(*this, "blend");
          const Json& blend = v["blend"];
          ExpectObject(blend, {"parameter", "motions"});
          const std::string param = String(blend, "parameter", true);
          state.blendParameter = c.FindParameter(param);
          // The index is tested before the type, since -1 would read outside the parameter list.
          if (state.blendParameter < 0 || c.parameters[state.blendParameter].type != AnimatorParameterType::Float)
            Fail(fmt::format("'{}' is not a declared float", param));
          Scope m(*this, "motions");
          if (!blend.contains("motions") || !blend["motions"].is_array() || blend["motions"].empty())
            Fail("must be a non-empty array");
          for (size_t i = 0; i < blend["motions"].size(); ++i) {
            Scope e(*this, fmt::format("[{}]", i));
            const Json& motion = blend["motions"][i];
            ExpectObject(motion, {"clip", "threshold"});
            // Motions stay in file order and are not sorted by threshold, so code that reads them
            // can't count on rising thresholds.
            state.motions.emplace_back(String(motion, "clip", true), Number(motion, "threshold", 0.f, true));
          }
          // A blend overrides the clip chosen above. The rig then needs no clip named after the
          // state, only those of the motions.
          state.clip = state.motions.front().first;
        }
        def.states.push_back(std::move(state));
      }
    }

    if (j.contains("transitions")) {
      Scope s(*this, "transitions");
      if (!j["transitions"].is_array()) Fail("must be an array");
      for (size_t i = 0; i < j["transitions"].size(); ++i) {
        Scope e(*this, fmt::format("[{}]", i));
        const Json& t = j["transitions"][i];
        ExpectObject(t, {"trigger", "when", "from", "to"});
        AnimatorTransition tr;
        tr.to = stateIndex(String(t, "to", true));
        if (t.contains("trigger")) {
          const std::string trig = String(t, "trigger", true);
          int p = c.FindParameter(trig);
          // A trigger may be used without being declared: its first use adds it at the end of the
          // list, so indices already handed out stay valid. With three parameters declared, the
          // new one gets index 3. Bools and floats must be declared, as a default value has to
          // come from somewhere.
          if (p < 0) {
            c.parameters.push_back({trig, AnimatorParameterType::Trigger, 0.f});
            p = static_cast<int>(c.parameters.size()) - 1;
          } else if (c.parameters[p].type != AnimatorParameterType::Trigger) {
            Scope tt(*this, "trigger");
            Fail(fmt::format("'{}' is declared as a bool or float, not a trigger", trig));
          }
          tr.trigger = p;
        }
        if (t.contains("when")) {
          Scope w(*this, "when");
          ExpectObject(t["when"]);
          for (const auto& [p, v] : t["when"].items()) {
            Scope pp(*this, p);
            const int idx = c.FindParameter(p);
            // Conditions test bools only; a trigger or float named here is an error, even though
            // all of them share the same list.
            if (idx < 0 || c.parameters[idx].type != AnimatorParameterType::Bool)
              Fail(fmt::format("'{}' is not a declared bool", p));
            if (!v.is_boolean()) Fail("must be true or false");
            tr.conditions.push_back({idx, v.get<bool>()});
          }
        }
        // With neither, the transition would have nothing to wait for.
        if (tr.trigger < 0 && tr.conditions.empty()) Fail("a transition needs a trigger or a condition");
        // An empty array has the same effect as no "from" at all: ReadAnimator then goes by each
        // state's anyState flag.
        if (t.contains("from")) {
          Scope f(*this, "from");
          if (!t["from"].is_array()) Fail("must be an array of state names");
          for (const auto& s : t["from"]) {
            if (!s.is_string()) Fail("must be an array of state names");
            tr.from.push_back(stateIndex(s.get<std::string>()));
          }
        }
        c.transitions.push_back(std::move(tr));
      }
    }
    return def;
  }

  // ---- rigs ----

  void ReadRig(const std::string& name, const Json& j) {
    // A part that is left out stays null in the table, so FindSkeleton or FindAnimator can return
    // null for a rig that HasRig reports as present.
    ExpectObject(j, {"animator", "skeleton"});
    if (!j.contains("animator") && !j.contains("skeleton")) Fail("a rig needs an animator or a skeleton");
    ClipTable::Rig rig;
    // The skeleton first: the animator's clips may move its bones.
    if (j.contains("skeleton")) {
      Scope s(*this, "skeleton");
      rig.skeleton = ReadSkeleton(name, j["skeleton"]);
    }
    if (j.contains("animator")) {
      Scope s(*this, "animator");
      // The raw pointer is only borrowed to look up bone names during this call, and is null when
      // the rig has no skeleton.
      rig.animator = ReadAnimator(name, j["animator"], rig.skeleton.get());
    }
    table_.rigs_.emplace(name, std::move(rig));
  }

  // Serves both animator clips and skeleton animations. Both ends of the range are allowed: with a
  // length of 0.5 an event at 0.5 passes and one at 0.6 fails.
  std::vector<AnimatorClipEvent> ReadClipEvents(const Json& obj, float length) {
    std::vector<AnimatorClipEvent> events;
    if (!obj.contains("events")) return events;
    Scope s(*this, "events");
    if (!obj["events"].is_array()) Fail("must be an array");
    for (size_t i = 0; i < obj["events"].size(); ++i) {
      Scope e(*this, fmt::format("[{}]", i));
      const Json& ev = obj["events"][i];
      ExpectObject(ev, {"name", "time"});
      AnimatorClipEvent key{String(ev, "name", true), Number(ev, "time", 0.f, true)};
      if (key.time < 0.f || key.time > length) {
        // Number has already closed its own scope, so the segment is added again to make the path
        // end in events[1].time, not events[1].
        Scope t(*this, "time");
        Fail(fmt::format("{} is outside the clip (0 to {})", key.time, length));
      }
      events.push_back(std::move(key));
    }
    // Events may be written in any order. The stable sort keeps events with equal times in file
    // order, which a plain sort would not promise.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return events;
  }

  // Comparing a JSON value of another type with these strings is simply false, so a number or null
  // ends at the same error as an unknown word.
  BoneCurve Curve(const Json& key) {
    if (!key.contains("curve")) return BoneCurve::Linear;
    Scope s(*this, "curve");
    const Json& c = key["curve"];
    if (c == "linear") return BoneCurve::Linear;
    if (c == "stepped") return BoneCurve::Stepped;
    if (c == "smooth") return BoneCurve::Smooth;
    Fail("must be \"linear\", \"stepped\" or \"smooth\"");
  }

  // "bones": { "<bone>": { "rotate": [{"time": 0, "angle": 15}], "translate": [{"time": 0, "x": 0, "y": 0.1}],
  //                         "scale": [{"time": 0, "x": 1, "y": 1}] } }, each key with an optional "curve".
  std::vector<BoneTimeline> ReadTimelines(const Json& obj, float length, const SkeletonData* skeleton) {
    std::vector<BoneTimeline> timelines;
    if (!obj.contains("bones")) return timelines;
    Scope s(*this, "bones");
    // This catches a rig without a skeleton part. A skeleton that lists no bones gets past it and
    // fails at the bone lookup below.
    if (!skeleton) Fail("moves bones, but the rig has no skeleton with bones");
    ExpectObject(obj["bones"]);
    for (const auto& [boneName, properties] : obj["bones"].items()) {
      Scope b(*this, boneName);
      const int bone = skeleton->FindBoneIndex(boneName);
      if (bone < 0) Fail(fmt::format("the rig has no bone named '{}'", boneName));
      ExpectObject(properties, {"rotate", "translate", "scale"});
      for (const auto& [propertyName, keys] : properties.items()) {
        Scope p(*this, propertyName);
        BoneTimeline timeline;
        timeline.bone = bone;
        // The member check above let only three names through, so the last branch can only be
        // "scale".
        timeline.property = propertyName == "rotate"      ? BoneProperty::Rotate
                            : propertyName == "translate" ? BoneProperty::Translate
                                                          : BoneProperty::Scale;
        if (!keys.is_array() || keys.empty()) Fail("must be a non-empty array of keys");
        // An axis left out of a key takes the value that changes nothing: a scale key with only
        // "y": 2 gets x = 1, and a translate key with only "y": 2 gets x = 0.
        const float neutral = timeline.property == BoneProperty::Scale ? 1.f : 0.f;
        for (size_t i = 0; i < keys.size(); ++i) {
          Scope k(*this, fmt::format("[{}]", i));
          const Json& key = keys[i];
          BoneKey out;
          if (timeline.property == BoneProperty::Rotate) {
            ExpectObject(key, {"time", "angle", "curve"});
            // Rotation uses x alone; y stays at 0 and ApplyBoneTimelines ignores it.
            out.x = Number(key, "angle", 0.f, true);
          } else {
            ExpectObject(key, {"time", "x", "y", "curve"});
            if (!key.contains("x") && !key.contains("y")) Fail("a key needs an \"x\" or a \"y\"");
            out.x = Number(key, "x", neutral);
            out.y = Number(key, "y", neutral);
          }
          out.time = Number(key, "time", 0.f, true);
          out.curve = Curve(key);
          Scope t(*this, "time");
          if (out.time < 0.f || out.time > length)
            Fail(fmt::format("{} is outside the animation (0 to {})", out.time, length));
          // Unlike events, keys are not sorted but must already rise, because Sample walks them
          // front to back. Keys at 0, 0.2 and 0.2 fail at the third. On the first key the list is
          // empty and there is nothing to compare with.
          if (!timeline.keys.empty() && out.time <= timeline.keys.back().time)
            Fail(fmt::format("{} is not after the previous key's time ({}): keys go in time order", out.time,
                             timeline.keys.back().time));
          timeline.keys.push_back(out);
        }
        timelines.push_back(std::move(timeline));
      }
    }
    return timelines;
  }

  // Binds a controller to one rig. The controller is shared as it is, while the states are built
  // anew for each rig, because the same clip name can sit at a different index in another rig's
  // clip list.
  std::shared_ptr<const AnimatorRig> ReadAnimator(const std::string& name, const Json& j,
                                                  const SkeletonData* skeleton) {
    ExpectObject(j, {"controller", "clips"});
    auto rig = std::make_shared<AnimatorRig>();
    rig->name = name;
    const std::string controllerName = String(j, "controller", true);
    const ControllerSpec* def = nullptr;
    // The pointer into controllers_ stays valid, since Read fills that list completely before it
    // reads the first rig.
    for (const auto& [n, c] : controllers_)
      if (n == controllerName) def = &c;
    if (!def) {
      Scope s(*this, "controller");
      Fail(fmt::format("unknown controller '{}'", controllerName));
    }
    rig->controller = def->controller;
    {
      Scope s(*this, "clips");
      if (!j.contains("clips")) Fail("missing member");
      ExpectObject(j["clips"]);
      for (const auto& [clipName, v] : j["clips"].items()) {
        Scope c(*this, clipName);
        ExpectObject(v, {"length", "loop", "events", "bones"});
        AnimatorClip clip;
        clip.name = clipName;
        clip.length = Number(v, "length", 1.f, true);
        // Zero is refused here, whereas a skeleton animation may have a duration of 0.
        if (clip.length <= 0.f) Fail("length must be greater than 0");
        clip.loop = Bool(v, "loop", false);
        clip.events = ReadClipEvents(v, clip.length);
        clip.timelines = ReadTimelines(v, clip.length, skeleton);
        rig->clips.push_back(std::move(clip));
      }
    }
    // Looks up a clip by name among this rig's clips, which must all be read by now. The state
    // name serves only the error message.
    auto clipIndex = [&](const std::string& stateName, const std::string& clip) -> int {
      for (size_t i = 0; i < rig->clips.size(); ++i)
        if (rig->clips[i].name == clip) return static_cast<int>(i);
      // Points the error at the rig's "clips", where the absent clip would be added, although the
      // name comes from the controller.
      Scope s(*this, "clips");
      Fail(fmt::format("state '{}' of controller '{}' plays clip '{}', which this rig does not define", stateName,
                       controllerName, clip));
    };
    for (const StateSpec& st : def->states) {
      AnimatorState state;
      state.name = st.name;
      state.clip = clipIndex(st.name, st.clip);
      state.speed = st.speed;
      state.next = st.next;
      state.anyState = st.anyState;
      state.blendParameter = st.blendParameter;
      for (const auto& [clip, threshold] : st.motions) state.blend.push_back({clipIndex(st.name, clip), threshold});
      rig->states.push_back(std::move(state));
    }
    // Works out for each state which transitions may leave it, so that "from" lists need not be
    // searched again later. Take transition 0 without "from" and transition 1 from state 2: state
    // 2 gets {0, 1}, or only {1} when its anyState is false. Indices go in rising order, which
    // keeps the controller's priority.
    const auto& transitions = rig->controller->transitions;
    for (size_t si = 0; si < rig->states.size(); ++si) {
      AnimatorState& state = rig->states[si];
      for (size_t ti = 0; ti < transitions.size(); ++ti) {
        const std::vector<int>& from = transitions[ti].from;
        // Being named in "from" is enough by itself; anyState counts only for transitions without
        // a list.
        const bool leaves = from.empty() ? state.anyState
                                         : std::find(from.begin(), from.end(), static_cast<int>(si)) != from.end();
        if (leaves) state.leaving.push_back(static_cast<int>(ti));
      }
    }
    return rig;
  }

  // The sections are read in order of dependence: slots name bones, skins name slots, animations
  // name bones, and mixes name animations. Moving one ahead of what it names would make its
  // lookups fail.
  std::shared_ptr<const SkeletonData> ReadSkeleton(const std::string& name, const Json& j) {
    ExpectObject(j, {"defaultMix", "mixes", "bones", "slots", "skins", "animations"});
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    data->defaultMix = Number(j, "defaultMix", 0.2f);
    if (data->defaultMix < 0.f) {
      Scope s(*this, "defaultMix");
      Fail("must not be negative");
    }

    if (j.contains("bones")) {
      Scope s(*this, "bones");
      if (!j["bones"].is_array()) Fail("must be an array");
      for (size_t i = 0; i < j["bones"].size(); ++i) {
        Scope e(*this, fmt::format("[{}]", i));
        const Json& b = j["bones"][i];
        ExpectObject(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
        BoneData bone;
        bone.name = String(b, "name", true);
        if (data->FindBoneIndex(bone.name) >= 0) Fail(fmt::format("bone '{}' is defined twice", bone.name));
        if (b.contains("parent")) {
          const std::string parent = String(b, "parent", true);
          // Only bones already read can be found, and this one isn't added yet. So a parent's
          // index is below its child's, and a bone can't be its own parent or part of a loop.
          bone.parent = data->FindBoneIndex(parent);
          if (bone.parent < 0) Fail(fmt::format("parent '{}' must be a bone listed before this one", parent));
        }
        bone.x = Number(b, "x", 0.f);
        bone.y = Number(b, "y", 0.f);
        bone.rotation = Number(b, "rotation", 0.f);
        bone.scaleX = Number(b, "scaleX", 1.f);
        bone.scaleY = Number(b, "scaleY", 1.f);
        data->bones.push_back(std::move(bone));
      }
      // Runs after the loop, when every bone and its parent index are in place.
      data->ComputeSetupTransforms();
    }
    if (j.contains("slots")) {
      Scope s(*this, "slots");
      if (!j["slots"].is_array()) Fail("must be an array");
      for (size_t i = 0; i < j["slots"].size(); ++i) {
        Scope e(*this, fmt::format("[{}]", i));
        const Json& sl = j["slots"][i];
        ExpectObject(sl, {"name", "bone", "attachment", "color"});
        SlotData slot;
        slot.name = String(sl, "name", true);
        if (data->FindSlotIndex(slot.name) >= 0) Fail(fmt::format("slot '{}' is defined twice", slot.name));
        const std::string bone = String(sl, "bone", true);
        slot.bone = data->FindBoneIndex(bone);
        if (slot.bone < 0) Fail(fmt::format("unknown bone '{}'", bone));
        // A null attachment reads as an absent one and leaves the slot's default.
        if (sl.contains("attachment") && !sl["attachment"].is_null()) slot.attachment = String(sl, "attachment", true);
        if (sl.contains("color")) {
          Scope c(*this, "color");
          const Json& col = sl["color"];
          if (!col.is_array() || (col.size() != 3 && col.size() != 4)) Fail("must be [r, g, b] or [r, g, b, a]");
          // Starts at 1 so that a colour of three components is opaque: [1, 0.5, 0] becomes (1,
          // 0.5, 0, 1).
          float v[4] = {1.f, 1.f, 1.f, 1.f};
          for (size_t k = 0; k < col.size(); ++k) {
            if (!col[k].is_number() || col[k].get<float>() < 0.f || col[k].get<float>() > 1.f)
              Fail("components must be numbers from 0 to 1");
            v[k] = col[k].get<float>();
          }
          slot.color = {v[0], v[1], v[2], v[3]};
        }
        data->slots.push_back(std::move(slot));
      }
    }
    if (j.contains("skins")) {
      Scope s(*this, "skins");
      ExpectObject(j["skins"]);
      for (const auto& [skinName, v] : j["skins"].items()) {
        Scope sk(*this, skinName);
        if (skinName.empty()) Fail("a skin needs a name");
        // The name "default" fills the skin that the skeleton data already holds; any other name
        // adds a new one to skins.
        Skin* skin = &data->defaultSkin;
        if (skinName != "default") {
          data->skins.push_back(std::make_unique<Skin>(skinName));
          skin = data->skins.back().get();
        }
        ExpectObject(v);
        for (const auto& [slotName, attachments] : v.items()) {
          Scope sl(*this, slotName);
          const int slot = data->FindSlotIndex(slotName);
          if (slot < 0) Fail(fmt::format("unknown slot '{}'", slotName));
          ExpectObject(attachments);
          for (const auto& [attachment, path] : attachments.items()) {
            Scope a(*this, attachment);
            if (!path.is_string() || path.get<std::string>().empty()) Fail("must be the drawn attachment's name");
            // Filed under the slot's index and the attachment's name, with the name of what is
            // drawn as the value, so skins can give one attachment name different looks.
            skin->SetAttachment(slot, attachment, path.get<std::string>());
          }
        }
      }
    }
    {
      Scope s(*this, "animations");
      // Unlike bones, slots and skins, this member is required, though it may be an empty object.
      if (!j.contains("animations")) Fail("missing member");
      ExpectObject(j["animations"]);
      for (const auto& [animName, v] : j["animations"].items()) {
        Scope a(*this, animName);
        ExpectObject(v, {"duration", "events", "bones"});
        AnimationData anim;
        anim.name = animName;
        anim.duration = Number(v, "duration", 0.f, true);
        // Zero is allowed. Events and keys must then all sit at time 0, which leaves room for one
        // key per timeline.
        if (anim.duration < 0.f) Fail("duration must not be negative");
        for (auto& e : ReadClipEvents(v, anim.duration)) anim.events.push_back({std::move(e.name), e.time});
        anim.timelines = ReadTimelines(v, anim.duration, data.get());
        data->animations.push_back(std::move(anim));
      }
    }
    // Read last because a mix stores positions in data->animations, which must not be reordered
    // from here on.
    if (j.contains("mixes")) {
      Scope s(*this, "mixes");
      if (!j["mixes"].is_array()) Fail("must be an array");
      for (size_t i = 0; i < j["mixes"].size(); ++i) {
        Scope e(*this, fmt::format("[{}]", i));
        const Json& m = j["mixes"][i];
        ExpectObject(m, {"from", "to", "duration"});
        auto animIndex = [&](const char* key) {
          const std::string n = String(m, key, true);
          const AnimationData* a = data->FindAnimation(n);
          if (!a) Fail(fmt::format("unknown animation '{}'", n));
          // The distance from the vector's first element is the animation's index.
          return static_cast<int>(a - data->animations.data());
        };
        SkeletonData::Mix mix{animIndex("from"), animIndex("to"), Number(m, "duration", 0.f, true)};
        if (mix.duration < 0.f) Fail("duration must not be negative");
        data->mixes.push_back(mix);
      }
    }
    return data;
  }

  ClipTable& table_;
  // From the document's root down to the member being read; only Scope changes it.
  std::vector<std::string> path_;
  std::vector<std::pair<std::string, ControllerSpec>> controllers_;
};

namespace {
// The last text read and its table: the content check and the animation library both read the
// same clips at start-up, and a table never changes once read.
struct LastClipTable {
  // Guards both fields below, which must change together.
  std::mutex mutex;
  std::string text;
  std::shared_ptr<const ClipTable> table;
};
// Built on the first call, which C++ guarantees to happen once even when threads race for it.
LastClipTable& LastRead() {
  static LastClipTable last;
  return last;
}
}  // namespace

// Either returns a table and clears error, or returns null and sets it. A table may be shared with
// other callers, which is why it is const.
std::shared_ptr<const ClipTable> ClipTable::Parse(std::string_view jsonText, std::string_view sourceName,
                                                  std::string& error) {
  LastClipTable& last = LastRead();
  {
    std::lock_guard lock(last.mutex);
    // Before the first success the stored text is empty and there is no table. Without the pointer
    // test, empty input would match it and return null with no error.
    if (last.table && last.text == jsonText) {
      error.clear();
      return last.table;
    }
  }
  // The lock is not held while parsing. Two threads may therefore parse the same text at once;
  // each gets a complete table, and the one that finishes last stays stored.
  Json root;
  std::string parseError;
  if (!ParseJson(jsonText, root, parseError)) {
    error = fmt::format("{}: not valid JSON: {}", sourceName, parseError);
    return nullptr;
  }
  auto table = std::make_shared<ClipTable>();
  try {
    ClipTableReader(*table).Read(root);
  } catch (const LoadError& e) {
    error = fmt::format("{}: {}", sourceName, e.message);
    // The partly filled table is dropped here and the stored one is left alone.
    return nullptr;
  } catch (const Json::exception& e) {
    // Errors raised by the JSON library itself carry no member path, so the message has only the
    // source name and the library's text.
    error = fmt::format("{}: {}", sourceName, e.what());
    return nullptr;
  }
  error.clear();
  // Only a success is stored, so text that fails is parsed again each time and gives its error
  // each time.
  std::lock_guard lock(last.mutex);
  last.text.assign(jsonText);
  last.table = table;
  return table;
}

std::shared_ptr<const ClipTable> ClipTable::LoadFile(const std::filesystem::path& file, std::string& error) {
  // Binary mode passes the bytes on without line-ending conversion.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot be opened", file.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The stored table is matched by content alone: a second file with the same text gets the same
  // table, whatever its name.
  return Parse(text.str(), file.string(), error);
}

// Null means either an unknown rig or one without a skeleton; HasRig tells them apart. The result
// shares ownership, so it stays usable after the table is gone.
std::shared_ptr<const SkeletonData> ClipTable::FindSkeleton(std::string_view rig) const {
  auto it = rigs_.find(rig);
  return it == rigs_.end() ? nullptr : it->second.skeleton;
}

std::shared_ptr<const AnimatorRig> ClipTable::FindAnimator(std::string_view rig) const {
  auto it = rigs_.find(rig);
  return it == rigs_.end() ? nullptr : it->second.animator;
}

bool ClipTable::HasRig(std::string_view rig) const { return rigs_.find(rig) != rigs_.end(); }

}  // namespace engine
