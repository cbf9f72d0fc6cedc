#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
// Cell coordinates are packed 19 bits per axis beside the 6-bit class; coordinates beyond a
// quarter of a million cells from the origin are clamped (they still pair, only less sharply).
constexpr int kCoordBits = 19;
constexpr int32_t kCoordLimit = (1 << (kCoordBits - 1)) - 1;
constexpr uint32_t kMinBuckets = 256;
}  // namespace

void BroadphaseGrid::SetCellSize(float size) {
  if (!(size > 0.f) || !std::isfinite(size)) return;
  cellSize_ = size;
  inverseCell_ = 1.f / size;
}

int32_t BroadphaseGrid::Coord(float v) const {
  // The floor of v / cell, clamped, without a call out to floor: past the clamps the value fits
  // an int, and truncation is one too high only for negative values with a fraction.
  const float f = v * inverseCell_;
  if (f < -kCoordLimit) return -kCoordLimit;
  if (f >= kCoordLimit + 1.f) return kCoordLimit;
  const int32_t i = static_cast<int32_t>(f);
  return f < static_cast<float>(i) ? i - 1 : i;
}

uint64_t BroadphaseGrid::Key(int32_t x, int32_t y, int32_t z, uint32_t cls) {
  constexpr uint64_t mask = (uint64_t{1} << kCoordBits) - 1;
  auto field = [](int32_t v) { return static_cast<uint64_t>(v + kCoordLimit + 1) & mask; };
  return field(x) | field(y) << kCoordBits | field(z) << (2 * kCoordBits) | uint64_t{cls & 63u} << (3 * kCoordBits);
}

BroadphaseGrid::CellRange BroadphaseGrid::RangeOf(const Aabb& box) const {
  CellRange r;
  for (int axis = 0; axis < 3; ++axis) {
    r.lo[axis] = Coord(box.min[axis]);
    r.hi[axis] = Coord(box.max[axis]);
  }
  return r;
}

void BroadphaseGrid::SplitWide(const Aabb* boxes, uint32_t count) {
  small_.clear();
  large_.clear();
  for (uint32_t i = 0; i < count; ++i) {
    const Aabb& b = boxes[i];
    if (!ContactGeometry::IsFinite(b)) continue;
    // Under a cell along an axis, a box spans at most three cells on it (two, but for the
    // rounding of the scaled ends): 27 at most, never wide.
    const Vector3 extent = b.max - b.min;
    bool wide = false;
    if (!(extent.x < cellSize_ && extent.y < cellSize_ && extent.z < cellSize_)) {
      int64_t cells = 1;
      for (int axis = 0; axis < 3; ++axis) cells *= int64_t{Coord(b.max[axis])} - Coord(b.min[axis]) + 1;
      wide = cells > kMaxCellsPerProxy;
    }
    (wide ? large_ : small_).push_back(i);
  }
}

void BroadphaseGrid::Build(const Aabb* boxes, const uint8_t* classes, const uint64_t* masks, uint32_t count) {
  SplitWide(boxes, count);
  ranges_.resize(count);
  auto classOf = [classes](uint32_t i) -> uint32_t { return classes ? classes[i] & 63u : 0u; };
  auto maskOf = [masks](uint32_t i) -> uint64_t { return masks ? masks[i] : 1u; };

  // Rank the classes by their number of boxes (then by number): of two that pair, the lower
  // ranked is stored and the other looks it up.
  uint32_t boxesOf[kClassCount] = {};
  uint64_t classesHere = 0;
  for (uint32_t i : small_) {
    const uint32_t c = classOf(i);
    ++boxesOf[c];
    classesHere |= uint64_t{1} << c;
  }
  classesHere_ = classesHere;
  for (uint64_t cs = classesHere; cs; cs &= cs - 1) {
    const uint32_t c = static_cast<uint32_t>(std::countr_zero(cs));
    uint64_t lower = uint64_t{1} << c;
    for (uint64_t ds = classesHere; ds; ds &= ds - 1) {
      const uint32_t d = static_cast<uint32_t>(std::countr_zero(ds));
      if (boxesOf[d] < boxesOf[c] || (boxesOf[d] == boxesOf[c] && d < c)) lower |= uint64_t{1} << d;
    }
    lookedUp_[c] = lower;
  }

  // A box is stored when a class it pairs with looks its class up (its own class included).
  stored_.clear();
  present_ = 0;
  size_t entryCount = 0;
  for (uint32_t i : small_) {
    const uint32_t c = classOf(i);
    const uint64_t own = uint64_t{1} << c;
    if (!IsStored(c, maskOf(i))) continue;
    stored_.push_back(i);
    const CellRange& r = ranges_[i] = RangeOf(boxes[i]);
    CellRange& held = held_[c];
    Aabb& heldBox = heldBox_[c];
    if (!(present_ & own)) {
      held = r;
      heldBox = boxes[i];
    }
    present_ |= own;
    for (int axis = 0; axis < 3; ++axis) {
      held.lo[axis] = std::min(held.lo[axis], r.lo[axis]);
      held.hi[axis] = std::max(held.hi[axis], r.hi[axis]);
      heldBox.min[axis] = std::min(heldBox.min[axis], boxes[i].min[axis]);
      heldBox.max[axis] = std::max(heldBox.max[axis], boxes[i].max[axis]);
    }
    entryCount += static_cast<size_t>(int64_t{r.hi[0] - r.lo[0] + 1} * (r.hi[1] - r.lo[1] + 1) * (r.hi[2] - r.lo[2] + 1));
  }

  uint32_t buckets = std::bit_ceil(static_cast<uint32_t>(std::max<size_t>(entryCount * 2, kMinBuckets)));
  shift_ = 64 - std::countr_zero(buckets);
  // Grow with headroom, so a crowd that swells a little past its busiest step so far does not
  // reallocate again at once.
  if (heads_.capacity() < buckets) heads_.reserve(size_t{buckets} * 2);
  if (entries_.capacity() < entryCount) entries_.reserve(entryCount + entryCount / 2);
  heads_.assign(buckets, -1);
  entries_.resize(entryCount);
  int32_t next = 0;
  for (uint32_t i : stored_) {
    const CellRange& r = ranges_[i];
    const uint32_t cls = classOf(i);
    for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
      for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
        for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
          uint64_t key = Key(x, y, z, cls);
          int32_t& head = heads_[Bucket(key)];
          entries_[next] = {key, i, head};
          head = next++;
        }
  }
}

}  // namespace engine
