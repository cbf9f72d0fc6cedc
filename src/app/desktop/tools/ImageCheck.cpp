// rw_image_check FILE.png [--colours N] [--bar R,G,B [--bar-width W]]: says whether a screenshot
// shows anything. Exits 0 when at least 1% of its pixels differ from its most common colour and it
// has at least three colours (at least N with --colours), and with --bar when it holds a hit-point
// bar of about that colour: a horizontal run of W pixels or more (40 by default) within 40 of it on
// every channel, with the bar's dark frame just above. 1 when it fails, 2 when it cannot be read.
// Used by the desktop screenshot tests.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb At(const SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

bool HasBar(const SDL_Surface* s, Rgb colour, int minRun) {
  constexpr int kTolerance = 40, kDark = 50;
  for (int y = 2; y < s->h; ++y) {
    int run = 0;
    for (int x = 0; x < s->w; ++x) {
      run = Near(At(s, x, y), colour, kTolerance) ? run + 1 : 0;
      if (run < minRun) continue;
      // The frame: dark on the row above or two above, along the run's middle.
      const int mid = x - minRun / 2;
      for (int up = 1; up <= 2; ++up) {
        const Rgb frame = At(s, mid, y - up);
        if (frame.r < kDark && frame.g < kDark && frame.b < kDark) {
          std::printf("bar of %d,%d,%d found at row %d, ending at x %d or beyond\n", colour.r, colour.g, colour.b, y, x);
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  size_t minColours = 3;
  bool wantBar = false;
  Rgb bar;
  int barWidth = 40;
  const char* file = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--colours") == 0 && i + 1 < argc) {
      minColours = static_cast<size_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--bar") == 0 && i + 1 < argc) {
      wantBar = std::sscanf(argv[++i], "%d,%d,%d", &bar.r, &bar.g, &bar.b) == 3;
      if (!wantBar) file = nullptr, i = argc;
    } else if (std::strcmp(argv[i], "--bar-width") == 0 && i + 1 < argc) {
      barWidth = std::max(1, std::atoi(argv[++i]));
    } else if (!file) {
      file = argv[i];
    } else {
      file = nullptr;
      break;
    }
  }
  if (!file) {
    std::fprintf(stderr, "usage: rw_image_check FILE.png [--colours N] [--bar R,G,B [--bar-width W]]\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(file);
  if (!loaded) {
    std::fprintf(stderr, "rw_image_check: cannot read '%s': %s\n", file, IMG_GetError());
    return 2;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    std::fprintf(stderr, "rw_image_check: cannot convert '%s': %s\n", file, SDL_GetError());
    return 2;
  }
  std::unordered_map<Uint32, long> counts;
  const long total = static_cast<long>(rgba->w) * rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) ++counts[row[x]];
  }
  long dominant = 0;
  for (const auto& [colour, n] : counts)
    if (n > dominant) dominant = n;
  const double varied = total > 0 ? 1.0 - static_cast<double>(dominant) / static_cast<double>(total) : 0.0;
  std::printf("%s: %dx%d, %zu colours, %.1f%% of pixels off the main colour\n", file, rgba->w, rgba->h,
              counts.size(), varied * 100.0);
  int status = 0;
  if (counts.size() < 3 || varied < 0.01) {
    std::fprintf(stderr, "rw_image_check: '%s' is blank\n", file);
    status = 1;
  } else if (counts.size() < minColours) {
    std::fprintf(stderr, "rw_image_check: '%s' has %zu colours, fewer than %zu: flat fills, no pictures\n", file,
                 counts.size(), minColours);
    status = 1;
  }
  if (wantBar && !HasBar(rgba, bar, barWidth)) {
    std::fprintf(stderr, "rw_image_check: '%s' shows no framed bar of colour %d,%d,%d at least %d pixels long\n", file,
                 bar.r, bar.g, bar.b, barWidth);
    status = 1;
  }
  SDL_FreeSurface(rgba);
  return status;
}
