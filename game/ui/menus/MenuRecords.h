#pragma once

#include <string>
#include <vector>

#include "game/config/CharacterSo.h"
#include "game/config/GunSo.h"
#include "game/config/HeroEnums.h"

// The record lists the hero and gun screens are given when they are built.
namespace Valdrin::UI {

struct CharacterToggleAndData {
  CharacterType characterType = CharacterType::LunaShadow;
  Datas::CharacterUISo characterUISo;
  Datas::CharacterSo characterSo;
};

struct GunToggleAndData {
  GunType gunType = GunType::None;
  Datas::GunSo gunSo;
};

// First entry of that type, or null.
const CharacterToggleAndData* FindCharacterEntry(const std::vector<CharacterToggleAndData>& list,
                                                 CharacterType type);
const GunToggleAndData* FindGunEntry(const std::vector<GunToggleAndData>& list, GunType type);

// A number to two decimals, an exact half going to the even digit ("12.50", "0.12").
std::string TwoDecimals(float value);

}  // namespace Valdrin::UI
