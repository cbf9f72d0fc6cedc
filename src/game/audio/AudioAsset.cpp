/*
 * Builds the clip table from a sound bank. LoadContent and SetBank both set loaded_, so a table
 * supplied before Awake is not replaced there.
 */
#include "game/audio/AudioAsset.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void AudioAsset::Awake() {
  if (gameObject()->transform()->parent() == nullptr) engine::DontDestroyOnLoad(gameObject());
  if (loaded_ || engine::Application::contentPath().empty()) return;
  ContentIssues issues;
  LoadContent(engine::Application::contentPath(), issues);
  for (const ContentIssue& issue : issues) engine::Debug::LogError("{}", issue.ToString());
}

bool AudioAsset::LoadContent(const std::filesystem::path& contentDir, ContentIssues& issues) {
  size_t before = issues.size();
  // The bank is replaced even when there were problems, so the sounds that parsed still get clips.
  SetBank(SoundBank::Load(contentDir, issues));
  // The list may hold earlier issues, so only growth counts.
  return issues.size() == before;
}

void AudioAsset::SetBank(SoundBank bank) {
  bank_ = std::move(bank);
  loaded_ = true;
  soundAudioClipArr.clear();
  for (size_t i = 0; i < SoundBank::kSoundCount; ++i) {
    Sound s = static_cast<Sound>(i);
    if (bank_.Find(s)) soundAudioClipArr.push_back({s, SoundBank::ClipId(s)});
  }
  bank_.RegisterClipLengths();
}
