#pragma once
// Owners of what the window borrows from SDL and ImGui, each given back in its destructor, so the
// desktop front end tears down in the reverse order it was built, whichever way it leaves. The
// audio device has its owner in MixerAudioBackend, which the engine's AudioSystem holds.

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace desktop {

struct SdlDestroy {
  void operator()(SDL_Window* window) const;
  void operator()(SDL_Renderer* renderer) const;
};
using WindowHandle = std::unique_ptr<SDL_Window, SdlDestroy>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDestroy>;

// SDL's video, events and controllers, and PNG loading, while it lives.
class SdlSession {
 public:
  SdlSession() = default;
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  // False with SDL's reason when there is no display. Controllers are optional.
  bool Start(std::string& error);

 private:
  bool started_ = false;
};

// The ImGui context and its SDL platform and renderer backends.
class ImGuiSession {
 public:
  ImGuiSession() = default;
  ~ImGuiSession();
  ImGuiSession(const ImGuiSession&) = delete;
  ImGuiSession& operator=(const ImGuiSession&) = delete;

  void Start(SDL_Window* window, SDL_Renderer* renderer);

 private:
  bool started_ = false;
};

}  // namespace desktop
