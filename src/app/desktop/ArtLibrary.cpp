/*
 * Indexes the SVG files once at construction, then reads, checks and rasterises each one lazily
 * when a caller first asks for it. Finished pictures live in the painter's texture and are
 * remembered per entry and size step, stamped with the number of the texture filling they were
 * made in. When the texture runs out of room, the rest of the frame falls back on pictures already
 * made, and NewFrame, which must run before drawing, clears the texture and raises the number so
 * that older stamps no longer match.
 */
#include "app/desktop/ArtLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/SvgCheck.h"

namespace desktop {
namespace {

// Raster sizes (longer side, texels): a request takes the first step at least as large.
constexpr std::array<int, 11> kSizeSteps = {16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512};

// The largest size step that gets the margin asked for in Rasterise; 96 and above go without.
constexpr int kOneTriangleSize = 64;

// Rounds up to a step: 50 gives 64 and 64 stays 64. Anything above 512 gets 512, and zero or less
// gets 16.
int SizeStep(float pixels) {
  for (int step : kSizeSteps)
    if (pixels <= static_cast<float>(step)) return step;
  return kSizeSteps.back();
}

}  // namespace

ArtLibrary::ArtLibrary(Painter& painter, const std::filesystem::path& artFolder)
    : painter_(painter), folder_(artFolder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder_, ec)) {
    engine::Debug::LogWarning("art: no art folder at {}; everything is drawn as shapes", folder_.string());
    return;
  }
  // The error_code overloads keep a failing directory from throwing; the walk stops at the first
  // error and keeps what it has found.
  for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".svg") continue;
    std::filesystem::path id = std::filesystem::relative(it->path(), folder_, ec);
    id.replace_extension();
    Entry entry;
    entry.file = it->path();
    const std::string name = id.generic_string();
    // Records each prefix that ends before a "/" or "_". For "banana_cat/costume_banana" these are
    // "banana", "banana_cat" and "banana_cat/costume". The search starts at 1, so a leading
    // separator does not yield an empty prefix.
    for (size_t cut = name.find_first_of("/_", 1); cut != std::string::npos; cut = name.find_first_of("/_", cut + 1))
      looks_.insert(name.substr(0, cut));
    entries_.emplace(name, std::move(entry));
  }
  engine::Debug::Log("art: {} pictures in {}", entries_.size(), folder_.string());
}

const ArtPicture* ArtLibrary::Find(std::string_view id, float pixels) {
  if (id.empty()) return nullptr;
  auto it = entries_.find(id);
  if (it == entries_.end()) return nullptr;
  return FindIn(it->second, pixels);
}

// A canvas of 40 by 80 units at 1.5 pixels a unit asks for 120 pixels and gets the 128 step.
// Unlike Find, a broken file gives null here, not the placeholder, since without a canvas there is
// no size to work out.
const ArtPicture* ArtLibrary::FindAtScale(std::string_view id, float pixelsPerUnit) {
  auto it = id.empty() ? entries_.end() : entries_.find(id);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (!entry.read) Read(entry);
  if (entry.broken || !entry.canvas.known()) return nullptr;
  return FindIn(entry, std::max(entry.canvas.w, entry.canvas.h) * pixelsPerUnit);
}

// Returns the raster of this filling if there is one, and otherwise makes it. A raster from an
// older filling is redone in its own slot, so pointers to it show the new picture.
const ArtPicture* ArtLibrary::FindIn(Entry& entry, float pixels) {
  if (!entry.read) Read(entry);
  if (entry.broken) return Placeholder();
  const int size = SizeStep(pixels);
  Raster* raster = nullptr;
  for (Raster& r : entry.rasters)
    if (r.size == size) raster = &r;
  if (raster && raster->filling == filling_) return &raster->art;
  // No room until the next frame clears the texture: make do with what this filling holds.
  if (full_) return Nearest(entry, size);
  if (!raster) {
    // Room for every size at once, so the pictures handed out never move.
    entry.rasters.reserve(kSizeSteps.size());
    raster = &entry.rasters.emplace_back();
    raster->size = size;
  }
  ArtPicture made;
  // Failure has two causes: a file that cannot be drawn, which marks the entry broken, or a
  // texture that would not take the picture, which leaves the entry usable later.
  if (!Rasterise(entry, size, made)) return entry.broken ? Placeholder() : Nearest(entry, size);
  made.canvas = entry.canvas;
  raster->art = made;
  raster->filling = filling_;
  return &raster->art;
}

// With 32 and 128 made and 96 wanted, 128 wins (32 away against 64). On a tie the one made first
// stays.
const ArtPicture* ArtLibrary::Nearest(const Entry& entry, int size) const {
  const Raster* best = nullptr;
  for (const Raster& r : entry.rasters)
    if (r.filling == filling_ && (!best || std::abs(r.size - size) < std::abs(best->size - size))) best = &r;
  return best ? &best->art : nullptr;
}

void ArtLibrary::NewFrame() {
  // Two seconds at 60 frames: a texture too small for one frame's pictures is not remade each frame.
  constexpr int kFramesBetweenClears = 120;
  ++framesSinceClear_;
  // The first clear is not held back; later ones wait until 120 frames have passed since the last.
  if (!full_ || (clears_ > 0 && framesSinceClear_ < kFramesBetweenClears)) return;
  // When the clear fails, full_ stays set, so the next frame tries again.
  if (!painter_.ClearArt()) return;
  full_ = false;
  ++filling_;
  ++clears_;
  framesSinceClear_ = 0;
  placeholderMade_ = false;  // its texels went with the rest
  engine::Debug::Log("art: the picture texture was full; it starts again and pictures are made as they are drawn");
}

ArtCanvas ArtLibrary::Canvas(std::string_view id) {
  auto it = id.empty() ? entries_.end() : entries_.find(id);
  if (it == entries_.end()) return {};
  if (!it->second.read) Read(it->second);
  return it->second.broken ? ArtCanvas{} : it->second.canvas;
}

void ArtLibrary::Read(Entry& entry) {
  // Set before anything can fail, so a bad file is read and reported once, not on each request.
  entry.read = true;
  std::ifstream in(entry.file, std::ios::binary);
  if (!in) {
    entry.broken = true;
    Fail(entry.file.string() + ": the file is missing or cannot be read");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  entry.text = text.str();
  std::string reason;
  if (!engine::SvgCheck::Check(entry.text, reason)) {
    entry.broken = true;
    Fail(entry.file.string() + ": not a usable SVG picture: " + reason);
    return;
  }
  float box[4];
  // A file without a usable viewBox keeps an unknown canvas: Find can still draw it, but
  // FindAtScale returns null.
  if (engine::SvgCheck::ViewBox(entry.text, box)) entry.canvas = {box[0], box[1], box[2], box[3]};
}

bool ArtLibrary::Rasterise(Entry& entry, int size, ArtPicture& out) {
  SDL_RWops* rw = SDL_RWFromConstMem(entry.text.data(), static_cast<int>(entry.text.size()));
  SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
  if (rw) SDL_RWclose(rw);
  // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which the byte-wise
  // silhouette loop below relies on.
  SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    if (surface) SDL_FreeSurface(surface);
    entry.broken = true;
    Fail(entry.file.string() + ": the SVG could not be drawn (" + SDL_GetError() + ")");
    return false;
  }
  // Small pictures get the margin that lets them be drawn as one triangle; the texture has room.
  const bool margin = size <= kOneTriangleSize;
  bool ok = painter_.ReserveArt(surface->w, surface->h, out.picture, margin) &&
            painter_.ReserveArt(surface->w, surface->h, out.silhouette, margin);
  if (!ok) {
    full_ = true;
    if (!atlasFullLogged_) {
      atlasFullLogged_ = true;
      engine::Debug::LogWarning("art: the picture texture is full; it is cleared before the next frame");
    }
  } else {
    SDL_LockSurface(surface);
    // The picture must be uploaded first, because the silhouette is made by overwriting the same
    // pixels.
    ok = painter_.UploadArt(out.picture, surface->pixels, surface->pitch);
    // The silhouette: every texel white, its coverage kept.
    for (int y = 0; y < surface->h; ++y) {
      Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < surface->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    // A silhouette that fails to upload does not fail the picture; it only leaves hasSilhouette
    // false.
    out.hasSilhouette = painter_.UploadArt(out.silhouette, surface->pixels, surface->pitch);
    SDL_UnlockSurface(surface);
    ++rasters_;
  }
  SDL_FreeSurface(surface);
  return ok;
}

// Made at most once per filling, even when it fails; NewFrame resets the flag after a clear.
// Returns null if the texture had no room for it.
const ArtPicture* ArtLibrary::Placeholder() {
  if (!placeholderMade_) {
    placeholderMade_ = true;
    // Magenta and black checks with a white cross: plainly not part of the art set.
    constexpr int kSize = 32;
    std::vector<Uint32> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        Uint8* p = reinterpret_cast<Uint8*>(&pixels[static_cast<size_t>(y * kSize + x)]);
        // The two diagonals, each three texels wide; for the second, x + y is 31 along its middle.
        const bool cross = std::abs(x - y) <= 1 || std::abs(x + y - (kSize - 1)) <= 1;
        const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
        p[0] = cross ? 255 : (magenta ? 255 : 20);
        p[1] = cross ? 255 : 20;
        p[2] = cross ? 255 : (magenta ? 200 : 20);
        p[3] = 255;
      }
    placeholderOk_ = painter_.ReserveArt(kSize, kSize, placeholder_.picture) &&
                     painter_.UploadArt(placeholder_.picture, pixels.data(), kSize * 4);
  }
  return placeholderOk_ ? &placeholder_ : nullptr;
}

void ArtLibrary::Fail(const std::string& what) {
  ++errors_;
  engine::Debug::LogError("{}", what);
}

}  // namespace desktop
