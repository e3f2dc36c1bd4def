#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

// The one place where the numbers of the authored content get their ranges: what the game can
// play, with room for designers, and far from where float maths overflows or divides by zero.
// The record readers (ContentRecords.cpp, CombatRecords.cpp) and the section reader
// (SectionParser.cpp) check against these; a new content number gets its entry here. See
// assets/README.md, "Ranges of numbers".
namespace Valdrin::Content {

struct NumberRange {
  double low = 0;
  double high = 0;
  // True when `low` itself is refused (a speed must be more than 0).
  bool aboveLow = false;
  std::string_view unit;

  constexpr bool Contains(double value) const {
    return (aboveLow ? value > low : value >= low) && value <= high;
  }
  // "0 to 16 world units", "more than 0, at most 50 tiles per second".
  std::string Text() const {
    std::string tail = unit.empty() ? "" : " " + std::string(unit);
    if (aboveLow) return fmt::format("more than {}, at most {}{}", low, high, tail);
    return fmt::format("{} to {}{}", low, high, tail);
  }
  // The message of a value outside the range.
  std::string Problem(double value) const {
    return fmt::format("{} is out of range ({})", value, Text());
  }
};

namespace Ranges {

// Sections (assets/sections/*.json).
inline constexpr NumberRange kTileSize{0.1, 16, false, "world units"};
inline constexpr NumberRange kCameraSize{1, 100, false, "tiles"};
inline constexpr NumberRange kPlatformWidth{0.5, 50, false, "tiles"};
inline constexpr NumberRange kElevatorSpeed{0, 50, true, "tiles per second"};
inline constexpr NumberRange kParallaxFactor{-1, 2, false, ""};
inline constexpr NumberRange kParallaxBottom{-1000, 1000, false, "rows"};
inline constexpr NumberRange kParallaxHeight{0, 1000, true, "tiles"};
inline constexpr NumberRange kTrapDamage{1, 100000, false, ""};
// Width and height of a decoration's picture.
inline constexpr NumberRange kDecorationSize{0.1, 200, false, "tiles"};
inline constexpr NumberRange kLogDamage{1, 100000, false, ""};
inline constexpr NumberRange kLogInterval{0.2, 600, false, "seconds"};

// Heroes (records/heroes.json).
inline constexpr NumberRange kHeroHp{1, 100000, false, ""};
inline constexpr NumberRange kHeroDamage{0, 100000, true, ""};
inline constexpr NumberRange kAttackSpeed{0, 100, true, ""};
inline constexpr NumberRange kCritical{0, 100, false, ""};
inline constexpr NumberRange kHeroCoinPrice{1, 1000000, false, "coins"};
inline constexpr NumberRange kHeroMysticPrice{0, 10000, false, "scrolls"};
inline constexpr NumberRange kSkillDuration{0, 600, true, "seconds"};
inline constexpr NumberRange kSkillCoolDown{0, 600, false, "seconds"};
inline constexpr NumberRange kSkillStar{0, 100000, false, ""};
inline constexpr NumberRange kHeroSpeed{0, 1000, true, "units per second"};
inline constexpr NumberRange kGravityScale{0, 1000, true, ""};
inline constexpr NumberRange kHeroSlowSpeed{0, 1000, false, "units per second"};
inline constexpr NumberRange kMoveDuration{0, 10, false, "seconds"};
inline constexpr NumberRange kDashDuration{0, 10, true, "seconds"};
inline constexpr NumberRange kFactor{0, 100, false, ""};

// Guns (records/guns.json).
inline constexpr NumberRange kPieceUnlock{1, 10000, false, "pieces"};
inline constexpr NumberRange kShotInterval{0, 60, true, "seconds"};
inline constexpr NumberRange kGunDamage{0, 100000, true, ""};
inline constexpr NumberRange kBulletAmount{1, 10000, false, ""};
inline constexpr NumberRange kReloadTime{0, 60, false, "seconds"};

// Projectiles (records/projectiles.json).
inline constexpr NumberRange kProjectileSize{0, 100, true, "world units"};
inline constexpr NumberRange kProjectileSpeed{0, 1000, true, "units per second"};
inline constexpr NumberRange kLifeTime{0, 60, true, "seconds"};

// Boosters, quests and rewards (records/boosters.json, records/campaign.json).
inline constexpr NumberRange kBoosterValue{0, 100000, false, ""};
inline constexpr NumberRange kRate{0, 1, false, ""};
inline constexpr NumberRange kRewardCoins{0, 1000000, false, "coins"};
inline constexpr NumberRange kRewardScrolls{0, 10000, false, "scrolls"};
inline constexpr NumberRange kRewardPieces{0, 10000, false, "pieces"};
inline constexpr NumberRange kHpPercent{0, 100, false, "percent"};

}  // namespace Ranges

}  // namespace Valdrin::Content
