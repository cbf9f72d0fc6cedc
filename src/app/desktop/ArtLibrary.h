#pragma once
// The art set in the window: finds every SVG under content/art/ at start (a picture's id is its
// path there without ".svg", e.g. "enemy/g1"), rasterises a picture the first time it is asked
// for at a size (sizes are rounded up to a few steps, so a picture is rasterised a handful of
// times at most) into the painter's texture, and hands out its place there. A picture that
// cannot be read or drawn gets a visible placeholder and one logged error naming its file;
// nothing is rasterised per frame. Ids with no file have no picture (the caller draws a shape).
// Should the texture fill (a long session, many window sizes), the frame that finds it full
// draws what it has and the next one starts the texture afresh, so pictures are made again as
// they are drawn instead of turning into shapes; a texture too small for one frame's pictures is
// cleared at most every couple of seconds. Pointers handed out stay valid for the library's life.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/desktop/Painter.h"

namespace desktop {

// The area a picture's file draws, in the file's own units (its viewBox). A figure's parts give
// their place within the figure this way: each part file's viewBox is the part's box in the
// whole figure's canvas.
struct ArtCanvas {
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
  bool known() const { return w > 0.f && h > 0.f; }
};

// One picture at one size, and its silhouette (white where the picture is, as opaque) for hit
// flashes, which a tint cannot brighten.
struct ArtPicture {
  ArtRegion picture;
  ArtRegion silhouette;
  bool hasSilhouette = false;
  ArtCanvas canvas;  // unknown for the placeholder
};

class ArtLibrary {
 public:
  ArtLibrary(Painter& painter, const std::filesystem::path& artFolder);

  // The picture `id` rasterised for about `pixels` on its longer side (the placeholder when its
  // file is broken); null when the art set has no such picture.
  const ArtPicture* Find(std::string_view id, float pixels);
  // The picture's canvas without rasterising it; unknown when there is no usable file.
  ArtCanvas Canvas(std::string_view id);
  // The picture `id` rasterised at `pixelsPerUnit` pixels a unit of its canvas (a figure's part
  // at the figure's scale); null when it has no usable file. One lookup for both.
  const ArtPicture* FindAtScale(std::string_view id, float pixelsPerUnit);

  // Whether other pictures extend `id` by "/" or "_" ("train/Type_1/Car_1_60" extends
  // "train/Type_1", "banana_cat/costume_banana" extends "banana_cat/costume"): the looks a
  // skinned sprite may show instead of its own picture.
  bool HasLooks(std::string_view id) const { return looks_.find(id) != looks_.end(); }
  // Whether the art set has a file for `id` (broken or not).
  bool Has(std::string_view id) const { return entries_.find(id) != entries_.end(); }

  // Before each frame's drawing: clears the texture when the last frame found it full.
  void NewFrame();

  int pictureCount() const { return static_cast<int>(entries_.size()); }
  int clearCount() const { return clears_; }
  int errorCount() const { return errors_; }
  int rasterCount() const { return rasters_; }

 private:
  struct Raster {
    int size = 0;
    unsigned filling = 0;  // the texture filling it was made in; older ones are void
    ArtPicture art;
  };
  struct Entry {
    std::filesystem::path file;
    bool read = false;
    bool broken = false;
    std::string text;
    ArtCanvas canvas;
    std::vector<Raster> rasters;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void Read(Entry& entry);
  const ArtPicture* FindIn(Entry& entry, float pixels);
  bool Rasterise(Entry& entry, int size, ArtPicture& out);
  // The entry's picture made in this filling at the size nearest `size`; null when none.
  const ArtPicture* Nearest(const Entry& entry, int size) const;
  const ArtPicture* Placeholder();
  void Fail(const std::string& what);

  Painter& painter_;
  std::filesystem::path folder_;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
  std::unordered_set<std::string, Hash, std::equal_to<>> looks_;
  bool placeholderMade_ = false;
  bool placeholderOk_ = false;
  ArtPicture placeholder_;
  bool atlasFullLogged_ = false;
  // Counts the texture's fillings from 1; set full when a picture found no room in this one.
  unsigned filling_ = 1;
  bool full_ = false;
  int framesSinceClear_ = 0;
  int clears_ = 0;
  int errors_ = 0;
  int rasters_ = 0;
};

}  // namespace desktop
