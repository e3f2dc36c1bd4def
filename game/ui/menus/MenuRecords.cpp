#include "game/ui/menus/MenuRecords.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace Valdrin::UI {

const CharacterToggleAndData* FindCharacterEntry(const std::vector<CharacterToggleAndData>& list,
                                                 CharacterType type) {
  for (const auto& entry : list)
    if (entry.characterType == type) return &entry;
  return nullptr;
}

const GunToggleAndData* FindGunEntry(const std::vector<GunToggleAndData>& list, GunType type) {
  for (const auto& entry : list)
    if (entry.gunType == type) return &entry;
  return nullptr;
}

std::string TwoDecimals(float value) {
  // nearbyint rounds ties to even in the default rounding mode; the float is exact in a double,
  // so a true half of a cent stays a half.
  double cents = std::nearbyint(static_cast<double>(value) * 100.0);
  long long whole = static_cast<long long>(cents);
  std::string sign = whole < 0 ? "-" : "";
  long long magnitude = std::llabs(whole);
  std::string text = sign + std::to_string(magnitude / 100);
  long long rest = magnitude % 100;
  // Shortest form, as the game writes numbers: 8, 12.5, 12.25.
  if (rest != 0) {
    text += rest % 10 == 0 ? fmt::format(".{}", rest / 10) : fmt::format(".{:02}", rest);
  }
  return text == "-0" ? "0" : text;
}

}  // namespace Valdrin::UI
