/*
 * Turns each backend request into a stamped record in a ring, and keeps a list of live voices
 * beside it. Play enters a voice in that list under a fresh id; later requests look the clip name
 * up there by id, until Stop takes the voice out.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// A ring this small is made at once; a larger one grows to its capacity as records come.
constexpr size_t kPreparedRecords = 1024;
}  // namespace

RecordingAudioBackend::RecordingAudioBackend(size_t capacity) : records_(capacity) {
  if (capacity <= kPreparedRecords) records_.Prepare([](Record&) {});
}

void RecordingAudioBackend::Add(Record record) {
  // Without a current engine both times stay 0.
  if (Engine* e = Engine::TryCurrent()) {
    record.gameTime = e->time();
    record.realTime = e->unscaledTime();
  }
  if (records_.capacity() > 0) records_.Next() = record;
}

// Set nodes never move, so the returned view stays valid as more names are added.
std::string_view RecordingAudioBackend::Intern(std::string_view clip) {
  auto it = clipNames_.find(clip);
  if (it == clipNames_.end()) it = clipNames_.emplace(clip).first;
  return *it;
}

std::string_view RecordingAudioBackend::ClipOf(VoiceId voice) const {
  for (const auto& [id, clip] : liveClips_)
    if (id == voice) return clip;
  return {};
}

AudioBackend::VoiceId RecordingAudioBackend::Play(std::string_view clip, float volume, bool loop, float) {
  VoiceId id = nextVoice_++;
  // Id 0 means no voice to AudioSource, so a counter that wraps to 0 skips to 1.
  if (nextVoice_ == 0) nextVoice_ = 1;
  ++totalPlays_;
  const std::string_view kept = Intern(clip);
  liveClips_.emplace_back(id, kept);
  Add({Action::Play, id, kept, volume, loop});
  return id;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  // Recorded before the removal, while the name can still be found; an unknown voice is recorded
  // with an empty name.
  Add({Action::Stop, voice, ClipOf(voice)});
  auto it =
      std::find_if(liveClips_.begin(), liveClips_.end(), [voice](const auto& live) { return live.first == voice; });
  if (it == liveClips_.end()) return;
  *it = liveClips_.back();
  // The last entry has filled the gap; order is free to change because lookups go by id.
  liveClips_.pop_back();
}
void RecordingAudioBackend::Pause(VoiceId voice) { Add({Action::Pause, voice, ClipOf(voice)}); }
void RecordingAudioBackend::Resume(VoiceId voice) { Add({Action::Resume, voice, ClipOf(voice)}); }
void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
  Add({Action::Volume, voice, ClipOf(voice), volume});
}

size_t RecordingAudioBackend::playCount(std::string_view clip) const {
  if (clip.empty()) return totalPlays_;
  size_t n = 0;
  for (const Record& r : records_)
    if (r.action == Action::Play && r.clip == clip) ++n;
  return n;
}

}  // namespace engine
