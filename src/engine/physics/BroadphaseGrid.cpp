#include "engine/physics/BroadphaseGrid.h"

#include <bit>
#include <cmath>

namespace engine {

namespace {
// Cell coordinates are packed 21 bits per axis; worlds this large (millions of cells) are clamped.
constexpr int32_t kCoordLimit = (1 << 20) - 1;
constexpr uint32_t kMinBuckets = 256;
}  // namespace

void BroadphaseGrid::SetCellSize(float size) {
  if (!(size > 0.f) || !std::isfinite(size)) return;
  cellSize_ = size;
  inverseCell_ = 1.f / size;
}

int32_t BroadphaseGrid::Coord(float v) const {
  float c = std::floor(v * inverseCell_);
  if (c < -kCoordLimit) return -kCoordLimit;
  if (c > kCoordLimit) return kCoordLimit;
  return static_cast<int32_t>(c);
}

uint64_t BroadphaseGrid::Key(int32_t x, int32_t y, int32_t z) {
  constexpr uint64_t mask = (1u << 21) - 1;
  return (static_cast<uint64_t>(x + kCoordLimit + 1) & mask) |
         ((static_cast<uint64_t>(y + kCoordLimit + 1) & mask) << 21) |
         ((static_cast<uint64_t>(z + kCoordLimit + 1) & mask) << 42);
}

void BroadphaseGrid::Build(const Aabb* boxes, uint32_t count) {
  ranges_.resize(count);
  small_.clear();
  large_.clear();
  size_t entryCount = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const Aabb& b = boxes[i];
    if (!ContactGeometry::IsFinite(b)) continue;
    CellRange& r = ranges_[i];
    int64_t cells = 1;
    for (int axis = 0; axis < 3; ++axis) {
      r.lo[axis] = Coord(b.min[axis]);
      r.hi[axis] = Coord(b.max[axis]);
      cells *= int64_t{r.hi[axis]} - r.lo[axis] + 1;
    }
    if (cells > kMaxCellsPerProxy) {
      large_.push_back(i);
    } else {
      small_.push_back(i);
      entryCount += static_cast<size_t>(cells);
    }
  }

  uint32_t buckets = std::bit_ceil(static_cast<uint32_t>(std::max<size_t>(entryCount * 2, kMinBuckets)));
  shift_ = 64 - std::countr_zero(buckets);
  heads_.assign(buckets, -1);
  entries_.resize(entryCount);
  int32_t next = 0;
  for (uint32_t i : small_) {
    const CellRange& r = ranges_[i];
    for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
      for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
        for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
          uint64_t key = Key(x, y, z);
          int32_t& head = heads_[Bucket(key)];
          entries_[next] = {key, i, head};
          head = next++;
        }
  }
}

}  // namespace engine
