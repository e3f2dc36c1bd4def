#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// What a cast from Component to one type gives for each dynamic type seen: the distance from the
// Component part to the wanted part, or kNone. Open addressing on the type_info's address.
class ComponentCastTable {
 public:
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

  // False when `type` has not been seen yet.
  bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
    for (size_t i = Index(type);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (slot.type == type) {
        offset = slot.offset;
        return true;
      }
      if (!slot.type) return false;
    }
  }
  void Insert(const std::type_info* type, std::ptrdiff_t offset) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Place(type, offset);
    ++used_;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  size_t Index(const std::type_info* type) const {
    std::uint64_t h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type) >> 3);
    return static_cast<size_t>((h * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }
  void Place(const std::type_info* type, std::ptrdiff_t offset) {
    size_t i = Index(type);
    while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {type, offset};
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    for (const Slot& slot : old)
      if (slot.type) Place(slot.type, slot.offset);
  }

  std::vector<Slot> slots_ = std::vector<Slot>(32);
  size_t used_ = 0;
};

// dynamic_cast<T*>(component), remembered per dynamic type. The cast walks the class hierarchy
// comparing type names as strings at each step (libstdc++), and scene queries (GetComponent,
// FindObjectsOfType) cast every component they pass; within one dynamic type the T part always
// sits at the same distance from the Component part, so a known type costs one look-up.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return component;
  } else {
    if (!component) return nullptr;
    static thread_local ComponentCastTable table;
    const std::type_info* type = &typeid(*component);
    std::ptrdiff_t offset = 0;
    if (!table.Find(type, offset)) {
      T* cast = dynamic_cast<T*>(component);
      offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component)
                    : ComponentCastTable::kNone;
      table.Insert(type, offset);
    }
    if (offset == ComponentCastTable::kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
  }
}

}  // namespace engine
