/*
 * Pairs each enumeration of game states, events, levels, quests, warnings and placements with a
 * table of its member names. The enums come first, in the namespaces their users expect, and the
 * EnumTraits specialisations follow together in Valdrin. EnumName, IsDefined and ParseEnum walk
 * those tables from front to back, so a member becomes usable as text only once its table lists
 * it. Adding a member therefore means three edits: the enumerator, its entry and the array size.
 */
#pragma once

#include <cstdint>

#include "game/config/EnumNames.h"

// Enumerations of the game flow and progress. Values are stored in saves and records: never renumber.

enum class GameState : std::int32_t {
  // Holds 0, so a value-initialised GameState is home.
  home = 0,
  campaign = 1,
  selectCharacter = 2,
  gamePlay = 3,
  win = 4,
  lose = 5,
  shop = 6,
  selectGun = 7,
  story = 8,
  processReward = 9,
};

// The numbers run from 0 to 23 without a gap, so a new event can take 24, and the array of its
// EnumTraits then grows from 24 to 25.
enum class EventID : std::int32_t {
  none = 0,
  changeCoin = 1,
  changeMystic = 2,
  changeHealthItem = 3,
  changeShiledItem = 4,
  changeMolotovItem = 5,
  changeFreezeBombItem = 6,
  changeInvisibleCloakItem = 7,
  enemyDie = 8,
  tutorialPlayerControlStep = 9,
  revive = 10,
  deadthCount = 11,
  upgradeCharacter = 12,
  upgradeGun = 13,
  gotItem = 14,
  useSkill = 15,
  useItem = 16,
  questUpdate = 17,
  fallInAbyss = 18,
  jumpTutorialTrigger = 19,
  reloadTutorialTrigger = 20,
  shootAndSkillTutorialTrigger = 21,
  tryCharacter = 22,
  crossGate = 23,
};

// Zero is locking, so a zeroed state reads as a locked level, not as an open one.
enum class LevelState : std::int32_t {
  locking = 0,
  current = 1,
  pass = 2,
};

// LevelSo starts out as normal, which is what a level keeps when nothing sets its type.
enum class LevelType : std::int32_t {
  normal = 0,
  boss = 1,
  gun = 2,
};

namespace Valdrin::UI {
// There is no member for "no quest": zero is timeQuest, which is also the default in LevelQuest,
// so an unset type cannot be told from a real time quest.
enum class QuestType : std::int32_t {
  timeQuest = 0,
  itemQuest = 1,
  skillQuest = 2,
  enemyQuest = 3,
  hpQuest = 4,
  reviveQuest = 5,
  deadthTimeQuest = 6,
  useItemQuest = 7,
};
}  // namespace Valdrin::UI

namespace Valdrin::UI {
// Zero means neither done nor failed.
enum class QuestState : std::int32_t {
  None = 0,
  Done = 1,
  Failed = 2,
};
}  // namespace Valdrin::UI

enum class WarningType : std::int32_t {
  none = 0,
  bossWarning = 1,
  hugeWaveWarning = 2,
};

namespace ThirdPartySDK {
// Unlike EventID and WarningType, the empty member here is written None with a capital, and its
// text name follows suit.
enum class Placement : std::int32_t {
  None = 0,
  Revive = 1,
  PassSection = 2,
  LevelComplete = 3,
  X3Reward = 4,
  TryCharacter = 5,
};
}  // namespace ThirdPartySDK

namespace Valdrin {

// GameState is global, but its traits must be specialised inside Valdrin, where the primary
// template is declared.
template <>
struct EnumTraits<GameState> {
  // The size is written by hand. Too many entries fail to compile; too few leave trailing pairs
  // with value 0 and an empty name, which ParseEnum would match for empty text. EnumCount returns
  // this size, not the number of enumerators.
  static constexpr std::array<std::pair<GameState, std::string_view>, 10> entries{{
      {GameState::home, "home"},
      {GameState::campaign, "campaign"},
      {GameState::selectCharacter, "selectCharacter"},
      {GameState::gamePlay, "gamePlay"},
      {GameState::win, "win"},
      {GameState::lose, "lose"},
      {GameState::shop, "shop"},
      {GameState::selectGun, "selectGun"},
      {GameState::story, "story"},
      {GameState::processReward, "processReward"},
  }};
};

template <>
struct EnumTraits<EventID> {
  // ParseEnum compares letter by letter, so content text must spell names exactly as here, for
  // example changeShiledItem or deadthCount.
  static constexpr std::array<std::pair<EventID, std::string_view>, 24> entries{{
      {EventID::none, "none"},
      {EventID::changeCoin, "changeCoin"},
      {EventID::changeMystic, "changeMystic"},
      {EventID::changeHealthItem, "changeHealthItem"},
      {EventID::changeShiledItem, "changeShiledItem"},
      {EventID::changeMolotovItem, "changeMolotovItem"},
      {EventID::changeFreezeBombItem, "changeFreezeBombItem"},
      {EventID::changeInvisibleCloakItem, "changeInvisibleCloakItem"},
      {EventID::enemyDie, "enemyDie"},
      {EventID::tutorialPlayerControlStep, "tutorialPlayerControlStep"},
      {EventID::revive, "revive"},
      {EventID::deadthCount, "deadthCount"},
      {EventID::upgradeCharacter, "upgradeCharacter"},
      {EventID::upgradeGun, "upgradeGun"},
      {EventID::gotItem, "gotItem"},
      {EventID::useSkill, "useSkill"},
      {EventID::useItem, "useItem"},
      {EventID::questUpdate, "questUpdate"},
      {EventID::fallInAbyss, "fallInAbyss"},
      {EventID::jumpTutorialTrigger, "jumpTutorialTrigger"},
      {EventID::reloadTutorialTrigger, "reloadTutorialTrigger"},
      {EventID::shootAndSkillTutorialTrigger, "shootAndSkillTutorialTrigger"},
      {EventID::tryCharacter, "tryCharacter"},
      {EventID::crossGate, "crossGate"},
  }};
};

template <>
struct EnumTraits<LevelState> {
  // A number outside the table has no name: for a LevelState of 3, EnumName returns an empty view
  // and IsDefined is false.
  static constexpr std::array<std::pair<LevelState, std::string_view>, 3> entries{{
      {LevelState::locking, "locking"},
      {LevelState::current, "current"},
      {LevelState::pass, "pass"},
  }};
};

template <>
struct EnumTraits<LevelType> {
  static constexpr std::array<std::pair<LevelType, std::string_view>, 3> entries{{
      {LevelType::normal, "normal"},
      {LevelType::boss, "boss"},
      {LevelType::gun, "gun"},
  }};
};

template <>
struct EnumTraits<Valdrin::UI::QuestType> {
  static constexpr std::array<std::pair<Valdrin::UI::QuestType, std::string_view>, 8> entries{{
      {Valdrin::UI::QuestType::timeQuest, "timeQuest"},
      {Valdrin::UI::QuestType::itemQuest, "itemQuest"},
      {Valdrin::UI::QuestType::skillQuest, "skillQuest"},
      {Valdrin::UI::QuestType::enemyQuest, "enemyQuest"},
      {Valdrin::UI::QuestType::hpQuest, "hpQuest"},
      {Valdrin::UI::QuestType::reviveQuest, "reviveQuest"},
      {Valdrin::UI::QuestType::deadthTimeQuest, "deadthTimeQuest"},
      {Valdrin::UI::QuestType::useItemQuest, "useItemQuest"},
  }};
};

template <>
struct EnumTraits<Valdrin::UI::QuestState> {
  // Case matters by default: "done" parses to nothing, while with ignoreCase it gives Done.
  static constexpr std::array<std::pair<Valdrin::UI::QuestState, std::string_view>, 3> entries{{
      {Valdrin::UI::QuestState::None, "None"},
      {Valdrin::UI::QuestState::Done, "Done"},
      {Valdrin::UI::QuestState::Failed, "Failed"},
  }};
};

template <>
struct EnumTraits<WarningType> {
  static constexpr std::array<std::pair<WarningType, std::string_view>, 3> entries{{
      {WarningType::none, "none"},
      {WarningType::bossWarning, "bossWarning"},
      {WarningType::hugeWaveWarning, "hugeWaveWarning"},
  }};
};

template <>
struct EnumTraits<ThirdPartySDK::Placement> {
  static constexpr std::array<std::pair<ThirdPartySDK::Placement, std::string_view>, 6> entries{{
      {ThirdPartySDK::Placement::None, "None"},
      {ThirdPartySDK::Placement::Revive, "Revive"},
      {ThirdPartySDK::Placement::PassSection, "PassSection"},
      {ThirdPartySDK::Placement::LevelComplete, "LevelComplete"},
      {ThirdPartySDK::Placement::X3Reward, "X3Reward"},
      {ThirdPartySDK::Placement::TryCharacter, "TryCharacter"},
  }};
};

}  // namespace Valdrin
