#include "engine/audio/RecordingAudioBackend.h"

#include "engine/core/Engine.h"

namespace engine {

void RecordingAudioBackend::Add(Record record) {
  if (Engine* e = Engine::TryCurrent()) {
    record.gameTime = e->time();
    record.realTime = e->unscaledTime();
  }
  if (capacity_ == 0) return;
  if (records_.size() >= capacity_) records_.pop_front();
  records_.push_back(std::move(record));
}

std::string RecordingAudioBackend::ClipOf(VoiceId voice) const {
  auto it = liveClips_.find(voice);
  return it == liveClips_.end() ? std::string{} : it->second;
}

AudioBackend::VoiceId RecordingAudioBackend::Play(std::string_view clip, float volume, bool loop, float) {
  VoiceId id = nextVoice_++;
  if (nextVoice_ == 0) nextVoice_ = 1;
  ++totalPlays_;
  liveClips_.emplace(id, std::string(clip));
  Add({Action::Play, id, std::string(clip), volume, loop});
  return id;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  Add({Action::Stop, voice, ClipOf(voice)});
  liveClips_.erase(voice);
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
