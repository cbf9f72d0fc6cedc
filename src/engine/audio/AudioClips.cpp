/*
 * Resolves clip lengths from a process-wide table, then the backend, then the default, so that
 * Length returns a finite value above zero.
 */
#include "engine/audio/AudioClips.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {
std::map<std::string, float, std::less<>>& Table() {
  static std::map<std::string, float, std::less<>> table;
  return table;
}
}  // namespace

void AudioClips::SetLength(std::string_view clip, float seconds) {
  // The first test also catches NaN and the second infinity. AudioSource wraps looping time by
  // this length, and fmod by zero would give NaN.
  if (!(seconds > 0.f) || !std::isfinite(seconds)) return;
  auto& t = Table();
  auto it = t.find(clip);
  if (it == t.end())
    t.emplace(std::string(clip), seconds);
  else
    it->second = seconds;
}

float AudioClips::Length(std::string_view clip, const AudioBackend* backend) {
  auto& t = Table();
  if (auto it = t.find(clip); it != t.end()) return it->second;
  if (backend)
    if (auto len = backend->ClipLength(clip); len && *len > 0.f && std::isfinite(*len)) return *len;
  return kDefaultLengthSeconds;
}

void AudioClips::Clear() { Table().clear(); }

}  // namespace engine
