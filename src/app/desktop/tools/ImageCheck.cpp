// rw_image_check FILE.png: says whether a screenshot shows anything. Exits 0 when at least 1% of
// its pixels differ from its most common colour and it has at least three colours, 1 when it
// is blank, 2 when it cannot be read. Used by the desktop screenshot test.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <unordered_map>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rw_image_check FILE.png\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "rw_image_check: cannot read '%s': %s\n", argv[1], IMG_GetError());
    return 2;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    std::fprintf(stderr, "rw_image_check: cannot convert '%s': %s\n", argv[1], SDL_GetError());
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
  std::printf("%s: %dx%d, %zu colours, %.1f%% of pixels off the main colour\n", argv[1], rgba->w, rgba->h,
              counts.size(), varied * 100.0);
  SDL_FreeSurface(rgba);
  const bool shows = counts.size() >= 3 && varied >= 0.01;
  if (!shows) std::fprintf(stderr, "rw_image_check: '%s' is blank\n", argv[1]);
  return shows ? 0 : 1;
}
