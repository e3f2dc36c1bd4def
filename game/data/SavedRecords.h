#pragma once

#include <string>
#include <vector>

#include "game/config/HeroEnums.h"

// The player's saved records. Their stored JSON form (members in this declaration order,
// enumerations as numbers) is the save format on the device: never rename or reorder fields.
namespace Tessary::Data {

struct CurrencyData {
  int coin = 200;
  int mystic = 0;
  int shotgunPiece = 0;
  int sniperRiflePiece = 0;
  int napalmLauncherPiece = 0;
};

struct CharacterData {
  bool selected = false;
  CharacterType charcterType = CharacterType::LunaShadow;
  int level = 0;
  GunType gunSecond = GunType::None;
};

struct GunData {
  GunType gunType = GunType::None;
  int level = 0;
};

struct PlayerData {
  std::vector<CharacterData> listCharacterUnlocker;
  std::vector<GunData> listGunUnlocker;

  // Luna Shadow selected, and the default gun of each of the three playable heroes.
  static PlayerData FirstRun();
};

struct LevelCampaignData {
  int starAmount = 0;
  bool hasPass = false;
};

struct CampaignData {
  std::vector<LevelCampaignData> levelCampaignDatas;

  static CampaignData FirstRun(int levelAmount);
};

}  // namespace Tessary::Data

namespace Tessary::Audio {

struct AudioSettings {
  bool EnableMusic = true;
  bool EnableSfx = true;
  bool EnableVibrate = true;
  float MasterVolume = 1;
};

}  // namespace Tessary::Audio
