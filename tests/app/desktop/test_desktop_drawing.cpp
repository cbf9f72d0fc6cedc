// What the desktop draws, read back from an offscreen software renderer: world sprites through
// the camera, letterbox bars, UI fills, canvas-group fades, button tints, and text with and
// without a font.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "DesktopFixture.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/ArtLibrary.h"
#include "app/desktop/Painter.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiView.h"
#include "app/desktop/ViewFit.h"
#include "app/desktop/WorldView.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "sdk/AdsNetwork.h"

namespace desktop {
namespace {

using testing::kScreenHeight;
using testing::kScreenWidth;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// A software renderer drawing into memory: no display needed.
class Offscreen {
 public:
  explicit Offscreen(int w = kScreenWidth, int h = kScreenHeight) : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    painter_ = std::make_unique<Painter>(renderer_);
    text_ = std::make_unique<TextCache>(renderer_, kFont);
  }
  ~Offscreen() {
    text_.reset();
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  bool ok() const { return renderer_ != nullptr; }
  Painter& painter() { return *painter_; }
  TextCache& text() { return *text_; }
  SDL_Renderer* renderer() { return renderer_; }
  ViewFit fit() const { return FitView(w_, h_); }

  Rgb At(int x, int y) {
    painter_->Flush();
    SDL_RenderFlush(renderer_);
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<TextCache> text_;
};

void ExpectNear(Rgb actual, Rgb expected, int tolerance = 3) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << actual;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << actual;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << actual;
}

engine::Camera* MakeCamera(float orthographicSize) {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition({0.f, 0.f, -10.f});
  auto* cam = go->AddComponent<engine::Camera>();
  cam->orthographicSize = orthographicSize;
  cam->backgroundColor = {0.f, 0.f, 1.f, 1.f};
  return cam;
}

engine::SpriteRenderer* MakeSprite(engine::Vector3 at, engine::Color colour) {
  auto* sprite = engine::GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
  sprite->transform()->SetPosition(at);
  sprite->size = {2.f, 2.f};
  sprite->color = colour;
  return sprite;
}

TEST(DesktopDrawing, SpritesLandWhereTheCameraSeesThem) {
  testing::UiScene scene;
  Offscreen out;
  ASSERT_TRUE(out.ok());
  // 180 pixels show 10 units: 18 pixels a unit, the origin at the picture's centre.
  MakeCamera(5.f);
  MakeSprite({0.f, 0.f, 0.f}, engine::Colors::red);
  MakeSprite({5.f, 3.f, 0.f}, engine::Colors::green);  // right of and above the centre
  WorldView world(out.text());
  ASSERT_TRUE(world.Draw(scene.engine, out.painter(), out.fit()));
  EXPECT_EQ(world.stats().renderers, 2);
  ExpectNear(out.At(160, 90), {255, 0, 0});
  ExpectNear(out.At(160 + 90, 90 - 54), {0, 255, 0});
  ExpectNear(out.At(160 + 40, 90), {0, 0, 255});  // background between them
}

TEST(DesktopDrawing, FramedBoxesHaveADarkEdgeAtEverySize) {
  // Small boxes are one textured quad, large ones two fills; both keep the frame about a pixel
  // and a half wide, inside the box.
  const int frame = static_cast<int>(255 * Painter::kFrameShade + 0.5f);
  for (float side : {12.f, 30.f, 100.f, 200.f}) {
    Offscreen out;
    ASSERT_TRUE(out.ok());
    out.painter().Clear({0, 0, 0, 1});
    const float half = side * 0.5f;
    out.painter().FillFramed({160.f, 90.f}, {half, 0.f}, {0.f, half * 0.8f}, engine::Colors::red);
    // The first and last pixels whose centres lie inside the box.
    auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    auto last = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)) - 1; };
    const int left = first(160.f - half), top = first(90.f - half * 0.8f);
    const int right = last(160.f + half), bottom = last(90.f + half * 0.8f);
    SCOPED_TRACE(side);
    ExpectNear(out.At(160, 90), {255, 0, 0});
    ExpectNear(out.At(left, 90), {frame, 0, 0}, 6);
    ExpectNear(out.At(160, top), {frame, 0, 0}, 6);
    ExpectNear(out.At(right, 90), {frame, 0, 0}, 6);
    ExpectNear(out.At(160, bottom), {frame, 0, 0}, 6);
    ExpectNear(out.At(left + 3, 90), {255, 0, 0});
    ExpectNear(out.At(right - 3, 90), {255, 0, 0});
    ExpectNear(out.At(left - 2, 90), {0, 0, 0});
    ExpectNear(out.At(right + 2, 90), {0, 0, 0});
  }
}

TEST(DesktopDrawing, DiscsAreRoundAtEverySize) {
  // Textured up to twice the disc texture's size, a polygon beyond. (The software renderer
  // snaps corners to whole pixels, so its smallest discs sit up to a pixel off.)
  for (float r : {8.f, 20.f, 60.f, 80.f}) {
    SCOPED_TRACE(r);
    Offscreen out;
    ASSERT_TRUE(out.ok());
    out.painter().Clear({0, 0, 0, 1});
    out.painter().FillCircle({160.f, 90.f}, r, engine::Colors::green);
    auto at = [&](float dx, float dy) { return out.At(static_cast<int>(160.f + dx), static_cast<int>(90.f + dy)); };
    ExpectNear(at(0, 0), {0, 255, 0});
    ExpectNear(at(r * 0.8f, 0), {0, 255, 0});
    ExpectNear(at(-r * 0.8f, 0), {0, 255, 0});
    ExpectNear(at(0, r * 0.8f), {0, 255, 0});
    ExpectNear(at(r * 0.75f, r * 0.75f), {0, 0, 0});  // the corner of its box stays clear
    ExpectNear(at(r + 2.f, 0), {0, 0, 0});
  }
}

TEST(DesktopDrawing, BoxesAreFramedWhicheverWayTheyTurn) {
  // Square on, or turned about the vertical so that it still looks like a rectangle, a box is a
  // framed quad; tilted, the hull of its corners over a darker copy.
  const int frame = static_cast<int>(255 * Painter::kFrameShade + 0.5f);
  for (engine::Vector3 euler : {engine::Vector3{0, 0, 0}, engine::Vector3{0, 40, 0}, engine::Vector3{25, 40, 0}}) {
    SCOPED_TRACE(euler.x + euler.y + euler.z);
    testing::UiScene scene;
    Offscreen out;
    ASSERT_TRUE(out.ok());
    MakeCamera(5.f);  // 18 pixels a unit
    auto* box = engine::GameObject::Create("Box")->AddComponent<engine::MeshRenderer>();
    box->size = {4.f, 4.f, 4.f};
    box->color = engine::Colors::red;
    box->transform()->SetEulerAngles(euler);
    WorldView world(out.text());
    ASSERT_TRUE(world.Draw(scene.engine, out.painter(), out.fit()));
    // Walk right below its name label: red, then the frame, then the background.
    constexpr int y = 110;
    int x = 160;
    ExpectNear(out.At(x, y), {255, 0, 0});
    while (x < 300 && out.At(x, y).r > 250) ++x;
    ExpectNear(out.At(x, y), {frame, 0, 0}, 8);
    while (x < 300 && out.At(x, y).b == 0) ++x;
    EXPECT_GT(x, 160 + 20);
    ExpectNear(out.At(x, y), {0, 0, 255});
  }
}

TEST(DesktopDrawing, WideWindowsGetBarsAndNoCameraMeansNoWorld) {
  testing::UiScene scene;
  Offscreen out(500, 180);  // wider than 21:9: the picture is 420 wide, 40 pixel bars each side
  ASSERT_TRUE(out.ok());
  WorldView world(out.text());
  out.painter().Clear({0, 0, 0, 1});
  EXPECT_FALSE(world.Draw(scene.engine, out.painter(), out.fit()));
  MakeCamera(5.f);
  out.painter().Clear({0, 0, 0, 1});
  ASSERT_TRUE(world.Draw(scene.engine, out.painter(), out.fit()));
  ExpectNear(out.At(10, 90), {0, 0, 0});
  ExpectNear(out.At(250, 90), {0, 0, 255});
  ExpectNear(out.At(490, 90), {0, 0, 0});
}

// An empty art folder of that name under the test binaries.
std::filesystem::path FreshArtFolder(const char* name) {
  const std::filesystem::path art = std::filesystem::path(RW_TEST_BINARY_DIR) / name;
  std::filesystem::remove_all(art);
  std::filesystem::create_directories(art);
  return art;
}

// A square picture of one colour under `id`.
void WriteSquarePicture(const std::filesystem::path& art, const std::string& id, const char* colour) {
  const std::filesystem::path file = art / (id + ".svg");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                      << R"(<rect width="10" height="10" fill=")" << colour << R"("/></svg>)";
}

TEST(DesktopDrawing, PicturesComeFromTheArtSetAndABrokenOneIsAPlaceholderWithOneError) {
  namespace fs = std::filesystem;
  const fs::path art = FreshArtFolder("desktop_art");
  WriteSquarePicture(art, "ui/red", "#ff0000");
  std::ofstream(art / "ui" / "broken.svg") << R"(<svg viewBox="0 0 10 10"><rect width="10" </svg>)";

  testing::UiScene scene;
  Offscreen out;
  ASSERT_TRUE(out.ok());
  ArtLibrary library(out.painter(), art);
  EXPECT_EQ(library.pictureCount(), 2);
  const auto image = [&](const char* name, float x, const char* sprite) {
    auto* img = scene.Widget(name, x, 40.f, 64.f, 64.f)->AddComponent<engine::UIImage>();
    img->color = engine::Colors::green;
    img->sprite = sprite;
  };
  image("Red", 20.f, "ui/red");
  image("Broken", 120.f, "ui/broken");
  image("NoPicture", 220.f, "ui/none");
  UiView ui(out.text());
  ui.SetArt(&library);
  for (int frame = 0; frame < 3; ++frame) {
    out.painter().Clear({0, 0, 0, 1});
    ui.Draw(scene.engine, out.painter(), out.fit(), UiView::Pass::Overlay);
  }
  // Window y runs down: the images span y 76..140.
  ExpectNear(out.At(52, 108), {255, 0, 0});
  // The placeholder's magenta check, top left; the file is reported once, not every frame.
  ExpectNear(out.At(132, 78), {255, 20, 200}, 8);
  EXPECT_EQ(library.errorCount(), 1);
  // An id with no file is the plain coloured box, as before there was art.
  ExpectNear(out.At(252, 108), {0, 255, 0});
  // Rasterised once per size, not per frame.
  EXPECT_EQ(library.rasterCount(), 1);
  fs::remove_all(art);
}

TEST(DesktopDrawing, AFullPictureTextureStartsAgainAtTheNextFrameInsteadOfDrawingShapes) {
  namespace fs = std::filesystem;
  const fs::path art = fs::path(RW_TEST_BINARY_DIR) / "desktop_art_full";
  fs::remove_all(art);
  fs::create_directories(art / "big");
  // More large pictures than the texture holds; the last is blue, the others red.
  constexpr int kPictures = 40;
  const auto id = [](int i) { return "big/p" + std::to_string(i); };
  for (int i = 0; i < kPictures; ++i)
    std::ofstream(art / "big" / ("p" + std::to_string(i) + ".svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill=")"
        << (i == kPictures - 1 ? "#0000ff" : "#ff0000") << R"("/></svg>)";

  Offscreen out;
  ASSERT_TRUE(out.ok());
  ArtLibrary library(out.painter(), art);
  library.NewFrame();
  int missing = 0;
  for (int i = 0; i < kPictures; ++i) missing += library.Find(id(i), 600.f) == nullptr ? 1 : 0;
  ASSERT_GT(missing, 0) << "the texture held them all: the case needs more pictures";
  const ArtPicture* first = library.Find(id(0), 600.f);
  ASSERT_NE(first, nullptr);
  // Once full, the frame asks nothing more of the texture.
  const int made = library.rasterCount();
  EXPECT_EQ(library.Find(id(kPictures - 1), 600.f), nullptr);
  EXPECT_EQ(library.rasterCount(), made);

  library.NewFrame();
  EXPECT_EQ(library.clearCount(), 1);
  const ArtPicture* blue = library.Find(id(kPictures - 1), 600.f);
  ASSERT_NE(blue, nullptr);
  out.painter().Clear({0, 0, 0, 1});
  out.painter().DrawArt(blue->picture, {100.f, 90.f}, {50.f, 0.f}, {0.f, 50.f}, {1, 1, 1, 1});
  ExpectNear(out.At(100, 90), {0, 0, 255});
  // A picture of the earlier filling is made again when next asked, in the place handed out before.
  EXPECT_EQ(library.Find(id(0), 600.f), first);
  out.painter().DrawArt(first->picture, {200.f, 90.f}, {50.f, 0.f}, {0.f, 50.f}, {1, 1, 1, 1});
  ExpectNear(out.At(200, 90), {255, 0, 0});
  // Frames that draw the same pictures make nothing again.
  const int settled = library.rasterCount();
  for (int frame = 0; frame < 5; ++frame) {
    library.NewFrame();
    library.Find(id(0), 600.f);
    library.Find(id(kPictures - 1), 600.f);
  }
  EXPECT_EQ(library.rasterCount(), settled);
  EXPECT_EQ(library.errorCount(), 0);
  fs::remove_all(art);
}

TEST(DesktopDrawing, FilledImagesShowOnlyTheirFilledPart) {
  struct Case {
    engine::FillMethod method;
    int origin;
    float amount;
    int filledX, filledY, emptyX, emptyY;  // window pixels inside a 200x100 image at (60, 40)
  };
  for (const Case& c : {
           Case{engine::FillMethod::Horizontal, 0, 0.5f, 80, 90, 240, 90},    // left half
           Case{engine::FillMethod::Horizontal, 1, 0.25f, 250, 90, 150, 90},  // right quarter
           Case{engine::FillMethod::Vertical, 0, 0.5f, 160, 130, 160, 50},    // bottom half
           // Radial from the top, clockwise, a quarter: the top-right corner only.
           Case{engine::FillMethod::Radial360, 2, 0.25f, 240, 50, 80, 50},
       }) {
    testing::UiScene scene;
    Offscreen out;
    ASSERT_TRUE(out.ok());
    auto* image = scene.Widget("Bar", 60.f, 40.f, 200.f, 100.f)->AddComponent<engine::UIImage>();
    image->color = engine::Colors::green;
    image->type = engine::ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);
    UiView ui(out.text());
    out.painter().Clear({0, 0, 0, 1});
    ui.Draw(scene.engine, out.painter(), out.fit(), UiView::Pass::Overlay);
    ExpectNear(out.At(c.filledX, c.filledY), {0, 255, 0});
    ExpectNear(out.At(c.emptyX, c.emptyY), {0, 0, 0});
  }
}

// A pictured radial fill (the revival's countdown ring) reveals its picture a slice at a time:
// the filled quarter shows the picture's colours, not the image's flat colour.
TEST(DesktopDrawing, APicturedRadialFillRevealsItsPictureASliceAtATime) {
  namespace fs = std::filesystem;
  const fs::path art = fs::path(RW_TEST_BINARY_DIR) / "desktop_art_ring";
  fs::remove_all(art);
  fs::create_directories(art / "ui");
  // Left half blue, right half red.
  std::ofstream(art / "ui" / "halves.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                                           << R"(<rect width="5" height="10" fill="#0000ff"/>)"
                                           << R"(<rect x="5" width="5" height="10" fill="#ff0000"/></svg>)";
  testing::UiScene scene;
  Offscreen out;
  ASSERT_TRUE(out.ok());
  ArtLibrary library(out.painter(), art);
  auto* image = scene.Widget("Ring", 60.f, 40.f, 100.f, 100.f)->AddComponent<engine::UIImage>();
  image->color = engine::Colors::green;
  image->sprite = "ui/halves";
  image->type = engine::ImageType::Filled;
  image->fillMethod = engine::FillMethod::Radial360;
  image->fillOrigin = 2;  // from the top, clockwise
  image->SetFillAmount(0.25f);
  UiView ui(out.text());
  ui.SetArt(&library);
  out.painter().Clear({0, 0, 0, 1});
  ui.Draw(scene.engine, out.painter(), out.fit(), UiView::Pass::Overlay);
  // Window y runs down: the image spans x 60..160 and y 40..140; the top-right quarter is filled.
  ExpectNear(out.At(140, 60), {255, 0, 0});
  ExpectNear(out.At(80, 60), {0, 0, 0});
  ExpectNear(out.At(140, 120), {0, 0, 0});
  image->SetFillAmount(1.f);
  out.painter().Clear({0, 0, 0, 1});
  ui.Draw(scene.engine, out.painter(), out.fit(), UiView::Pass::Overlay);
  ExpectNear(out.At(80, 60), {0, 0, 255});
  fs::remove_all(art);
}

TEST(DesktopDrawing, CanvasGroupAlphaAndButtonTintChangeWhatIsDrawn) {
  testing::UiScene scene;
  Offscreen out;
  ASSERT_TRUE(out.ok());
  engine::GameObject* panel = scene.Widget("Panel", 0.f, 0.f, 100.f, 100.f);
  panel->AddComponent<engine::UIImage>()->color = engine::Colors::white;
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  engine::GameObject* go = scene.Widget("Button", 200.f, 0.f, 100.f, 100.f);
  go->AddComponent<engine::UIImage>()->color = engine::Colors::white;
  auto* button = go->AddComponent<engine::UIButton>();

  UiView ui(out.text());
  group->alpha = 0.5f;
  button->isPressed = true;  // pressed tint 0.78
  out.painter().Clear({0, 0, 0, 1});
  ui.Draw(scene.engine, out.painter(), out.fit(), UiView::Pass::Overlay);
  ExpectNear(out.At(50, 130), {128, 128, 128});
  ExpectNear(out.At(250, 130), {199, 199, 199});
  ASSERT_EQ(ui.reachable().size(), 1u);
  EXPECT_EQ(ui.reachable()[0].button.Get(), button);

  group->alpha = 0.f;
  button->interactable = false;
  out.painter().Clear({0, 0, 0, 1});
  ui.Draw(scene.engine, out.painter(), out.fit(), UiView::Pass::Overlay);
  ExpectNear(out.At(50, 130), {0, 0, 0});
  EXPECT_TRUE(ui.reachable().empty());
}

// A burst on a widget belongs to the UI: drawn over the widgets before it, where its widget sits
// and at the canvas's scale, as its picture when it names one; the world view leaves it alone.
TEST(DesktopDrawing, AWidgetsBurstIsDrawnOverItInTheCanvasSpaceAndScale) {
  namespace fs = std::filesystem;
  const fs::path art = FreshArtFolder("desktop_art_burst");
  WriteSquarePicture(art, "fx/square", "#0000ff");
  testing::UiScene scene;
  scene.canvas->constantScaleFactor = 2.f;  // two window pixels a canvas unit
  Offscreen out;
  ASSERT_TRUE(out.ok());
  ArtLibrary library(out.painter(), art);
  MakeCamera(5.f);
  engine::GameObject* panel = scene.Widget("Panel", 20.f, 10.f, 100.f, 60.f);
  panel->AddComponent<engine::UIImage>()->color = engine::Colors::green;
  // The panel's middle: (20 + 50, 10 + 30) canvas units, window pixel (140, 180 - 80).
  engine::GameObject* node = scene.Widget("Burst", 50.f, 30.f, 0.f, 0.f, panel);
  auto* fx = node->AddComponent<engine::ParticleEffect>();
  fx->Stop(true);
  fx->simulationSpace = engine::ParticleEffect::SimulationSpace::Local;
  fx->burstCount = 1;
  fx->startSpeed = 0.f;
  fx->startSize = 10.f;  // 20 pixels across at the canvas's scale
  fx->startColor = engine::Colors::red;
  fx->Play();

  UiView ui(out.text());
  const auto draw = [&] {
    out.painter().Clear({0, 0, 0, 1});
    ui.Draw(scene.engine, out.painter(), out.fit(), UiView::Pass::Overlay);
  };
  draw();
  EXPECT_EQ(ui.particlesDrawn(), 1);
  ExpectNear(out.At(140, 100), {255, 0, 0}, 40);
  ExpectNear(out.At(147, 100), {255, 0, 0}, 40);  // beyond the radius an unscaled dot would have
  ExpectNear(out.At(154, 100), {0, 255, 0});      // the panel round it
  ExpectNear(out.At(149, 91), {0, 255, 0});       // a dot is round

  fx->sprite = "fx/square";
  fx->startColor = engine::Colors::white;
  fx->Stop(true);
  fx->Play();
  ui.SetArt(&library);
  draw();
  ExpectNear(out.At(149, 91), {0, 0, 255}, 40);  // the picture fills the particle's square

  WorldView world(out.text());
  ASSERT_TRUE(world.Draw(scene.engine, out.painter(), out.fit()));
  EXPECT_EQ(world.stats().particles, 0) << "not the world's to draw";
  EXPECT_EQ(world.stats().renderers, 0);

  panel->SetActive(false);  // its screen hidden
  draw();
  EXPECT_EQ(ui.particlesDrawn(), 0);
  fs::remove_all(art);
}

int LitPixels(Offscreen& out, int x0, int y0, int x1, int y1) {
  int lit = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (out.At(x, y).r > 100) ++lit;
  return lit;
}

TEST(DesktopDrawing, TextDrawsWithTheFontAndAsBoxesWithoutIt) {
  Offscreen out;
  ASSERT_TRUE(out.ok());
  if (!out.text().fontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed: " << out.text().fontError();
  out.painter().Clear({0, 0, 0, 1});
  out.text().Draw(out.painter(), "Lv 12", 20.f, 20.f, 24, engine::Colors::white);
  const int regularInk = LitPixels(out, 20, 20, 120, 50);
  EXPECT_GT(regularInk, 40);
  // Bold is heavier and wider, and cached apart from the regular weight.
  out.painter().Clear({0, 0, 0, 1});
  out.text().Draw(out.painter(), "Lv 12", 20.f, 20.f, 24, engine::Colors::white, TextAlign::Left, true);
  EXPECT_GT(LitPixels(out, 20, 20, 120, 50), regularInk * 11 / 10);
  EXPECT_GT(out.text().Measure("Lv 12", 24, true).x, out.text().Measure("Lv 12", 24).x);

  engine::LogCapture log;
  TextCache missing(out.renderer(), "/no/such/font.ttf");
  EXPECT_FALSE(missing.fontAvailable());
  EXPECT_TRUE(log.Contains("/no/such/font.ttf"));
  out.painter().Clear({0, 0, 0, 1});
  missing.Draw(out.painter(), "Lv 12", 20.f, 20.f, 24, engine::Colors::white);
  EXPECT_GT(LitPixels(out, 20, 20, 120, 50), 40);
  EXPECT_GT(missing.Measure("Lv 12", 24).x, 0.f);
}

TEST(DesktopDrawing, AnAdCoversTheWholeWindowAndClosesFromItsButtonOnceAllowed) {
  testing::UiScene scene;
  Offscreen out(500, 180);  // letterboxed: the ad covers the bars too
  ASSERT_TRUE(out.ok());
  auto& ads = scene.engine.System<sdk::AdsNetwork>();
  ads.settings().initDelaySeconds = 0.f;
  ads.settings().loadDelaySeconds = 0.f;
  ads.settings().interstitialSeconds = 0.2f;
  ads.Init("key", {sdk::AdKind::Interstitial});
  for (int i = 0; i < 3; ++i) scene.engine.Tick(1.f / 60.f);
  ads.LoadInterstitial();
  for (int i = 0; i < 3; ++i) scene.engine.Tick(1.f / 60.f);
  ads.ShowInterstitial("end_wave");
  ASSERT_TRUE(ads.screen().visible);

  AdOverlay overlay;
  out.painter().Clear({1, 1, 1, 1});
  overlay.Draw(scene.engine, out.painter(), out.text(), out.fit(), 500, 180);
  ExpectNear(out.At(2, 2), {10, 13, 20});
  ExpectNear(out.At(497, 177), {10, 13, 20});
  EXPECT_EQ(overlay.closeButton().w, 0.f);  // no close button during the countdown
  EXPECT_TRUE(overlay.Click(scene.engine, {495.f, 5.f}));
  EXPECT_TRUE(ads.screen().visible);

  for (int i = 0; i < 20; ++i) scene.engine.Tick(1.f / 60.f);
  ASSERT_TRUE(ads.screen().canClose);
  overlay.Draw(scene.engine, out.painter(), out.text(), out.fit(), 500, 180);
  const PixelRect close = overlay.closeButton();
  ASSERT_GT(close.w, 0.f);
  EXPECT_GT(close.x, 400.f);  // top right of the window
  EXPECT_TRUE(overlay.Click(scene.engine, {close.x + close.w / 2, close.y + close.h / 2}));
  EXPECT_FALSE(ads.screen().visible);
  EXPECT_FALSE(overlay.Click(scene.engine, {close.x + close.w / 2, close.y + close.h / 2}));  // the game's again
}

}  // namespace
}  // namespace desktop
