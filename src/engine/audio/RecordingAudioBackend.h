#pragma once
// The headless backend: makes no sound and records every request with the game time (scaled and
// real) it came at, for tests and the bot's reports. Keeps the newest `capacity` records in a
// ring that stops growing once full, naming clips by views of names it keeps once each, so a
// long run records without allocating; counts stay exact past the ring.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/RingBuffer.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
 public:
  enum class Action { Play, Stop, Pause, Resume, Volume };
  struct Record {
    Action action = Action::Play;
    VoiceId voice = 0;
    std::string_view clip;  // valid as long as the backend
    float volume = 0.f;
    bool loop = false;
    float gameTime = 0.f;
    float realTime = 0.f;
  };

  explicit RecordingAudioBackend(size_t capacity = 8192);

  VoiceId Play(std::string_view clip, float volume, bool loop, float startSeconds) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

  // The kept records, oldest first.
  const RingBuffer<Record>& records() const { return records_; }
  // Plays of `clip` among the kept records; every play since the start when `clip` is empty.
  size_t playCount(std::string_view clip = {}) const;
  size_t totalPlays() const { return totalPlays_; }
  void ClearRecords() { records_.Clear(); }

 private:
  void Add(Record record);
  std::string_view Intern(std::string_view clip);
  std::string_view ClipOf(VoiceId voice) const;

  RingBuffer<Record> records_;
  std::set<std::string, std::less<>> clipNames_;                 // every clip name seen, once
  std::vector<std::pair<VoiceId, std::string_view>> liveClips_;  // voices not yet stopped
  size_t totalPlays_ = 0;
  VoiceId nextVoice_ = 1;
};

}  // namespace engine
