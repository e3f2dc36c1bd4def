/*
 * Keeps boxes in a hash grid so that a query looks only at the cells it covers. An entry holds an
 * id's box, cell range and mask; the cells hold ids with a copy of the mask, and a hash table maps
 * cell coordinates to indices in cells_. Insert, Move and Remove go through AddToCells and
 * RemoveFromCells, which must be given the same range for an id, or slots would be left behind.
 * Ids whose range is marked large live in large_ and in no cell.
 */
#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Boxes covering more cells than this go to the short list instead of the grid.
constexpr long kMaxCellsPerEntry = 1024;
// Cell coordinates below 2^28 in size convert to int without overflow, and so does the difference
// of two of them.
constexpr float kCoordinateLimit = 1 << 28;
}  // namespace

BroadPhase::BroadPhase(float cellSize) : cellSize_(1), inverseCell_(1) {
  SetCellSize(cellSize);
}

void BroadPhase::SetCellSize(float cellSize) {
  // A size that is zero, negative, NaN or infinite changes nothing.
  if (!(cellSize > 0) || !std::isfinite(cellSize)) return;
  std::vector<std::uint32_t> ids;
  for (std::uint32_t id = 0; id < entries_.size(); ++id)
    if (entries_[id].used) ids.push_back(id);
  // The copy keeps each box and mask readable while the entries are removed and filled again.
  std::vector<Entry> old = entries_;
  for (std::uint32_t id : ids) Remove(id);
  cellSize_ = cellSize;
  inverseCell_ = 1.0f / cellSize;
  cells_.clear();
  slotKeys_.clear();
  slotCells_.clear();
  // With 0 bits FindCell returns at once, and the next new cell builds the table afresh.
  slotBits_ = 0;
  for (std::uint32_t id : ids) Insert(id, old[id].box, old[id].mask);
}

BroadPhase::Range BroadPhase::RangeOf(const Aabb& box) const {
  Range r;
  float v[4] = {box.min.x * inverseCell_, box.min.y * inverseCell_, box.max.x * inverseCell_,
                box.max.y * inverseCell_};
  // The negated test is true for NaN too, so such a box goes to the large list before any cast to
  // int.
  for (float f : v)
    if (!(std::abs(f) < kCoordinateLimit)) {
      r.large = true;
      return r;
    }
  // floor, not a plain cast, which would round -0.5 to 0 and merge the cells on both sides of
  // zero. With cells of 8, a box from x -4 to 12 covers cells -1 to 1.
  r.x0 = static_cast<int>(std::floor(v[0]));
  r.y0 = static_cast<int>(std::floor(v[1]));
  r.x1 = static_cast<int>(std::floor(v[2]));
  r.y1 = static_cast<int>(std::floor(v[3]));
  // A box with its corners swapped would cover no cell and be lost to the grid, so it is listed as
  // large.
  if (r.x1 < r.x0 || r.y1 < r.y0) {
    r.large = true;
    return r;
  }
  long cells = long(r.x1 - r.x0 + 1) * long(r.y1 - r.y0 + 1);
  r.large = cells > kMaxCellsPerEntry;
  return r;
}

std::uint32_t BroadPhase::FindCell(int x, int y) const {
  if (slotBits_ == 0) return kNoCell;
  std::uint64_t key = Key(x, y);
  size_t mask = slotKeys_.size() - 1;
  // The product's top slotBits_ bits pick the slot. The search then steps on, wrapping round,
  // until it meets the key or a free slot; the table is kept at most half full, so a free slot is
  // there to end it.
  size_t slot = size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - slotBits_));
  while (slotCells_[slot] != kNoCell) {
    if (slotKeys_[slot] == key) return slotCells_[slot];
    slot = (slot + 1) & mask;
  }
  return kNoCell;
}

void BroadPhase::GrowTable() {
  std::vector<std::uint64_t> keys = std::move(slotKeys_);
  std::vector<std::uint32_t> cells = std::move(slotCells_);
  // The first table has 256 slots, and each later one twice as many as the last. Only slots move:
  // cell indices stay valid.
  slotBits_ = slotBits_ == 0 ? 8 : slotBits_ + 1;
  slotKeys_.assign(size_t(1) << slotBits_, 0);
  slotCells_.assign(size_t(1) << slotBits_, kNoCell);
  size_t mask = slotKeys_.size() - 1;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (cells[i] == kNoCell) continue;
    size_t slot = size_t((keys[i] * 0x9E3779B97F4A7C15ull) >> (64 - slotBits_));
    while (slotCells_[slot] != kNoCell) slot = (slot + 1) & mask;
    slotKeys_[slot] = keys[i];
    slotCells_[slot] = cells[i];
  }
}

std::uint32_t BroadPhase::FindOrAddCell(int x, int y) {
  std::uint32_t found = FindCell(x, y);
  if (found != kNoCell) return found;
  // With 256 slots, 128 cells fit and the 129th grows the table, as 129 * 2 is 258. This must come
  // before the slot is worked out, since growing changes slotBits_.
  if ((cells_.size() + 1) * 2 > slotKeys_.size()) GrowTable();
  std::uint64_t key = Key(x, y);
  size_t mask = slotKeys_.size() - 1;
  size_t slot = size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - slotBits_));
  while (slotCells_[slot] != kNoCell) slot = (slot + 1) & mask;
  slotKeys_[slot] = key;
  slotCells_[slot] = static_cast<std::uint32_t>(cells_.size());
  cells_.emplace_back();
  return slotCells_[slot];
}

void BroadPhase::AddToCells(std::uint32_t id, const Range& r) {
  if (r.large) {
    large_.push_back(id);
    return;
  }
  std::uint32_t mask = entries_[id].mask;
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) cells_[FindOrAddCell(x, y)].push_back({id, mask});
}

// Fills the gap with the last element, so order within a list is not kept. Emptied cells stay in
// the table for reuse, so probing never meets a deleted slot.
void BroadPhase::RemoveFromCells(std::uint32_t id, const Range& r) {
  if (r.large) {
    auto it = std::find(large_.begin(), large_.end(), id);
    if (it == large_.end()) return;
    *it = large_.back();
    large_.pop_back();
    return;
  }
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) {
      std::uint32_t cell = FindCell(x, y);
      if (cell == kNoCell) continue;
      auto& list = cells_[cell];
      auto it = std::find_if(list.begin(), list.end(), [id](const Slot& s) { return s.id == id; });
      if (it == list.end()) continue;
      *it = list.back();
      list.pop_back();
    }
}

void BroadPhase::SetMask(std::uint32_t id, std::uint32_t mask) {
  if (!Contains(id) || entries_[id].mask == mask) return;
  Entry& e = entries_[id];
  e.mask = mask;
  // Large ids have no copies in cells; queries read their mask from the entry.
  if (e.range.large) return;
  for (int y = e.range.y0; y <= e.range.y1; ++y)
    for (int x = e.range.x0; x <= e.range.x1; ++x) {
      std::uint32_t cell = FindCell(x, y);
      if (cell == kNoCell) continue;
      for (Slot& s : cells_[cell])
        if (s.id == id) s.mask = mask;
    }
}

void BroadPhase::Insert(std::uint32_t id, const Aabb& box, std::uint32_t mask) {
  if (id >= entries_.size()) entries_.resize(id + 1);
  Entry& e = entries_[id];
  if (e.used) {
    Move(id, box);
    SetMask(id, mask);
    return;
  }
  e.used = true;
  e.mask = mask;
  e.box = box;
  e.range = RangeOf(box);
  AddToCells(id, e.range);
}

void BroadPhase::Move(std::uint32_t id, const Aabb& box) {
  if (!Contains(id)) {
    // An id not yet known is inserted with every mask bit set.
    Insert(id, box);
    return;
  }
  Entry& e = entries_[id];
  e.box = box;
  Range r = RangeOf(box);
  // The new box is already stored, and queries test that one, so the cells need no change.
  if (r == e.range) return;
  RemoveFromCells(id, e.range);
  e.range = r;
  AddToCells(id, r);
}

void BroadPhase::Remove(std::uint32_t id) {
  if (!Contains(id)) return;
  Entry& e = entries_[id];
  RemoveFromCells(id, e.range);
  e.used = false;
}

}  // namespace engine
