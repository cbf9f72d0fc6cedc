#pragma once
// Finds the pairs of overlapping boxes among thousands, once per physics step.
//
// A uniform grid hashed into a flat bucket table, rebuilt from scratch every step. Bullets are
// small, fast, short-lived and far more numerous than anything else, so nearly every proxy moves
// every step: a tree (Box2D's dynamic tree) pays a removal and a reinsertion for each of them,
// and sort-and-sweep degrades when the crowd lines up on its sweep axis (the gun's fire streams
// along x from one muzzle). Rebuilding a grid costs one pass over the proxies, and the pair
// search looks only at neighbours sharing a cell.
//
// Each proxy has a class (0..63) and a mask of the classes it can pair with; a cell keeps one
// list per class, so a bullet in a dense stream of bullets walks only the enemies beside it.
// Masks must be symmetric (i's mask holds j's class exactly when j's holds i's). Of two classes
// that pair, only the one with fewer boxes goes into the cells and the other looks it up: each
// pair is met once, and the bullets of a battle are looked up, never stored.
// Boxes spanning more than kMaxCellsPerProxy cells (the supports' wide reach volumes) skip the
// grid and are tested against every other box instead. Up to kDirectLimit boxes (a level's
// usual step: the train, its supports, a few enemies and shots) skip the grid altogether: every
// pair is tested at once, which costs less than hashing the boxes into cells. Storage is kept
// between steps, so a steady scene allocates nothing.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/physics/ContactGeometry.h"

namespace engine {

class BroadphaseGrid {
 public:
  static constexpr int64_t kMaxCellsPerProxy = 64;
  static constexpr int kClassCount = 64;
  static constexpr uint32_t kDirectLimit = 64;

  // Edge of a cell in world units; about the size of a typical enemy works best. Values that
  // are not positive and finite are ignored.
  void SetCellSize(float size);
  float cellSize() const { return cellSize_; }

  // Calls accept(i, j) for candidate pairs of boxes[0..count) whose classes match and visit(i, j)
  // once for every accepted pair whose boxes overlap. Null classes put every box in class 0
  // with a mask of class 0. Boxes that are not finite take part in no pair. A pair comes as
  // (i, j) with i < j, except that a box wide enough to skip the grid comes first against a
  // narrow one, whatever the number of boxes.
  template <class Accept, class Visit>
  void FindPairs(const Aabb* boxes, const uint8_t* classes, const uint64_t* masks, uint32_t count, Accept&& accept,
                 Visit&& visit);

 private:
  struct CellRange {
    int32_t lo[3];
    int32_t hi[3];
  };
  struct Entry {
    uint64_t key;
    uint32_t proxy;
    int32_t next;
  };

  // Fills small_ and large_: most boxes are under a cell on every axis, which makes them small
  // without finding their cells.
  void SplitWide(const Aabb* boxes, uint32_t count);
  // Fills lookedUp_ and the cells with the small boxes that others look up; only those have
  // their cells in ranges_ from here, the others' are found when they look something up.
  void Build(const Aabb* boxes, const uint8_t* classes, const uint64_t* masks, uint32_t count);
  bool IsStored(uint32_t cls, uint64_t mask) const {
    return (mask & classesHere_ & (~lookedUp_[cls] | uint64_t{1} << cls)) != 0;
  }
  CellRange RangeOf(const Aabb& box) const;
  int32_t Coord(float v) const;
  static uint64_t Key(int32_t x, int32_t y, int32_t z, uint32_t cls);
  uint32_t Bucket(uint64_t key) const { return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }

  float cellSize_ = 2.f;
  float inverseCell_ = 0.5f;
  int shift_ = 56;
  uint64_t classesHere_ = 0;  // classes with at least one small box
  uint64_t present_ = 0;      // classes with at least one box in the cells
  // Per class, the classes its boxes look up in the cells: its own, and those of fewer boxes.
  uint64_t lookedUp_[kClassCount] = {};
  // Per class in the cells, the block of cells holding its boxes and the box around them.
  CellRange held_[kClassCount] = {};
  Aabb heldBox_[kClassCount] = {};
  std::vector<CellRange> ranges_;
  std::vector<uint32_t> small_;
  std::vector<uint32_t> stored_;  // the small boxes put into the cells
  std::vector<uint32_t> large_;
  std::vector<Entry> entries_;
  std::vector<int32_t> heads_;
};

template <class Accept, class Visit>
void BroadphaseGrid::FindPairs(const Aabb* boxes, const uint8_t* classes, const uint64_t* masks, uint32_t count,
                               Accept&& accept, Visit&& visit) {
  auto classOf = [classes](uint32_t i) -> uint32_t { return classes ? classes[i] : 0u; };
  auto maskOf = [masks](uint32_t i) -> uint64_t { return masks ? masks[i] : 1u; };
  if (count <= kDirectLimit) {
    SplitWide(boxes, count);
    // Each narrow box's class as a bit, side by side, so most pairs are turned down by one test.
    uint64_t classBits[kDirectLimit];
    const uint32_t* small = small_.data();
    const size_t smallCount = small_.size();
    for (size_t k = 0; k < smallCount; ++k) classBits[k] = uint64_t{1} << (classOf(small[k]) & 63u);
    for (size_t si = 0; si < smallCount; ++si) {
      const uint32_t i = small[si];
      const uint64_t wanted = maskOf(i);
      const Aabb& a = boxes[i];
      for (size_t sj = si + 1; sj < smallCount; ++sj) {
        if (!(wanted & classBits[sj])) continue;
        const uint32_t j = small[sj];
        if (ContactGeometry::Overlap(a, boxes[j]) && accept(i, j)) visit(i, j);
      }
    }
  } else {
    Build(boxes, classes, masks, count);
    for (uint32_t i : small_) {
      const uint32_t own = classOf(i) & 63u;
      uint64_t wanted = maskOf(i) & present_ & lookedUp_[own];
      if (!wanted) continue;
      const Aabb& a = boxes[i];
      bool ranged = IsStored(own, maskOf(i));
      CellRange& r = ranges_[i];
      for (uint64_t bits = wanted; bits; bits &= bits - 1) {
        const uint32_t cls = static_cast<uint32_t>(std::countr_zero(bits));
        // Only the cells of this box that the class holds boxes in: a bullet far from every
        // enemy looks up nothing, nor works out its cells.
        if (!ContactGeometry::Overlap(a, heldBox_[cls])) continue;
        if (!ranged) {
          r = RangeOf(a);
          ranged = true;
        }
        const CellRange& held = held_[cls];
        const int32_t x0 = std::max(r.lo[0], held.lo[0]), x1 = std::min(r.hi[0], held.hi[0]);
        const int32_t y0 = std::max(r.lo[1], held.lo[1]), y1 = std::min(r.hi[1], held.hi[1]);
        const int32_t z0 = std::max(r.lo[2], held.lo[2]), z1 = std::min(r.hi[2], held.hi[2]);
        for (int32_t x = x0; x <= x1; ++x)
          for (int32_t y = y0; y <= y1; ++y)
            for (int32_t z = z0; z <= z1; ++z) {
              uint64_t key = Key(x, y, z, cls);
              for (int32_t e = heads_[Bucket(key)]; e >= 0; e = entries_[e].next) {
                const Entry& entry = entries_[e];
                uint32_t j = entry.proxy;
                // Within a class both boxes of a pair look each other up: the lower one reports.
                if (entry.key != key || (cls == own && j <= i)) continue;
                const Aabb& b = boxes[j];
                if (!ContactGeometry::Overlap(a, b)) continue;
                // Two boxes can share several cells: report the pair only from the cell holding
                // the low corner of their intersection.
                const CellRange& s = ranges_[j];
                if (std::max(r.lo[0], s.lo[0]) != x || std::max(r.lo[1], s.lo[1]) != y ||
                    std::max(r.lo[2], s.lo[2]) != z)
                  continue;
                const uint32_t lo = std::min(i, j), hi = std::max(i, j);
                if (accept(lo, hi)) visit(lo, hi);
              }
            }
      }
    }
  }
  for (size_t li = 0; li < large_.size(); ++li) {
    uint32_t i = large_[li];
    uint64_t wanted = maskOf(i);
    auto tryPair = [&](uint32_t j) {
      if ((wanted >> classOf(j) & 1u) && ContactGeometry::Overlap(boxes[i], boxes[j]) && accept(i, j)) visit(i, j);
    };
    for (uint32_t j : small_) tryPair(j);
    for (size_t lj = li + 1; lj < large_.size(); ++lj) tryPair(large_[lj]);
  }
}

}  // namespace engine
