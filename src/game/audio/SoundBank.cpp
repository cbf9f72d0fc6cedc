/*
 * Reads sound descriptions from JSON into a table with one optional slot per Sound. Load fetches
 * the text and gives it to Parse, which passes each voice to ParseVoice and gathers the problems
 * found. A sound with a problem is left out while the others are kept, so a bank can be partly
 * filled. RegisterClipLengths is a separate step, to be called once the bank is in use.
 */
#include "game/audio/SoundBank.h"

#include <fmt/format.h>

#include "engine/audio/AudioClips.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/JsonText.h"
#include "game/data/ContentJson.h"

using nlohmann::json;
namespace cj = content_json;

// The words accepted for a voice's "wave", tied to SynthWave's values by position. The
// specialisation has to stand before the first use of EnumNames<SynthWave>, here in ParseVoice.
template <>
struct EnumNames<SynthWave> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 5> names{"sine", "square", "triangle", "saw", "noise"};
};

namespace {

constexpr double kMaxLengthSeconds = 60.0;
constexpr size_t kMaxVoices = 16;

// Reads one voice; false when it is unusable (reported).
bool ParseVoice(const json& v, const std::string& path, const SoundSynth& sound, SynthVoice& voice, ContentIssues* is) {
  if (!v.is_object()) {
    cj::Report(is, path, "must be an object");
    return false;
  }
  // The list is shared by the whole parse, so this voice is judged by whether the list grows from
  // here.
  size_t before = is->size();
  cj::CheckMembers(
      v, path,
      {"wave", "frequency", "frequencyEnd", "start", "duration", "gain", "attack", "decay", "sustain", "release"}, is);
  cj::ReadEnumName(v, "wave", path, voice.wave, is, true);
  bool tone = voice.wave != SynthWave::noise;
  cj::ReadFloat(v, "frequency", path, voice.frequency, 20.0, 20000.0, is, tone);
  // Set before the read so that a voice without "frequencyEnd" holds one pitch: 440 ends at 440.
  voice.frequencyEnd = voice.frequency;
  cj::ReadFloat(v, "frequencyEnd", path, voice.frequencyEnd, 20.0, 20000.0, is);
  cj::ReadFloat(v, "start", path, voice.start, 0.0, kMaxLengthSeconds, is);
  // The default fills the rest of the sound, so start must be read first: length 2 and start 0.5
  // give 1.5. A start at or past the end gives 0 or less, which the check below refuses.
  voice.duration = sound.length - voice.start;
  cj::ReadFloat(v, "duration", path, voice.duration, 0.0, kMaxLengthSeconds, is);
  cj::ReadFloat(v, "gain", path, voice.gain, 0.0, 1.0, is);
  cj::ReadFloat(v, "attack", path, voice.attack, 0.0, kMaxLengthSeconds, is);
  cj::ReadFloat(v, "decay", path, voice.decay, 0.0, kMaxLengthSeconds, is);
  cj::ReadFloat(v, "sustain", path, voice.sustain, 0.0, 1.0, is);
  cj::ReadFloat(v, "release", path, voice.release, 0.0, kMaxLengthSeconds, is);
  // The fit test needs sound numbers, so a voice with a bad one stops here and is not reported a
  // second time.
  if (is->size() != before) return false;
  // A little slack so that decimal sums such as 0.1 + 0.2 fit a length of 0.3.
  if (voice.duration <= 0.f || voice.start + voice.duration > sound.length + 1e-4f) {
    cj::Report(is, path,
               fmt::format("start {} + duration {} must lie within the sound's length {}", voice.start, voice.duration,
                           sound.length));
    return false;
  }
  return true;
}

}  // namespace

SoundBank SoundBank::Parse(std::string_view text, std::string_view fileName, ContentIssues& issues) {
  SoundBank bank;
  // Kept apart from the caller's list, so the found.empty() tests concern this text alone and
  // earlier issues cannot stop the parse.
  ContentIssues found;
  ContentIssues* is = &found;
  json root;
  std::string parseError;
  if (!engine::ParseJson(text, root, parseError)) cj::Report(is, "", "not valid JSON (" + parseError + ")");
  if (found.empty() && !root.is_object()) cj::Report(is, "", "must be a JSON object with a \"sounds\" member");
  if (found.empty()) {
    // An extra top-level member is reported, but the sounds are still read.
    cj::CheckMembers(root, "", {"sounds"}, is);
    auto sounds = root.find("sounds");
    if (sounds == root.end()) {
      cj::Report(is, "sounds", "missing");
    } else if (!sounds->is_object()) {
      cj::Report(is, "sounds", "must be an object keyed by sound name");
    } else {
      for (auto it = sounds->begin(); it != sounds->end(); ++it) {
        std::string path = cj::Member("sounds", it.key());
        std::optional<Sound> id = EnumFromName<Sound>(it.key());
        if (!id) {
          cj::Report(is, path, "unknown sound (expected one of " + EnumNameList<Sound>() + ")");
          continue;
        }
        const json& s = it.value();
        if (!s.is_object()) {
          cj::Report(is, path, "must be an object");
          continue;
        }
        // Counted per sound, so a problem in one does not bar the next: with 2 found so far, a
        // good sound still ends at 2 and is stored.
        size_t before = found.size();
        SoundSynth synth;
        cj::CheckMembers(s, path, {"length", "loop", "gain", "voices"}, is);
        bool lengthOk = cj::ReadFloat(s, "length", path, synth.length, 0.001, kMaxLengthSeconds, is, true);
        if (auto loop = s.find("loop"); loop != s.end()) {
          if (loop->is_boolean())
            synth.loop = loop->get<bool>();
          else
            cj::Report(is, cj::Member(path, "loop"), "must be true or false");
        }
        cj::ReadFloat(s, "gain", path, synth.gain, 0.0, 1.0, is);
        auto voices = s.find("voices");
        if (voices == s.end()) {
          cj::Report(is, cj::Member(path, "voices"), "missing");
        } else if (!voices->is_array() || voices->empty() || voices->size() > kMaxVoices) {
          cj::Report(is, cj::Member(path, "voices"), fmt::format("must be an array of 1 to {} voices", kMaxVoices));
        } else if (lengthOk) {
          for (size_t i = 0; i < voices->size(); ++i) {
            SynthVoice voice;
            if (ParseVoice((*voices)[i], cj::Index(cj::Member(path, "voices"), i), synth, voice, is))
              synth.voices.push_back(voice);
          }
        }
        // One refused voice keeps the whole sound out, so a sound never plays with some of its
        // voices missing.
        if (found.size() == before) bank.sounds_[static_cast<size_t>(*id)] = std::move(synth);
      }
    }
  }
  // Issues are made without a file name and get it here, in one place, on their way to the caller.
  for (ContentIssue& issue : found) {
    issue.file = std::string(fileName);
    issues.push_back(std::move(issue));
  }
  return bank;
}

SoundBank SoundBank::Load(const std::filesystem::path& contentDir, ContentIssues& issues) {
  std::string text, error;
  if (!engine::ContentFiles::ReadText(contentDir / kFile, text, error)) {
    // An unreadable file gives one issue and an empty bank, in which Find returns null for every
    // sound.
    issues.push_back({std::string(kFile), "", error});
    return {};
  }
  return Parse(text, kFile, issues);
}

const SoundSynth* SoundBank::Find(Sound sound) const {
  // A negative value becomes a very large index, so the range test catches it too. The pointer
  // leads into this bank's own table and must not be kept after the bank is replaced or destroyed.
  auto i = static_cast<size_t>(sound);
  return i < sounds_.size() && sounds_[i] ? &*sounds_[i] : nullptr;
}

size_t SoundBank::size() const {
  size_t n = 0;
  for (const auto& s : sounds_) n += s.has_value();
  return n;
}

std::string SoundBank::ClipId(Sound sound) { return std::string(EnumName(sound)); }

void SoundBank::RegisterClipLengths() const {
  // Looping sounds get no length, as they have no end of their own. Lengths registered from an
  // earlier bank are not withdrawn here.
  for (size_t i = 0; i < sounds_.size(); ++i)
    if (sounds_[i] && !sounds_[i]->loop)
      engine::AudioClips::SetLength(ClipId(static_cast<Sound>(i)), sounds_[i]->length);
}
