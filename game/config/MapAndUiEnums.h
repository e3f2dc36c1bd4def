/*
 * Holds the enumerations for tutorial steps, conversation speakers, map decoration, jump roads,
 * directions and timer display, each with a name table for EnumNames.h. Records can thus name a
 * member as text, and ParseEnum returns the matching value or nullopt when no entry fits. The
 * lookups compare stored values and names, not positions, so the order of a table's entries does
 * not affect the result while values and names stay unique.
 */
#pragma once

#include <cstdint>

#include "game/config/EnumNames.h"

// Enumerations of tutorials, story, maps and UI. Values are stored in records: never renumber.

enum class StepTutorialPlayerControlType : std::int32_t {
  // There is no empty member, so a value-initialised step is joystick.
  joystick = 0,
  skill = 1,
  jump = 2,
  dash = 3,
  shoot = 4,
  reload = 5,
};

namespace Valdrin::Conversations {
// The digit in a name is one more than its value: Character1 is 0 and Character3 is 2. Casting a
// speaker's number straight to this type would pick the next character.
enum class CharacterConversation : std::int32_t {
  Character1 = 0,
  Character2 = 1,
  Character3 = 2,
};
}  // namespace Valdrin::Conversations

namespace Valdrin::Maps {
// Flowers, grasses and vines share one run of numbers, so the digit in a name is not always its
// value: grass1 is 5 and vine1 is 8.
enum class FlowerAndGrassType : std::int32_t {
  none = 0,
  flower1 = 1,
  flower2 = 2,
  flower3 = 3,
  flower4 = 4,
  grass1 = 5,
  grass2 = 6,
  butterflies = 7,
  vine1 = 8,
  vine2 = 9,
};
}  // namespace Valdrin::Maps

namespace Valdrin::Maps {
// Here digit and value agree, roadJump3 being 3, because None takes zero.
enum class RoadJumpType : std::int32_t {
  None = 0,
  roadJump1 = 1,
  roadJump2 = 2,
  roadJump3 = 3,
  roadJump4 = 4,
  roadJump5 = 5,
};
}  // namespace Valdrin::Maps

// Zero is top, a real direction, so an unset value cannot be recognised as such.
enum class StartTo : std::int32_t {
  top = 0,
  down = 1,
  left = 2,
  right = 3,
};

namespace Utilities {
enum class ShowTimerType : std::int32_t {
  ms = 0,
  withoutMs = 1,
};
}  // namespace Utilities

namespace Valdrin {

template <>
struct EnumTraits<StepTutorialPlayerControlType> {
  static constexpr std::array<std::pair<StepTutorialPlayerControlType, std::string_view>, 6> entries{{
      {StepTutorialPlayerControlType::joystick, "joystick"},
      {StepTutorialPlayerControlType::skill, "skill"},
      {StepTutorialPlayerControlType::jump, "jump"},
      {StepTutorialPlayerControlType::dash, "dash"},
      {StepTutorialPlayerControlType::shoot, "shoot"},
      {StepTutorialPlayerControlType::reload, "reload"},
  }};
};

// The type is qualified because the enumeration sits in a nested namespace while the
// specialisation must stand in Valdrin.
template <>
struct EnumTraits<Valdrin::Conversations::CharacterConversation> {
  static constexpr std::array<std::pair<Valdrin::Conversations::CharacterConversation, std::string_view>, 3> entries{{
      {Valdrin::Conversations::CharacterConversation::Character1, "Character1"},
      {Valdrin::Conversations::CharacterConversation::Character2, "Character2"},
      {Valdrin::Conversations::CharacterConversation::Character3, "Character3"},
  }};
};

template <>
struct EnumTraits<Valdrin::Maps::FlowerAndGrassType> {
  static constexpr std::array<std::pair<Valdrin::Maps::FlowerAndGrassType, std::string_view>, 10> entries{{
      {Valdrin::Maps::FlowerAndGrassType::none, "none"},
      {Valdrin::Maps::FlowerAndGrassType::flower1, "flower1"},
      {Valdrin::Maps::FlowerAndGrassType::flower2, "flower2"},
      {Valdrin::Maps::FlowerAndGrassType::flower3, "flower3"},
      {Valdrin::Maps::FlowerAndGrassType::flower4, "flower4"},
      {Valdrin::Maps::FlowerAndGrassType::grass1, "grass1"},
      {Valdrin::Maps::FlowerAndGrassType::grass2, "grass2"},
      {Valdrin::Maps::FlowerAndGrassType::butterflies, "butterflies"},
      {Valdrin::Maps::FlowerAndGrassType::vine1, "vine1"},
      {Valdrin::Maps::FlowerAndGrassType::vine2, "vine2"},
  }};
};

template <>
struct EnumTraits<Valdrin::Maps::RoadJumpType> {
  static constexpr std::array<std::pair<Valdrin::Maps::RoadJumpType, std::string_view>, 6> entries{{
      {Valdrin::Maps::RoadJumpType::None, "None"},
      {Valdrin::Maps::RoadJumpType::roadJump1, "roadJump1"},
      {Valdrin::Maps::RoadJumpType::roadJump2, "roadJump2"},
      {Valdrin::Maps::RoadJumpType::roadJump3, "roadJump3"},
      {Valdrin::Maps::RoadJumpType::roadJump4, "roadJump4"},
      {Valdrin::Maps::RoadJumpType::roadJump5, "roadJump5"},
  }};
};

template <>
struct EnumTraits<StartTo> {
  static constexpr std::array<std::pair<StartTo, std::string_view>, 4> entries{{
      {StartTo::top, "top"},
      {StartTo::down, "down"},
      {StartTo::left, "left"},
      {StartTo::right, "right"},
  }};
};

// A specialisation has to be declared before anything makes the compiler instantiate EnumTraits
// for that type, which is why the tables sit beside their enumerations.
template <>
struct EnumTraits<Utilities::ShowTimerType> {
  static constexpr std::array<std::pair<Utilities::ShowTimerType, std::string_view>, 2> entries{{
      {Utilities::ShowTimerType::ms, "ms"},
      {Utilities::ShowTimerType::withoutMs, "withoutMs"},
  }};
};

}  // namespace Valdrin
