#include "game/combat/enemies/EnemyGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/combat/enemies/EnemyBase.h"

namespace {

constexpr uint32_t kNoCell = std::numeric_limits<uint32_t>::max();
// Cells per side at most: the grid of a crowded field stays small however far apart its
// outliers stand.
constexpr int kMaxCellsPerSide = 64;

}  // namespace

EnemyGrid& EnemyGrid::Current() { return engine::Engine::Current().System<EnemyGrid>(); }

uint32_t EnemyGrid::SlotOf(EnemyBase* enemy) {
  if (enemy->gridSlot_ < enemies_.size() && enemies_[enemy->gridSlot_] == enemy) return enemy->gridSlot_;
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    enemies_[slot] = enemy;
    ++reuseCount_;
  } else {
    slot = static_cast<uint32_t>(enemies_.size());
    enemies_.emplace_back(enemy);
    slotFree_.push_back(false);
  }
  slotFree_[slot] = false;
  enemy->gridSlot_ = slot;
  enemy->transform()->SetWatched(true);
  slotsChanged_ = true;
  return slot;
}

uint32_t EnemyGrid::SlotHeldBy(const EnemyBase* enemy) const {
  return enemy->gridSlot_ < enemies_.size() ? enemy->gridSlot_ : kNoSlot;
}

void EnemyGrid::Refresh() {
  if (slotsChanged_ || builtAtChanges_ != engine::Transform::watchedChanges()) Build();
}

// Counting sort of the slots into cells about one enemy wide. Slots of destroyed enemies are freed
// here (they are given again only by SlotOf, which counts the reuse).
void EnemyGrid::Build() {
  const uint32_t n = slotCount();
  cellOf_.assign(n, kNoCell);
  float minX = std::numeric_limits<float>::infinity(), minZ = minX;
  float maxX = -minX, maxZ = -minX;
  uint32_t placed = 0;
  for (uint32_t slot = 0; slot < n; ++slot) {
    EnemyBase* enemy = enemies_[slot].Get();
    if (!enemy) {
      if (!slotFree_[slot]) {
        slotFree_[slot] = true;
        enemies_[slot].Reset();
        freeSlots_.push_back(slot);
      }
      continue;
    }
    const engine::Vector3 p = enemy->transform()->position();
    // Nothing at an endless or undefined place is ever near enough to be chosen.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
    cellOf_[slot] = 0;  // placed below
    ++placed;
  }
  if (placed == 0) {
    minX = maxX = minZ = maxZ = 0.f;
  }
  const float spanX = maxX - minX, spanZ = maxZ - minZ;
  float size = std::sqrt(std::max(spanX * spanZ, 1e-6f) / static_cast<float>(std::max(placed, 1u)));
  size = std::max({size, spanX / (kMaxCellsPerSide - 1), spanZ / (kMaxCellsPerSide - 1), 1e-3f});
  cellSize_ = size;
  originX_ = minX;
  originZ_ = minZ;
  width_ = std::min(static_cast<int>(spanX / size) + 1, kMaxCellsPerSide);
  depth_ = std::min(static_cast<int>(spanZ / size) + 1, kMaxCellsPerSide);
  // Rounding can put a point next to a cell border into the neighbouring cell; the bounds give
  // way by far more than that.
  margin_ = 1e-4f * (std::abs(originX_) + std::abs(originZ_) + spanX + spanZ + size);

  const auto cells = static_cast<size_t>(width_) * static_cast<size_t>(depth_);
  cellStart_.assign(cells + 1, 0);
  for (uint32_t slot = 0; slot < n; ++slot) {
    if (cellOf_[slot] == kNoCell) continue;
    const engine::Vector3 p = enemies_[slot].Get()->transform()->position();
    const int x = std::clamp(static_cast<int>((p.x - originX_) / size), 0, width_ - 1);
    const int z = std::clamp(static_cast<int>((p.z - originZ_) / size), 0, depth_ - 1);
    cellOf_[slot] = static_cast<uint32_t>(z * width_ + x);
    ++cellStart_[cellOf_[slot] + 1];
  }
  for (size_t i = 1; i <= cells; ++i) cellStart_[i] += cellStart_[i - 1];
  cellSlots_.resize(placed);
  // cellStart_[i] is used as the fill point of cell i, then restored.
  for (uint32_t slot = 0; slot < n; ++slot)
    if (cellOf_[slot] != kNoCell) cellSlots_[cellStart_[cellOf_[slot]]++] = slot;
  for (size_t i = cells; i > 0; --i) cellStart_[i] = cellStart_[i - 1];
  cellStart_[0] = 0;

  slotsChanged_ = false;
  builtAtChanges_ = engine::Transform::watchedChanges();
}

// ---------------------------------------------------------------------------------------------
// Walk

EnemyGrid::Walk::Walk(EnemyGrid& grid, const engine::Vector3& from) : grid_(grid) {
  grid.Refresh();
  const float size = grid.cellSize_;
  const float right = grid.originX_ + size * static_cast<float>(grid.width_);
  const float far = grid.originZ_ + size * static_cast<float>(grid.depth_);
  // Bounds are measured from the point's nearest place on the grid: nothing on the grid is
  // nearer the point than to that place.
  const float x = std::clamp(from.x, grid.originX_, right);
  const float z = std::clamp(from.z, grid.originZ_, far);
  outside_ = std::hypot(from.x - x, from.z - z);
  cx_ = std::clamp(static_cast<int>((x - grid.originX_) / size), 0, grid.width_ - 1);
  cz_ = std::clamp(static_cast<int>((z - grid.originZ_) / size), 0, grid.depth_ - 1);
  // How far the point sits from the nearest border of its own cell.
  const float inX = x - (grid.originX_ + size * static_cast<float>(cx_));
  const float inZ = z - (grid.originZ_ + size * static_cast<float>(cz_));
  edge_ = std::max(0.f, std::min({inX, size - inX, inZ, size - inZ}));
}

float EnemyGrid::Walk::RingBound(int ring) const {
  // Ring r's cells lie beyond r - 1 whole cells and the rest of the point's own cell.
  const float inside = ring == 0 ? 0.f : static_cast<float>(ring - 1) * grid_.cellSize_ + edge_;
  return std::max(0.f, std::max(inside, outside_) - grid_.margin_);
}

// Ring r around the point's cell is its near row and its far row, each one run of cells (a row's
// cells list their slots one after another), then the cells of its left and right columns
// between them. Cells off the grid are left out.
bool EnemyGrid::Walk::NextRun(int& z, int& fromX, int& toX) {
  const int lastRing = std::max({cx_, grid_.width_ - 1 - cx_, cz_, grid_.depth_ - 1 - cz_});
  while (ring_ <= lastRing) {
    const int r = ring_;
    const int runs = r == 0 ? 1 : 2 + 2 * (2 * r - 1);
    while (index_ < runs) {
      const int i = index_++;
      if (r == 0) {
        z = cz_;
        fromX = toX = cx_;
      } else if (i < 2) {  // the near row, then the far row
        z = i == 0 ? cz_ - r : cz_ + r;
        fromX = std::max(cx_ - r, 0);
        toX = std::min(cx_ + r, grid_.width_ - 1);
      } else {  // the left column, then the right one, between the rows
        const int k = i - 2;
        z = cz_ - r + 1 + k % (2 * r - 1);
        fromX = toX = k < 2 * r - 1 ? cx_ - r : cx_ + r;
      }
      if (z >= 0 && z < grid_.depth_ && fromX <= toX && fromX >= 0 && toX < grid_.width_) return true;
    }
    ++ring_;
    index_ = 0;
  }
  return false;
}

bool EnemyGrid::Walk::Next(std::span<const uint32_t>& slots, float& lowerBound) {
  int z, fromX, toX;
  if (!NextRun(z, fromX, toX)) return false;
  const auto row = static_cast<size_t>(z * grid_.width_);
  const uint32_t* all = grid_.cellSlots_.data();
  slots = std::span<const uint32_t>(all + grid_.cellStart_[row + fromX], all + grid_.cellStart_[row + toX + 1]);
  lowerBound = RingBound(ring_);
  return true;
}
