#pragma once
// Text drawing with SDL_ttf. Owns the font (opened once per pixel size) and a cache of rendered
// strings, each kept as a white texture and tinted at draw time, so a label that does not change
// costs nothing per frame. Bold text uses the family's bold file beside the font (DejaVuSans-Bold
// for DejaVuSans), else the font emboldened by SDL_ttf. Entries unused for a while are freed. When the font cannot be opened
// the reason is logged once and text is drawn as outlined boxes, one per character.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/desktop/Painter.h"
#include "app/desktop/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

enum class TextAlign { Left, Centre, Right };
enum class TextVAlign { Top, Middle, Bottom };

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::filesystem::path fontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool fontAvailable() const { return fontAvailable_; }
  const std::string& fontError() const { return fontError_; }

  // Size of the text at the pixel size, in window pixels.
  engine::Vector2 Measure(std::string_view text, int pixelSize, bool bold = false);
  // Draws one line with its top at y; x is the left, centre or right edge per align.
  void Draw(Painter& painter, std::string_view text, float x, float y, int pixelSize, const engine::Color& color,
            TextAlign align = TextAlign::Left, bool bold = false);
  // Draws text (with '\n' line breaks) aligned inside a box, shrinking the pixel size until it fits
  // the box's height, and its width down to 60% of the asked size (then it overflows). Colour
  // tags (RichText.h) are drawn as runs in their colour, never as text.
  void DrawInBox(Painter& painter, std::string_view text, const PixelRect& box, int pixelSize,
                 const engine::Color& color, TextAlign align, TextVAlign valign = TextVAlign::Middle,
                 bool bold = false);

  // Call once per frame: frees textures unused for a few seconds.
  void EndFrame();
  size_t cachedCount() const { return entries_.size(); }

 private:
  struct Entry {
    std::string text;
    int face = 0;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsedFrame = 0;
  };
  // A face is a pixel size and a weight in one number.
  static int Face(int pixelSize, bool bold) { return pixelSize * 2 + (bold ? 1 : 0); }
  TTF_Font* Font(int face);
  Entry* Find(std::string_view text, int face);  // cached only
  Entry* Get(std::string_view text, int face);    // cached or rendered now
  static uint64_t Key(std::string_view text, int face);
  // One line's width and drawing, colour tags taken as coloured runs.
  float LineWidth(std::string_view line, int pixelSize, bool bold);
  void DrawLine(Painter& painter, std::string_view line, float x, float y, int pixelSize, const engine::Color& color,
                TextAlign align, bool bold);

  SDL_Renderer* renderer_;
  std::filesystem::path fontPath_;
  std::filesystem::path boldPath_;  // empty: embolden the regular font
  bool ttfStarted_ = false;
  bool fontAvailable_ = false;
  std::string fontError_;
  std::unordered_map<int, TTF_Font*> fonts_;  // by face
  std::unordered_multimap<uint64_t, Entry> entries_;
  int64_t frame_ = 0;
  std::string scratch_;  // reused for font calls that need a terminated string
  std::vector<TextRun> runs_;                 // reused by the colour-tag split
  std::vector<engine::Color> colourStack_;
};

}  // namespace desktop
