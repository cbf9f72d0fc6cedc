#pragma once
// The headless backend: makes no sound and records every request with the game time (scaled and
// real) it came at, for tests and the bot's reports. Keeps the newest `capacity` records;
// counts stay exact past that.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
 public:
  enum class Action { Play, Stop, Pause, Resume, Volume };
  struct Record {
    Action action = Action::Play;
    VoiceId voice = 0;
    std::string clip;
    float volume = 0.f;
    bool loop = false;
    float gameTime = 0.f;
    float realTime = 0.f;
  };

  explicit RecordingAudioBackend(size_t capacity = 8192) : capacity_(capacity) {}

  VoiceId Play(std::string_view clip, float volume, bool loop, float startSeconds) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

  const std::deque<Record>& records() const { return records_; }
  // Plays of `clip` among the kept records; every play since the start when `clip` is empty.
  size_t playCount(std::string_view clip = {}) const;
  size_t totalPlays() const { return totalPlays_; }
  void ClearRecords() { records_.clear(); }

 private:
  void Add(Record record);
  std::string ClipOf(VoiceId voice) const;

  size_t capacity_;
  std::deque<Record> records_;
  std::unordered_map<VoiceId, std::string> liveClips_;
  size_t totalPlays_ = 0;
  VoiceId nextVoice_ = 1;
};

}  // namespace engine
