/*
 * Fixes the numeric values of three enumerations and pairs each value with its text name. The
 * enums sit in the global namespace, while their EnumTraits specialisations have to be in Valdrin,
 * where the primary template belongs. Adding a value takes edits that go together: an unused
 * number in the enum, an entry in its table and a larger array length.
 */
#pragma once

#include <cstdint>

#include "game/config/EnumNames.h"

// Enumerations of characters and enemies in motion. Values are stored in records: never renumber.

enum class CharacterState : std::int32_t {
  None = 0,
  Idle = 1,
  Walk = 2,
  Run = 3,
  Crouch = 4,
  Fall = 5,
  Attack = 6,
  RunBack = 7,
  Rise = 8,
  Dash = 9,
  Cling = 10,
  JumpCling = 11,
};

// Numbered independently of CharacterState, so a cast between the two changes the meaning: 3 is
// Run there but idle3 here. Map the states explicitly.
enum class AnimationStateType : std::int32_t {
  none = 0,
  idle1 = 1,
  idle2 = 2,
  idle3 = 3,
  walk = 4,
  run = 5,
  attack1 = 6,
  attack2 = 7,
  attack3 = 8,
  getHit = 9,
  die = 10,
  skill = 11,
  dash = 12,
  seduced = 13,
  slumber = 14,
  stunned = 15,
  drunk = 16,
  idleDrunk = 17,
  frozen = 18,
  knockBack = 19,
  standUp = 20,
};

// There is no none value: 0 is enemyA1, so a zero-initialised field already names a real enemy.
// The numbers do not follow the names either, as enemyA10 is 1 and enemyA3 is 15.
enum class EnemyType : std::int32_t {
  enemyA1 = 0,
  enemyA10 = 1,
  melee3 = 2,
  range1 = 3,
  enemyA11 = 4,
  range3 = 5,
  enemyA8 = 6,
  miniBoss2 = 7,
  miniBoss3 = 8,
  enemyA9 = 9,
  boss2 = 10,
  boss3 = 11,
  enemyA5 = 12,
  enemyA4 = 13,
  enemyA7 = 14,
  enemyA3 = 15,
};

namespace Valdrin {

template <>
struct EnumTraits<CharacterState> {
  // The length must match the list. One entry too many fails to compile, but one too few leaves a
  // value-initialised pair at the end, which is None with an empty name.
  static constexpr std::array<std::pair<CharacterState, std::string_view>, 12> entries{{
      {CharacterState::None, "None"},
      {CharacterState::Idle, "Idle"},
      {CharacterState::Walk, "Walk"},
      {CharacterState::Run, "Run"},
      {CharacterState::Crouch, "Crouch"},
      {CharacterState::Fall, "Fall"},
      {CharacterState::Attack, "Attack"},
      {CharacterState::RunBack, "RunBack"},
      {CharacterState::Rise, "Rise"},
      {CharacterState::Dash, "Dash"},
      {CharacterState::Cling, "Cling"},
      {CharacterState::JumpCling, "JumpCling"},
  }};
};

template <>
struct EnumTraits<AnimationStateType> {
  // Texts keep the enumerators' exact spelling, so "run" here and "Run" in CharacterState differ
  // by case.
  static constexpr std::array<std::pair<AnimationStateType, std::string_view>, 21> entries{{
      {AnimationStateType::none, "none"},
      {AnimationStateType::idle1, "idle1"},
      {AnimationStateType::idle2, "idle2"},
      {AnimationStateType::idle3, "idle3"},
      {AnimationStateType::walk, "walk"},
      {AnimationStateType::run, "run"},
      {AnimationStateType::attack1, "attack1"},
      {AnimationStateType::attack2, "attack2"},
      {AnimationStateType::attack3, "attack3"},
      {AnimationStateType::getHit, "getHit"},
      {AnimationStateType::die, "die"},
      {AnimationStateType::skill, "skill"},
      {AnimationStateType::dash, "dash"},
      {AnimationStateType::seduced, "seduced"},
      {AnimationStateType::slumber, "slumber"},
      {AnimationStateType::stunned, "stunned"},
      {AnimationStateType::drunk, "drunk"},
      {AnimationStateType::idleDrunk, "idleDrunk"},
      {AnimationStateType::frozen, "frozen"},
      {AnimationStateType::knockBack, "knockBack"},
      {AnimationStateType::standUp, "standUp"},
  }};
};

template <>
struct EnumTraits<EnemyType> {
  static constexpr std::array<std::pair<EnemyType, std::string_view>, 16> entries{{
      {EnemyType::enemyA1, "enemyA1"},
      {EnemyType::enemyA10, "enemyA10"},
      {EnemyType::melee3, "melee3"},
      {EnemyType::range1, "range1"},
      {EnemyType::enemyA11, "enemyA11"},
      {EnemyType::range3, "range3"},
      {EnemyType::enemyA8, "enemyA8"},
      {EnemyType::miniBoss2, "miniBoss2"},
      {EnemyType::miniBoss3, "miniBoss3"},
      {EnemyType::enemyA9, "enemyA9"},
      {EnemyType::boss2, "boss2"},
      {EnemyType::boss3, "boss3"},
      {EnemyType::enemyA5, "enemyA5"},
      {EnemyType::enemyA4, "enemyA4"},
      {EnemyType::enemyA7, "enemyA7"},
      {EnemyType::enemyA3, "enemyA3"},
  }};
};

}  // namespace Valdrin
