#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Shapes.h"

namespace engine {

// Uniform hash grid over the x-y plane. Each id sits in every cell its box touches; ids whose box
// spans very many cells (or is not finite) are kept in a short list checked by every query.
// Moving an id re-buckets it only when the set of cells it covers changes, so resting and static
// colliders cost nothing per step.
class BroadPhase {
 public:
  explicit BroadPhase(float cellSize = 8);

  float CellSize() const { return cellSize_; }
  // Re-buckets everything.
  void SetCellSize(float cellSize);

  // `mask` is the id's category bits (the physics keeps its layer's bit there), which masked
  // queries test before anything else.
  void Insert(std::uint32_t id, const Aabb& box, std::uint32_t mask = ~0u);
  void Move(std::uint32_t id, const Aabb& box);
  void SetMask(std::uint32_t id, std::uint32_t mask);
  void Remove(std::uint32_t id);
  bool Contains(std::uint32_t id) const { return id < entries_.size() && entries_[id].used; }
  std::uint32_t MaskOf(std::uint32_t id) const { return Contains(id) ? entries_[id].mask : 0; }

  // Calls visit(id) once for every id whose box overlaps `box`.
  template <class F>
  void Query(const Aabb& box, F&& visit) const {
    Query(box, ~0u, std::forward<F>(visit));
  }
  // The same for the ids whose mask shares a bit with `mask`; the others cost one test each, in
  // the cell lists themselves, so crowds that ignore each other stay cheap.
  template <class F>
  void Query(const Aabb& box, std::uint32_t mask, F&& visit) const;

 private:
  struct Range {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool large = false;
    friend bool operator==(const Range&, const Range&) = default;
  };
  struct Entry {
    Aabb box;
    Range range;
    std::uint32_t mask = ~0u;
    bool used = false;
  };
  struct Slot {
    std::uint32_t id;
    std::uint32_t mask;
  };
  static constexpr std::uint32_t kNoCell = 0xffffffffu;

  Range RangeOf(const Aabb& box) const;
  void AddToCells(std::uint32_t id, const Range& r);
  void RemoveFromCells(std::uint32_t id, const Range& r);
  static std::uint64_t Key(int x, int y) {
    return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
  }
  std::uint32_t FindCell(int x, int y) const;
  std::uint32_t FindOrAddCell(int x, int y);
  void GrowTable();

  float cellSize_;
  float inverseCell_;
  std::vector<Entry> entries_;
  std::vector<std::vector<Slot>> cells_;
  std::vector<std::uint64_t> slotKeys_;
  std::vector<std::uint32_t> slotCells_;
  int slotBits_ = 0;
  std::vector<std::uint32_t> large_;
};

template <class F>
void BroadPhase::Query(const Aabb& box, std::uint32_t mask, F&& visit) const {
  for (std::uint32_t id : large_)
    if ((entries_[id].mask & mask) && entries_[id].box.Overlaps(box)) visit(id);
  Range q = RangeOf(box);
  if (q.large) {
    // A query larger than the grid is worth walking: test every id directly.
    for (std::uint32_t id = 0; id < entries_.size(); ++id) {
      const Entry& e = entries_[id];
      if (e.used && !e.range.large && (e.mask & mask) && e.box.Overlaps(box)) visit(id);
    }
    return;
  }
  for (int y = q.y0; y <= q.y1; ++y) {
    for (int x = q.x0; x <= q.x1; ++x) {
      std::uint32_t cell = FindCell(x, y);
      if (cell == kNoCell) continue;
      for (const Slot& slot : cells_[cell]) {
        if (!(slot.mask & mask)) continue;
        std::uint32_t id = slot.id;
        const Entry& e = entries_[id];
        // An id in several cells is reported from the first cell the query shares with it.
        if (x != (e.range.x0 > q.x0 ? e.range.x0 : q.x0)) continue;
        if (y != (e.range.y0 > q.y0 ? e.range.y0 : q.y0)) continue;
        if (e.box.Overlaps(box)) visit(id);
      }
    }
  }
}

}  // namespace engine
