/*
 * Draws text through two caches: open fonts by face, and rendered strings by a hash of text and
 * face. DrawInBox picks a size and splits the text at line breaks, DrawLine splits a line into
 * colour runs, and Draw paints one run, or boxes where there is no texture. Measure and Draw clamp
 * sizes alike and share both caches, so layout and drawing agree. EndFrame advances the frame
 * count by which entries age, so without it no texture is freed before the destructor.
 */
#include "app/desktop/TextCache.h"

#include "app/desktop/RichText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace desktop {
namespace {

// Textures older than this many frames are dropped (about four seconds at 60 Hz).
constexpr int64_t kEvictAfterFrames = 240;
// These limits also bound how many fonts can be open: 155 sizes in two weights.
constexpr int kMinPixelSize = 6;
constexpr int kMaxPixelSize = 160;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
  // SDL_ttf counts its starts: each cache starts and stops it once, so two caches (a test's,
  // a tool's) never close the library under each other.
  if (TTF_Init() != 0) {
    fontError_ = fmt::format("text disabled: SDL_ttf did not start ({})", TTF_GetError());
  } else {
    ttfStarted_ = true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontPath_, ec)) {
      fontError_ =
          fmt::format("text disabled: font file '{}' not found (install fonts-dejavu-core)", fontPath_.string());
    } else if (TTF_Font* probe = TTF_OpenFont(fontPath_.string().c_str(), 16); !probe) {
      fontError_ =
          fmt::format("text disabled: font file '{}' could not be read ({})", fontPath_.string(), TTF_GetError());
    } else {
      // The probe is already the regular face at 16 px, so it is kept as the first cached font,
      // under key 32, instead of being closed.
      fonts_[Face(16, false)] = probe;
      fontAvailable_ = true;
      // The family's own bold beside it reads better than an emboldened regular.
      std::filesystem::path bold = fontPath_;
      // "DejaVuSans.ttf" becomes "DejaVuSans-Bold.ttf" in the same folder.
      bold.replace_filename(fontPath_.stem().string() + "-Bold" + fontPath_.extension().string());
      if (std::filesystem::is_regular_file(bold, ec)) boldPath_ = bold;
    }
  }
  if (!fontAvailable_) engine::Debug::LogError("{}; labels are drawn as boxes", fontError_);
}

// The renderer must still be alive here, because destroying it frees its textures as well. Fonts
// are closed before the library is stopped.
TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::Font(int face) {
  if (!fontAvailable_) return nullptr;
  auto it = fonts_.find(face);
  if (it != fonts_.end()) return it->second;
  // Undoes Face: 33 is 16 px bold, 32 is 16 px regular.
  const int pixelSize = face / 2;
  const bool bold = face % 2 == 1;
  TTF_Font* font = nullptr;
  if (bold && !boldPath_.empty()) {
    font = TTF_OpenFont(boldPath_.string().c_str(), pixelSize);
    if (!font) engine::Debug::LogWarning("font '{}' at {} px: {}", boldPath_.string(), pixelSize, TTF_GetError());
  }
  if (!font) {
    font = TTF_OpenFont(fontPath_.string().c_str(), pixelSize);
    if (!font) engine::Debug::LogWarning("font '{}' at {} px: {}", fontPath_.string(), pixelSize, TTF_GetError());
    // Only the regular file needs the style added; the bold file is bold already.
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  // A failed open is stored as null too, so that face is neither tried nor logged again.
  fonts_[face] = font;
  return font;
}

uint64_t TextCache::Key(std::string_view text, int face) {
  return std::hash<std::string_view>{}(text) ^ (static_cast<uint64_t>(face) * 0x9E3779B97F4A7C15ull);
}

TextCache::Entry* TextCache::Find(std::string_view text, int face) {
  // Different strings can share a key, so the face and the text itself are compared before an
  // entry counts as found.
  auto range = entries_.equal_range(Key(text, face));
  for (auto it = range.first; it != range.second; ++it)
    if (it->second.face == face && it->second.text == text) return &it->second;
  return nullptr;
}

// The pointer stays good while other entries are added, since a rehash does not move the elements
// of an unordered_multimap. It ends when EndFrame erases the entry.
TextCache::Entry* TextCache::Get(std::string_view text, int face) {
  if (Entry* cached = Find(text, face)) {
    cached->lastUsedFrame = frame_;
    return cached;
  }
  TTF_Font* font = Font(face);
  if (!font) return nullptr;
  Entry e;
  e.text.assign(text);
  e.face = face;
  e.lastUsedFrame = frame_;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, e.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.width = surface->w;
    e.height = surface->h;
    SDL_FreeSurface(surface);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  } else {
    // The string could not be rendered. The entry is still cached without a texture, so the
    // attempt is not repeated every frame, and Draw falls back to boxes.
    int w = 0, h = 0;
    TTF_SizeUTF8(font, e.text.c_str(), &w, &h);
    e.width = w;
    e.height = h;
  }
  return &entries_.emplace(Key(text, face), std::move(e))->second;
}

engine::Vector2 TextCache::Measure(std::string_view text, int pixelSize, bool bold) {
  // The same limits as in Draw: asking for 200 px measures the 160 px that would be drawn.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  if (text.empty()) return {0.f, static_cast<float>(pixelSize)};
  // Already rendered: free. Otherwise ask the font without making a texture, since layout
  // tries several sizes before it draws one.
  const int face = Face(pixelSize, bold);
  // Find leaves lastUsedFrame alone, so measuring a string does not keep its texture from being
  // freed; drawing it does.
  if (const Entry* cached = Find(text, face))
    return {static_cast<float>(cached->width), static_cast<float>(cached->height)};
  if (TTF_Font* font = Font(face)) {
    scratch_.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) == 0) return {static_cast<float>(w), static_cast<float>(h)};
  }
  // Box fallback: one box per character.
  return {static_cast<float>(text.size()) * pixelSize * 0.6f, static_cast<float>(pixelSize) * 1.2f};
}

void TextCache::Draw(Painter& painter, std::string_view text, float x, float y, int pixelSize,
                     const engine::Color& color, TextAlign align, bool bold) {
  if (text.empty() || color.a <= 0.f) return;
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  engine::Vector2 size = Measure(text, pixelSize, bold);
  float left = x;
  if (align == TextAlign::Centre) left = x - size.x * 0.5f;
  if (align == TextAlign::Right) left = x - size.x;
  Entry* e = fontAvailable_ ? Get(text, Face(pixelSize, bold)) : nullptr;
  if (e && e->texture) {
    painter.Texture(e->texture, {left, y, static_cast<float>(e->width), static_cast<float>(e->height)}, color);
    return;
  }
  // No font: a row of hollow boxes keeps layouts readable and shows where text would be.
  const float step = pixelSize * 0.6f;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // UTF-8 continuation byte
    // At 20 px the step is 12 and each box is 10 wide, which leaves a gap of 2 between neighbours.
    painter.StrokeRect({left + i * step + 1.f, y + pixelSize * 0.2f, step - 2.f, pixelSize * 0.8f}, 1.f, color);
  }
}

float TextCache::LineWidth(std::string_view line, int pixelSize, bool bold) {
  if (!HasColorTags(line)) return Measure(line, pixelSize, bold).x;
  // The colour does not matter here, since only the widths of the runs are read.
  SplitColorRuns(line, engine::Colors::white, runs_, colourStack_);
  float width = 0.f;
  // Runs are measured one by one because DrawLine places them one by one; the sum is then exactly
  // the width the line takes up.
  for (const TextRun& run : runs_) width += Measure(run.text, pixelSize, bold).x;
  return width;
}

void TextCache::DrawLine(Painter& painter, std::string_view line, float x, float y, int pixelSize,
                         const engine::Color& color, TextAlign align, bool bold) {
  if (!HasColorTags(line)) {
    Draw(painter, line, x, y, pixelSize, color, align, bold);
    return;
  }
  const float width = LineWidth(line, pixelSize, bold);
  float left = x;
  if (align == TextAlign::Centre) left = x - width * 0.5f;
  if (align == TextAlign::Right) left = x - width;
  // LineWidth has just filled the same runs_ with white, so the line must be split again with the
  // label's own colour.
  SplitColorRuns(line, color, runs_, colourStack_);
  // Alignment was settled for the whole line, so each run is drawn left-aligned where the last one
  // ended. Nothing called in this loop may split a line, as that would overwrite runs_ during the
  // walk; Draw and Measure do not.
  for (const TextRun& run : runs_) {
    Draw(painter, run.text, left, y, pixelSize, run.color, TextAlign::Left, bold);
    left += Measure(run.text, pixelSize, bold).x;
  }
}

void TextCache::DrawInBox(Painter& painter, std::string_view text, const PixelRect& box, int pixelSize,
                          const engine::Color& color, TextAlign align, TextVAlign valign, bool bold) {
  if (text.empty()) return;
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const int asked = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // Height comes first, with one pixel of slack: two lines at 30 px need 72, so in a box 60 high
  // the size drops to 25, where they need 60.
  int size = asked;
  while (size > kMinPixelSize && size * 1.2f * lines > box.h + 1.f) --size;
  // Widest line at this size; shrink (within reason) so long labels stay inside their box.
  auto widest = [&](int px) {
    float w = 0.f;
    size_t start = 0;
    // With <= a text that ends in a line break still yields its empty last line, in step with the
    // count in lines.
    while (start <= text.size()) {
      size_t end = std::min(text.find('\n', start), text.size());
      w = std::max(w, LineWidth(text.substr(start, end - start), px, bold));
      start = end + 1;
    }
    return w;
  };
  // Asked 30 gives a floor of 18, tried by way of 27, 24 and 21. If the height has already brought
  // the size to the floor or below, the width shrinks it no further.
  const int floor = std::max(kMinPixelSize, asked * 6 / 10);
  while (size > floor && widest(size) > box.w + 1.f) size = std::max(floor, size * 9 / 10);
  const float lineHeight = size * 1.2f;
  // If the lines are still taller than the box the offset is negative, and they spill equally past
  // its top and bottom.
  float y = box.y + (box.h - lineHeight * lines) * 0.5f;
  if (valign == TextVAlign::Top) y = box.y;
  if (valign == TextVAlign::Bottom) y = box.y + box.h - lineHeight * lines;
  float x = box.x;
  if (align == TextAlign::Centre) x = box.x + box.w * 0.5f;
  if (align == TextAlign::Right) x = box.x + box.w;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    DrawLine(painter, text.substr(start, end - start), x, y, size, color, align, bold);
    y += lineHeight;
    start = end + 1;
  }
}

void TextCache::EndFrame() {
  ++frame_;
  // Sweeping every 60th frame means an entry goes at an age of 241 to 300 frames: one last used at
  // frame 0 survives the sweep at 240 and goes at 300.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsedFrame > kEvictAfterFrames) {
      // An Entry does not free its own texture, so this must come before the erase.
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop
