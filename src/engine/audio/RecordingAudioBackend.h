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

  // The kept records, oldest first.
  class Records {
   public:
    class Iterator {
     public:
      Iterator(const Records& records, size_t index) : records_(&records), index_(index) {}
      const Record& operator*() const { return (*records_)[index_]; }
      const Record* operator->() const { return &(*records_)[index_]; }
      Iterator& operator++() {
        ++index_;
        return *this;
      }
      bool operator==(const Iterator& other) const { return index_ == other.index_; }

     private:
      const Records* records_;
      size_t index_;
    };

    size_t size() const { return ring_.size(); }
    bool empty() const { return ring_.empty(); }
    const Record& operator[](size_t i) const { return ring_[(oldest_ + i) % ring_.size()]; }
    const Record& front() const { return (*this)[0]; }
    const Record& back() const { return (*this)[ring_.size() - 1]; }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, ring_.size()}; }

   private:
    friend class RecordingAudioBackend;
    std::vector<Record> ring_;
    size_t oldest_ = 0;  // where the oldest record sits once the ring is full
  };

  explicit RecordingAudioBackend(size_t capacity = 8192);

  VoiceId Play(std::string_view clip, float volume, bool loop, float startSeconds) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

  const Records& records() const { return records_; }
  // Plays of `clip` among the kept records; every play since the start when `clip` is empty.
  size_t playCount(std::string_view clip = {}) const;
  size_t totalPlays() const { return totalPlays_; }
  void ClearRecords();

 private:
  void Add(Record record);
  std::string_view Intern(std::string_view clip);
  std::string_view ClipOf(VoiceId voice) const;

  size_t capacity_;
  Records records_;
  std::set<std::string, std::less<>> clipNames_;                 // every clip name seen, once
  std::vector<std::pair<VoiceId, std::string_view>> liveClips_;  // voices not yet stopped
  size_t totalPlays_ = 0;
  VoiceId nextVoice_ = 1;
};

}  // namespace engine
