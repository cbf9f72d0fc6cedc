#pragma once
// The table of clips the sound manager plays, one per described Sound, built from
// content/sounds.json when the start-up creates it (clip ids are the sounds' names; their lengths
// go to the engine). Kept across scene loads. Posts and hears no events.

#include <filesystem>
#include <string>
#include <vector>

#include "game/audio/Sound.h"
#include "game/audio/SoundBank.h"
#include "game/data/ContentIssue.h"
#include "game/util/Singleton.h"

struct SoundAudioClip {
  Sound sound = Sound::button;
  std::string audioClip;  // clip id of the audio backend
};

class AudioAsset : public Singleton<AudioAsset> {
 public:
  float volumeBackground = 0.5f;
  std::vector<SoundAudioClip> soundAudioClipArr;

  void Awake() override;

  // Reads sounds.json under `contentDir`, replaces the table and registers the clip lengths.
  // Problems are appended to `issues`; true when there were none.
  bool LoadContent(const std::filesystem::path& contentDir, ContentIssues& issues);
  // Replaces the table with one clip per sound of `bank`.
  void SetBank(SoundBank bank);
  const SoundBank& bank() const { return bank_; }

 private:
  SoundBank bank_;
  bool loaded_ = false;
};
