/*
 * Runs the game in an SDL window: it opens the window and renderer, starts the engine, sound and
 * first scene, then loops over events, ticks, drawing and presenting until the player quits or a
 * counted run is done. The three run modes share that loop and differ in how many ticks a frame
 * gets and what happens after drawing. Start-up order matters, since the views need the renderer,
 * and the input router needs the engine and the views. The result is a process exit code, where 0
 * means success.
 */
#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop/AdOverlay.h"
#include "app/desktop/AppStateEvents.h"
#include "app/desktop/ArtLibrary.h"
#include "app/desktop/DevPanel.h"
#include "app/desktop/FrameClock.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/InputRouter.h"
#include "app/desktop/MixerAudioBackend.h"
#include "app/desktop/Painter.h"
#include "app/desktop/RenderBench.h"
#include "app/desktop/SdlOwners.h"
#include "app/desktop/ShotDirector.h"
#include "app/desktop/SoundSynthesizer.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiView.h"
#include "app/desktop/ViewFit.h"
#include "app/desktop/WorldView.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "sdk/AdsNetwork.h"
#include "sdk/Haptics.h"
#include "sdk/UrlOpener.h"

namespace desktop {
namespace {

constexpr engine::Color kLetterbox{0.f, 0.f, 0.f, 1.f};

// Elapsed time between two performance counter readings. The counters are unsigned, so `from` must
// not be later than `to`, or the difference wraps to a huge value.
double Seconds(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// What the loop is for. Play ticks for the real time that passed and paces itself; the screenshot
// and the benchmark step exactly one tick a frame, so they show the same thing on every machine,
// and end once their frames are counted.
enum class RunMode { Play, Screenshot, Bench };

// A screenshot path wins over a frame count for the benchmark, which is what allows a screenshot
// of the benchmark's crowd: the mode is Screenshot while benchFrames is still above 0.
RunMode ModeOf(const DesktopOptions& options) {
  if (!options.screenshotPath.empty()) return RunMode::Screenshot;
  if (options.benchFrames > 0) return RunMode::Bench;
  return RunMode::Play;
}

// Benchmark frames drawn before timing starts (caches and the driver's shaders warm up).
constexpr int kBenchWarmupFrames = 30;

// What the render benchmark measured, one entry per frame, in milliseconds.
struct BenchTimings {
  std::vector<double> frame, tick, draw, present;
  // Every other measured frame is drawn as flat shapes, the drawing the art set replaced: drawn
  // beside the pictured ones, both see the same crowd and the same load on the machine.
  std::vector<double> flatDraw;
  // Overwritten on each frame up to the end of the warm-up, so it ends as the count after the last
  // warm-up frame.
  int rastersBefore = 0;  // pictures rasterised before the measured frames
  int triangles = 0, submissions = 0, flatTriangles = 0;  // of the last frame of each kind
};

// Every save is already committed; closing checkpoints the journal so the store is one file.
struct PrefsCloser {
  PrefsCloser() = default;
  ~PrefsCloser() {
    if (engine::PlayerPrefs::IsOpen()) engine::PlayerPrefs::Close();
  }
  PrefsCloser(const PrefsCloser&) = delete;
  PrefsCloser& operator=(const PrefsCloser&) = delete;
};

// Owns everything that lives as long as the window. The order of the members is part of the
// design: C++ destroys them from last to first, so a new member must be placed after whatever it
// uses while being torn down.
class DesktopApp {
 public:
  explicit DesktopApp(const DesktopOptions& options) : options_(options), mode_(ModeOf(options)) {}
  int Run();

 private:
  bool OpenWindow();
  void StartEngine();
  void OpenAudio();
  void StartGame();
  int Loop();
  bool PumpEvents();
  void RunTicks(int ticks);
  bool FastForward();
  void DrawPicture();
  // Gives the views the art set, or none (flat shapes).
  void UseArt(bool pictures);
  void DrawStick();
  void DrawNotice();
  void Present() { SDL_RenderPresent(renderer_.get()); }
  void Pace(Uint64 frameStart) const;
  bool SaveScreenshot();
  void ReportBench(const BenchTimings& timings) const;
  void UpdateView();

  // Held by reference, so the caller's options must outlive the app; RunDesktop keeps both for the
  // length of the call.
  const DesktopOptions& options_;
  const RunMode mode_;
  // Released in the reverse of this order: the engine first (its audio sources and objects may
  // still talk to the backends), then the settings store closes; the views and ImGui go before
  // the renderer, the renderer before the window, the window before SDL.
  SdlSession sdl_;
  WindowHandle window_;
  RendererHandle renderer_;
  // What the renderer reports, not what was asked for; Pace sleeps only when this is false.
  bool vsync_ = false;
  int windowWidth_ = 1, windowHeight_ = 1;
  ViewFit fit_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<ArtLibrary> art_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<WorldView> world_;
  std::unique_ptr<UiView> ui_;
  ImGuiSession imgui_;
  AdOverlay ads_;
  DevPanel panel_;
  FrameClock clock_;
  FrameStats stats_;
  std::string notice_;  // shown over the picture when the game could not start
  // Makes the process exit with 1 although the window stayed open to show the notice.
  bool startFailed_ = false;
  RenderBench bench_;
  PrefsCloser prefs_;
  std::unique_ptr<InputRouter> input_;  // outlives the engine, whose haptics may still call it
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<ShotDirector> director_;  // a screenshot of a moment; goes before the engine
};

// Returns false, with the reason on stderr, only when SDL, the window or both kinds of renderer
// fail. The painter, views and art set are built after the renderer because they draw through it.
bool DesktopApp::OpenWindow() {
  std::string error;
  if (!sdl_.Start(error)) {
    std::fprintf(stderr,
                 "railwarden play: no display to open a window on (%s). Use `railwarden sim` to run headless.\n",
                 error.c_str());
    return false;
  }

  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow("Rail Warden", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(320, options_.windowWidth), std::max(180, options_.windowHeight), flags));
  if (!window_) {
    std::fprintf(stderr, "railwarden play: cannot open a window (%s)\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), 320, 180);
  // Screenshots and benchmarks must not wait for the display; play does.
  const bool wantVsync = mode_ == RunMode::Play;
  // A missing accelerated renderer is not fatal: the software one is tried next, without asking
  // for vsync.
  renderer_.reset(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | (wantVsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
  if (!renderer_) {
    engine::Debug::LogWarning("no accelerated renderer ({}); drawing in software", SDL_GetError());
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) {
    std::fprintf(stderr, "railwarden play: cannot draw into the window (%s)\n", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
  // The driver may decline vsync even when it was requested, so the flag is read back from the
  // renderer.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  engine::Debug::Log("desktop: renderer {}{}", info.name ? info.name : "?", vsync_ ? ", vsync" : "");
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);

  painter_ = std::make_unique<Painter>(renderer_.get());
  text_ = std::make_unique<TextCache>(renderer_.get(), options_.fontPath);
  world_ = std::make_unique<WorldView>(*text_);
  ui_ = std::make_unique<UiView>(*text_);
  art_ = std::make_unique<ArtLibrary>(*painter_, options_.contentDir / "art");
  UseArt(!options_.flatShapes);
  // Texts are collected only when a screenshot will write them to its report.
  ui_->SetCollectTexts(!options_.screenshotPath.empty());

  imgui_.Start(window_.get(), renderer_.get());
  // The router does not exist yet, so this sizes only the picture and the engine's screen;
  // StartEngine hands the fitted view to the router later.
  UpdateView();
  return true;
}

// Sound is optional: a muted run or a device that will not open leaves the engine without this
// backend, and the game goes on.
void DesktopApp::OpenAudio() {
  if (options_.mute) {
    engine::Debug::Log("audio: muted by --mute");
    return;
  }
  std::string error;
  std::unique_ptr<MixerAudioBackend> backend = MixerAudioBackend::Open(error);
  if (!backend) {
    engine::Debug::LogError("{}; the game runs silent", error);
    return;
  }
  // The sounds go in before the backend is moved into the audio system, as this pointer is empty
  // afterwards.
  SoundSynthesizer::LoadInto(options_.contentDir, *backend);
  engine_->System<engine::AudioSystem>().SetBackend(std::move(backend));
}

void DesktopApp::StartGame() {
  // Without a moment that parses there is no director, and a screenshot counts its frames from the
  // start of the loop.
  if (mode_ == RunMode::Screenshot)
    if (std::optional<ShotDirector::Moment> moment = ShotDirector::Parse(options_.screenshotAt))
      director_ = std::make_unique<ShotDirector>(*engine_, *moment);
  // The caller's own start function takes the place of loading scene 0. When it fails, the window
  // stays open with the reason on it, and Loop returns 1 once the player closes it.
  if (options_.startGame) {
    std::string error;
    if (!options_.startGame(*engine_, error)) {
      notice_ = error.empty() ? "The game could not start." : error;
      engine::Debug::LogError("{}", notice_);
      startFailed_ = true;
    }
    return;
  }
  if (engine::SceneManager::IsRegistered(0)) {
    engine_->scenes().LoadScene(0);
  } else {
    notice_ = "No scene registered: the game has not registered its start-up scene (build index 0).";
    engine::Debug::LogWarning("{}", notice_);
  }
}

// Must run whenever the output size changes, as the engine's screen, the drawing and the mapping
// of pointer positions all depend on the same fitted view.
void DesktopApp::UpdateView() {
  // Asks for the renderer's size in pixels, which on a high-density display can exceed the
  // window's size in screen units.
  SDL_GetRendererOutputSize(renderer_.get(), &windowWidth_, &windowHeight_);
  fit_ = FitView(windowWidth_, windowHeight_);
  // The engine's screen is the picture: cameras and canvases take their aspect from it.
  engine::Screen::SetResolution(fit_.width, fit_.height);
  if (input_) input_->SetView(fit_);
}

// Empties the event queue and returns false when the loop should end, through either a window
// close or a quit the game asked for. The function keys for full screen, the panel and the
// statistics are handled here and do not reach the game on their first press.
bool DesktopApp::PumpEvents() {
  SDL_Event e;
  const ImGuiIO& io = ImGui::GetIO();
  while (SDL_PollEvent(&e)) {
    // ImGui sees each event before the router does. The capture flags passed on below tell the
    // router whether the panel wants the mouse or the keyboard.
    ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        // Separate from the focus handling below: gaining focus reaches both, while losing it
        // concerns only the focus state and the held input.
        if (std::optional<bool> foreground = ForegroundChange(e.window.event))
          if (auto* ads = engine_->FindSystem<sdk::AdsNetwork>()) ads->SetApplicationForeground(*foreground);
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            engine::Application::SetFocused(false);
            // A key let go while another window has the focus sends its release there, so without
            // this it could stay held in the game.
            input_->ReleaseAll();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine::Application::SetFocused(true);
            break;
          // SDL sends this for a resize by the user and for one made by the program, so the switch
          // to or from full screen by F11 comes through here as well.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateView();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        // Skipping repeats keeps a held key from flipping the window back and forth.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          break;
        }
        if (e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
          panel_.Toggle();
          break;
        }
        if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
          panel_.ToggleStats();
          break;
        }
        input_->HandleEvent(e, io.WantCaptureMouse, io.WantCaptureKeyboard);
        break;
      case SDL_MOUSEMOTION:
        // A screenshot has nobody at the mouse: the pointer the display left in the middle of the
        // window would light the button under it.
        if (mode_ != RunMode::Screenshot) input_->HandleEvent(e, io.WantCaptureMouse, io.WantCaptureKeyboard);
        break;
      default:
        input_->HandleEvent(e, io.WantCaptureMouse, io.WantCaptureKeyboard);
        break;
    }
  }
  // Checked after the queue is empty, so a quit asked for during the last ticks takes effect
  // before another tick runs.
  return !engine::Application::quitRequested();
}

// Runs the given number of fixed steps; in play this may be zero, when too little time has passed.
// The input, the director and the ad hold come before each tick so that the tick already sees
// their effect.
void DesktopApp::RunTicks(int ticks) {
  const Uint64 start = SDL_GetPerformanceCounter();
  for (int i = 0; i < ticks; ++i) {
    input_->UpdateJoystick();
    if (director_) director_->BeforeTick(static_cast<float>(clock_.tickSeconds()));
    sdk::HoldGameUnderAd(*engine_);
    engine_->Tick(static_cast<float>(clock_.tickSeconds()));
  }
  stats_.ticksLastFrame = ticks;
  // A frame without ticks is left out of the average, which would otherwise sink towards zero on
  // fast displays.
  if (ticks > 0)
    stats_.tickMilliseconds = FrameStats::Smooth(stats_.tickMilliseconds,
                                                 static_cast<float>(Seconds(start, SDL_GetPerformanceCounter()) * 1e3));
}

// Plays up to 600 ticks towards the director's moment, testing before each one so that no tick
// runs past it. True means either that the moment has come or that there is game time left to try
// again next frame; false means the limit was passed without reaching it, and the run fails.
bool DesktopApp::FastForward() {
  // About ten game seconds between two pictures of the way there.
  constexpr int kTicksPerFrame = 600;
  for (int i = 0; i < kTicksPerFrame && !director_->Reached(); ++i) RunTicks(1);
  if (director_->reached() || director_->gameSeconds() <= ShotDirector::kMaxGameSeconds) return true;
  std::fprintf(stderr, "railwarden play: --screenshot-at %s: not reached in %.0f game seconds of play\n",
               options_.screenshotAt.c_str(), ShotDirector::kMaxGameSeconds);
  return false;
}

void DesktopApp::DrawStick() {
  if (!input_->dragging()) return;
  const float r = input_->dragRadiusPixels();
  const engine::Vector2 o = input_->dragOrigin();
  const engine::Vector2 axes = InputRouter::DragAxes(o, input_->dragPoint(), r);
  painter_->StrokeCircle(o, r, std::max(2.f, 3.f * fit_.scale), {1.f, 1.f, 1.f, 0.35f}, 32);
  // The vertical axis points up while pixels count downwards, hence the minus. With the origin at
  // (200, 300), a radius of 80 and axes (0, 1), the knob is drawn at (200, 220).
  painter_->FillCircle(o + engine::Vector2(axes.x, -axes.y) * r, r * 0.35f, {1.f, 1.f, 1.f, 0.45f}, 20);
}

void DesktopApp::DrawNotice() {
  std::string_view line = notice_;
  if (line.empty()) return;
  const float s = fit_.scale;
  const PixelRect box{fit_.x + 80.f * s, fit_.y + fit_.height * 0.5f - 60.f * s, fit_.width - 160.f * s, 120.f * s};
  painter_->FillRect(box, {0.f, 0.f, 0.f, 0.7f});
  text_->DrawInBox(*painter_, line, {box.x + 16 * s, box.y, box.w - 32 * s, box.h}, static_cast<int>(26 * s),
                   {1.f, 0.85f, 0.5f, 1.f}, TextAlign::Centre);
}

// Both views must switch together, or a flat benchmark frame would still contain pictures from one
// of them.
void DesktopApp::UseArt(bool pictures) {
  world_->SetArt(pictures ? art_.get() : nullptr);
  ui_->SetArt(pictures ? art_.get() : nullptr);
}

// Draws from back to front: world, interface in the world, overlay interface, stick, notice,
// advertisement, then the developer panel. It does not present, so that a screenshot can read the
// finished picture first.
void DesktopApp::DrawPicture() {
  const Uint64 start = SDL_GetPerformanceCounter();
  painter_->ResetStats();
  // Comes before any drawing, because clearing the texture would pull the texels from under
  // pictures already placed this frame.
  if (art_) art_->NewFrame();
  painter_->Clear(kLetterbox);
  world_->Draw(*engine_, *painter_, fit_);
  ui_->Draw(*engine_, *painter_, fit_, UiView::Pass::WorldSpace);
  ui_->SetFocus(input_->focused());
  ui_->Draw(*engine_, *painter_, fit_, UiView::Pass::Overlay);
  DrawStick();
  DrawNotice();
  ads_.Draw(*engine_, *painter_, *text_, fit_, windowWidth_, windowHeight_);
  // ImGui draws straight to the renderer, so the painter's batched shapes have to be submitted
  // first or they would land on top of the panel. The counts read below also need the batches to
  // be finished.
  painter_->Flush();
  text_->EndFrame();

  stats_.objects = static_cast<int>(engine_->objectCount());
  stats_.renderers = world_->stats().renderers;
  stats_.particles = world_->stats().particles;
  stats_.triangles = painter_->trianglesDrawn();
  stats_.submissions = painter_->submissions();
  stats_.cachedTexts = static_cast<int>(text_->cachedCount());
  // The panel is built after these are filled in, so it shows this frame's counts, while the
  // smoothed draw time is still that of the frame before.
  stats_.droppedSeconds = clock_.droppedSeconds();

  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  panel_.Build(*engine_, stats_);
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  stats_.drawMilliseconds = FrameStats::Smooth(stats_.drawMilliseconds,
                                               static_cast<float>(Seconds(start, SDL_GetPerformanceCounter()) * 1e3));
}

// Writes the PNG and then a JSON report next to it, named by adding ".json" to the full picture
// name: "shot.png" gives "shot.png.json". Both must succeed for the run to count as a success.
bool DesktopApp::SaveScreenshot() {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, windowWidth_, windowHeight_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    std::fprintf(stderr, "railwarden play: screenshot: %s\n", SDL_GetError());
    return false;
  }
  // Must happen before the frame is presented, since SDL does not keep the back buffer's contents
  // afterwards.
  bool ok = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!ok) std::fprintf(stderr, "railwarden play: screenshot: cannot read the picture (%s)\n", SDL_GetError());
  if (ok && IMG_SavePNG(shot, options_.screenshotPath.string().c_str()) != 0) {
    std::fprintf(stderr, "railwarden play: screenshot: cannot write '%s' (%s)\n",
                 options_.screenshotPath.string().c_str(), IMG_GetError());
    ok = false;
  }
  SDL_FreeSurface(shot);
  if (!ok) return false;

  // What was on screen, beside the picture, so tests can check it without reading pixels.
  nlohmann::json report;
  report["scene"] = engine_->scenes().activeSceneName();
  report["buildIndex"] = engine_->scenes().activeBuildIndex();
  report["frames"] = options_.frames;
  report["notice"] = notice_;
  report["texts"] = ui_->drawnTexts();
  report["renderers"] = world_->stats().renderers;
  report["uiParticles"] = ui_->particlesDrawn();
  const std::filesystem::path reportPath = options_.screenshotPath.string() + ".json";
  std::ofstream out(reportPath);
  out << report.dump(2) << '\n';
  if (!out) {
    std::fprintf(stderr, "railwarden play: screenshot: cannot write '%s'\n", reportPath.string().c_str());
    return false;
  }
  std::printf("screenshot %s (%dx%d) after %d frames\n", options_.screenshotPath.string().c_str(), windowWidth_,
              windowHeight_, options_.frames);
  return true;
}

void DesktopApp::ReportBench(const BenchTimings& timings) const {
  // Takes its list by value, because sorting must not disturb the order of the recorded frames.
  // Returns the median, or 0 for an empty list, which it does not print.
  auto summary = [](std::vector<double> v, const char* what) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v) sum += x;
    // Percentiles are picked by index without interpolation: with 200 entries the median is entry
    // 100 and the 95th percentile entry 190, counted from 0. The min keeps the index inside the
    // list.
    std::printf("%-28s mean %6.2f ms  median %6.2f ms  p95 %6.2f ms  max %6.2f ms\n", what, sum / v.size(),
                v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)], v.back());
    return v[v.size() / 2];
  };
  std::printf("render bench: play scene with %d enemies + %d bullets, %dx%d window, %d frames (and %d drawn as flat "
              "shapes between them)\n",
              RenderBench::kEnemies, RenderBench::kBullets, windowWidth_, windowHeight_,
              static_cast<int>(timings.frame.size()), static_cast<int>(timings.flatDraw.size()));
  summary(timings.frame, "frame (all)");
  summary(timings.tick, "game tick");
  const double draw = summary(timings.draw, "draw (build+submit)");
  const double flat = summary(timings.flatDraw, "draw, flat shapes");
  summary(timings.present, "present");
  // There is no flat median when the whole run was drawn as flat shapes, and this test then avoids
  // dividing by zero. Medians of 4.0 ms and 3.2 ms print 1.25.
  if (flat > 0.0)
    std::printf("drawing with the art set over flat shapes (medians): %.2f (the goal: at most 1.33)\n", draw / flat);
  std::printf("triangles per frame %d in %d batches (%d as flat shapes); 60 Hz budget 16.67 ms\n",
              timings.triangles, timings.submissions, timings.flatTriangles);
  std::printf("pictures rasterised: %d before the measured frames, %d during them%s\n", timings.rastersBefore,
              art_->rasterCount() - timings.rastersBefore, options_.flatShapes ? " (flat shapes: no pictures)" : "");
}

// Needs the window and the views from OpenWindow: the router takes the fitted view and a pointer
// to the interface's list of reachable items. That list belongs to ui_, which is declared before
// input_ and so outlives it.
void DesktopApp::StartEngine() {
  engine::Application::SetPlatform("desktop");
  engine::EngineSettings settings;
  settings.seed = options_.seed;
  engine_ = std::make_unique<engine::Engine>(settings);
  input_ = std::make_unique<InputRouter>(*engine_, ads_);
  input_->SetView(fit_);
  input_->SetReachable(&ui_->reachable());
  // The hook captures this app, which is sound because the engine holding it is a member and is
  // destroyed first.
  engine_->System<sdk::Haptics>().SetDesktopHook([this](int milliseconds) {
    if (input_) input_->Rumble(milliseconds);
  });
  engine_->System<sdk::UrlOpener>().SetDesktopHook([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Debug::LogWarning("could not open {} in the browser: {}", url, SDL_GetError());
    return false;
  });
}

// The order is fixed: the engine needs the screen size set by OpenWindow, and sound and the first
// scene need the engine. Only a failed window ends the run here; later failures are shown or
// logged while the loop goes on.
int DesktopApp::Run() {
  if (!OpenWindow()) return 1;
  StartEngine();
  OpenAudio();
  StartGame();
  return Loop();
}

// Sleeps for what is left of the frame, at the game's target rate or 60 when none is set. At 60, a
// frame that took 5 ms leaves 11.67 ms and sleeps 11, since the fraction is dropped. A remainder
// of 1 ms or less is not slept at all.
void DesktopApp::Pace(Uint64 frameStart) const {
  // Without vsync, do not spin the processor drawing frames nobody sees.
  if (vsync_) return;
  const double spent = Seconds(frameStart, SDL_GetPerformanceCounter());
  const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
  const double wait = 1.0 / fps - spent;
  if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

// One pass is one frame: events, then ticks, then drawing, then the work of the mode. Play ends
// only through PumpEvents, while the other two modes also end when the counted frames reach the
// goal or when their wait for the right moment runs out.
int DesktopApp::Loop() {
  // Frames that count toward the screenshot or the measurement; with the benchmark's crowd (also
  // in a screenshot of it) they count from its arrival.
  const bool crowd = options_.benchFrames > 0;
  // The benchmark adds its warm-up to the goal: 300 requested frames end at a count of 330. A
  // screenshot needs at least one frame, and play has no goal.
  const int frameGoal = mode_ == RunMode::Screenshot ? std::max(1, options_.frames)
                        : mode_ == RunMode::Bench    ? options_.benchFrames + kBenchWarmupFrames
                                                     : 0;
  int counted = 0;
  BenchTimings timings;
  // Reserved up front so that recording a frame does not allocate in the middle of the
  // measurement.
  if (mode_ == RunMode::Bench) {
    for (auto* v : {&timings.frame, &timings.tick, &timings.draw, &timings.present, &timings.flatDraw})
      v->reserve(static_cast<size_t>(frameGoal));
  }

  Uint64 last = SDL_GetPerformanceCounter();
  for (int frame = 1;; ++frame) {
    // A game that could not start (its profile in use, its content broken) showed why; the
    // command still fails.
    if (!PumpEvents()) return startFailed_ ? 1 : 0;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double real = Seconds(last, now);
    last = now;
    // Two equal counter readings would divide by zero, so the old average is kept then.
    stats_.fps = real > 0.0 ? FrameStats::Smooth(stats_.fps, static_cast<float>(1.0 / real)) : stats_.fps;
    if (director_ && !director_->reached()) {
      // Played unseen, many ticks a frame, until the moment comes; the frames count from there.
      if (!FastForward()) return 1;
    } else {
      RunTicks(mode_ == RunMode::Play ? clock_.Advance(real) : 1);
      // Step is called on each frame, also after the crowd has arrived. While it returns false the
      // frame is drawn but not counted, and the wait is bounded by kMaxWaitFrames.
      if (crowd && !bench_.Step(*engine_)) {
        if (frame > RenderBench::kMaxWaitFrames) {
          std::fprintf(stderr, "railwarden play: --bench-render: the play scene did not open within %d frames\n",
                       RenderBench::kMaxWaitFrames);
          return 1;
        }
      } else if (mode_ != RunMode::Play) {
        ++counted;
      }
    }
    // The counted frames after the warm-up alternate: 31 is drawn with pictures, 32 as flat
    // shapes, 33 with pictures again. A run already set to flat shapes has nothing to compare, so
    // its frames all go into the main lists.
    const bool flatFrame = mode_ == RunMode::Bench && !options_.flatShapes && counted > kBenchWarmupFrames &&
                           counted % 2 == 0;
    if (flatFrame) UseArt(false);
    const Uint64 drawStart = SDL_GetPerformanceCounter();
    DrawPicture();
    const Uint64 drawEnd = SDL_GetPerformanceCounter();
    // Put back at once, so the next frame starts with the art set again.
    if (flatFrame) UseArt(true);

    switch (mode_) {
      case RunMode::Play:
        Present();
        Pace(now);
        break;
      case RunMode::Screenshot:
        // The count stays at 0 while the director is still on its way, so the frames asked for are
        // drawn after the moment has come.
        if (counted >= frameGoal) {
          const bool ok = SaveScreenshot();
          Present();
          return ok ? 0 : 1;
        }
        Present();
        break;
      case RunMode::Bench: {
        Present();
        if (counted <= kBenchWarmupFrames) {
          timings.rastersBefore = art_->rasterCount();
          break;
        }
        // Taken after presenting, so the frame time covers ticks, drawing and presenting. Event
        // handling is outside it, because `now` is read after PumpEvents.
        const Uint64 end = SDL_GetPerformanceCounter();
        if (flatFrame) {
          // A flat frame adds only its draw time; its tick and present times stay out of the other
          // lists, which describe pictured frames.
          timings.flatDraw.push_back(Seconds(drawStart, drawEnd) * 1e3);
          timings.flatTriangles = painter_->trianglesDrawn();
        } else {
          timings.triangles = painter_->trianglesDrawn();
          timings.submissions = painter_->submissions();
          timings.tick.push_back(Seconds(now, drawStart) * 1e3);
          timings.draw.push_back(Seconds(drawStart, drawEnd) * 1e3);
          timings.present.push_back(Seconds(drawEnd, end) * 1e3);
          timings.frame.push_back(Seconds(now, end) * 1e3);
        }
        if (counted >= frameGoal) {
          ReportBench(timings);
          return 0;
        }
        break;
      }
    }
  }
}

}  // namespace

// An explicit profile folder wins, then a path that is already set, then the platform's default.
// The paths are settled before the app is built, so the engine and the game find them in place
// from their first access.
int RunDesktop(const DesktopOptions& options) {
  if (!options.profileDir.empty())
    engine::Application::SetPersistentDataPath(options.profileDir);
  else if (engine::Application::persistentDataPath().empty())
    engine::Application::SetPersistentDataPath(engine::Application::DefaultPersistentDataPath());
  if (!options.contentDir.empty()) engine::Application::SetContentPath(options.contentDir);
  DesktopApp app(options);
  return app.Run();
}

}  // namespace desktop
