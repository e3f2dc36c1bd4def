/*
 * Names the heroes, guns, items, boosters, skills, bombs and attack effects, and gives each
 * enumeration the name table that EnumNames.h searches to turn values into text and back. Several
 * of these enumerations cover related things under similar names but number them separately, so a
 * value must be converted member by member and not by casting its number. Which member holds zero
 * also differs, and that decides what a value-initialised field means.
 */
#pragma once

#include <cstdint>

#include "game/config/EnumNames.h"

// Enumerations of heroes, guns, items and hit effects. Values are stored in saves and records: never renumber.

enum class CharacterType : std::int32_t {
  // Zero is a real hero here, while None is 5. A value-initialised CharacterType is therefore
  // LunaShadow, so "no hero" has to be set explicitly.
  LunaShadow = 0,
  Nova = 1,
  SergeantSteel = 2,
  BaronVerdehile = 3,
  Akroma = 4,
  None = 5,
};

// None is zero, and both GunSo and RateGunPiece start from it until a gun is read.
enum class GunType : std::int32_t {
  None = 0,
  ShotGun = 1,
  SniperRifle = 2,
  NapalmLauncher = 3,
  AssaultRifle = 4,
  Slingshot = 5,
  MiniGun = 6,
};

namespace Valdrin {
// Code inside Valdrin::Datas that writes plain ItemType, such as HeroItem, gets this one and not
// the UI enumeration of the same name.
enum class ItemType : std::int32_t {
  health = 0,
  mysticScroll = 1,
  shield = 2,
  freezeBomb = 3,
  molotov = 4,
  invisibilityCloak = 5,
  booster = 6,
  coin = 7,
};
}  // namespace Valdrin

namespace Valdrin::UI {
// Not interchangeable with Valdrin::ItemType: coin is 0 here but 7 there, where 0 means health.
// Only mysticScroll has the same number, 1, in both.
enum class ItemType : std::int32_t {
  coin = 0,
  mysticScroll = 1,
};
}  // namespace Valdrin::UI

// FreezeRounds and ExplosiveShots are 10 and 11 here, but the like-named members of EffectAttack
// are 3 and 4.
enum class BoosterType : std::int32_t {
  None = 0,
  HpPlus = 1,
  Healing = 2,
  AtkPlus = 3,
  AtkSpeedPlus = 4,
  Multishot = 5,
  Ricochet = 6,
  Diagonal = 7,
  BouncyWall = 8,
  SkillCooldownReduce = 9,
  FreezeRounds = 10,
  ExplosiveShots = 11,
};

enum class SkillType : std::int32_t {
  dash = 0,
  skill = 1,
  jump = 2,
};

// The order is the reverse of ItemType, where freezeBomb is 3 and molotov 4. The text differs too:
// "freezeBomb" does not parse as FreezeBoom, even with ignoreCase.
enum class BombType : std::int32_t {
  None = 0,
  Molotov = 1,
  FreezeBoom = 2,
};

enum class EffectAttack : std::int32_t {
  none = 0,
  knockBack = 1,
  pushBack = 2,
  freezeRounds = 3,
  explosiveShots = 4,
};

enum class EquipType : std::int32_t {
  Gun = 0,
};

namespace Valdrin {

template <>
struct EnumTraits<CharacterType> {
  static constexpr std::array<std::pair<CharacterType, std::string_view>, 6> entries{{
      {CharacterType::LunaShadow, "LunaShadow"},
      {CharacterType::Nova, "Nova"},
      {CharacterType::SergeantSteel, "SergeantSteel"},
      {CharacterType::BaronVerdehile, "BaronVerdehile"},
      {CharacterType::Akroma, "Akroma"},
      {CharacterType::None, "None"},
  }};
};

template <>
struct EnumTraits<GunType> {
  static constexpr std::array<std::pair<GunType, std::string_view>, 7> entries{{
      {GunType::None, "None"},
      {GunType::ShotGun, "ShotGun"},
      {GunType::SniperRifle, "SniperRifle"},
      {GunType::NapalmLauncher, "NapalmLauncher"},
      {GunType::AssaultRifle, "AssaultRifle"},
      {GunType::Slingshot, "Slingshot"},
      {GunType::MiniGun, "MiniGun"},
  }};
};

// The qualified name keeps this table apart from the one for Valdrin::UI::ItemType; "health"
// parses only through this one.
template <>
struct EnumTraits<Valdrin::ItemType> {
  static constexpr std::array<std::pair<Valdrin::ItemType, std::string_view>, 8> entries{{
      {Valdrin::ItemType::health, "health"},
      {Valdrin::ItemType::mysticScroll, "mysticScroll"},
      {Valdrin::ItemType::shield, "shield"},
      {Valdrin::ItemType::freezeBomb, "freezeBomb"},
      {Valdrin::ItemType::molotov, "molotov"},
      {Valdrin::ItemType::invisibilityCloak, "invisibilityCloak"},
      {Valdrin::ItemType::booster, "booster"},
      {Valdrin::ItemType::coin, "coin"},
  }};
};

template <>
struct EnumTraits<Valdrin::UI::ItemType> {
  static constexpr std::array<std::pair<Valdrin::UI::ItemType, std::string_view>, 2> entries{{
      {Valdrin::UI::ItemType::coin, "coin"},
      {Valdrin::UI::ItemType::mysticScroll, "mysticScroll"},
  }};
};

template <>
struct EnumTraits<BoosterType> {
  static constexpr std::array<std::pair<BoosterType, std::string_view>, 12> entries{{
      {BoosterType::None, "None"},
      {BoosterType::HpPlus, "HpPlus"},
      {BoosterType::Healing, "Healing"},
      {BoosterType::AtkPlus, "AtkPlus"},
      {BoosterType::AtkSpeedPlus, "AtkSpeedPlus"},
      {BoosterType::Multishot, "Multishot"},
      {BoosterType::Ricochet, "Ricochet"},
      {BoosterType::Diagonal, "Diagonal"},
      {BoosterType::BouncyWall, "BouncyWall"},
      {BoosterType::SkillCooldownReduce, "SkillCooldownReduce"},
      {BoosterType::FreezeRounds, "FreezeRounds"},
      {BoosterType::ExplosiveShots, "ExplosiveShots"},
  }};
};

template <>
struct EnumTraits<SkillType> {
  static constexpr std::array<std::pair<SkillType, std::string_view>, 3> entries{{
      {SkillType::dash, "dash"},
      {SkillType::skill, "skill"},
      {SkillType::jump, "jump"},
  }};
};

template <>
struct EnumTraits<BombType> {
  static constexpr std::array<std::pair<BombType, std::string_view>, 3> entries{{
      {BombType::None, "None"},
      {BombType::Molotov, "Molotov"},
      {BombType::FreezeBoom, "FreezeBoom"},
  }};
};

template <>
struct EnumTraits<EffectAttack> {
  static constexpr std::array<std::pair<EffectAttack, std::string_view>, 5> entries{{
      {EffectAttack::none, "none"},
      {EffectAttack::knockBack, "knockBack"},
      {EffectAttack::pushBack, "pushBack"},
      {EffectAttack::freezeRounds, "freezeRounds"},
      {EffectAttack::explosiveShots, "explosiveShots"},
  }};
};

// One member still needs a table, because the NamedEnum concept accepts only types whose
// EnumTraits has entries.
template <>
struct EnumTraits<EquipType> {
  static constexpr std::array<std::pair<EquipType, std::string_view>, 1> entries{{
      {EquipType::Gun, "Gun"},
  }};
};

}  // namespace Valdrin
