#pragma once

#include <array>
#include <optional>

#include "engine/core/System.h"
#include "game/config/HeroEnums.h"

namespace engine {
class World;
}

namespace Valdrin {

struct GunDefault {
  CharacterType characterType = CharacterType::LunaShadow;
  GunType gunType = GunType::None;
};

// Game-wide constants. The two values that gameplay writes during a level live in the World
// (RunValues), so every run and every test starts from zero.
struct StaticValue {
  static constexpr int levelAmountInAct = 5;
  static constexpr std::array<GunDefault, 3> listGunDefault{{
      {CharacterType::LunaShadow, GunType::Slingshot},
      {CharacterType::Nova, GunType::AssaultRifle},
      {CharacterType::SergeantSteel, GunType::MiniGun},
  }};
  static constexpr float timeFreeze = 1.5f;
  static constexpr float rangeExplosion = 10;
  static constexpr int dropItemRate = 20;
  static constexpr int coinRate = 37;
  static constexpr int mysticRate = 5;
  static constexpr int healthRate = 12;
  static constexpr int shieldRate = 12;
  static constexpr int molotovRate = 12;
  static constexpr int freezeBombRate = 12;
  static constexpr int invisibleRate = 10;
  static constexpr float timeChangeColor = 0.2f;
  static constexpr float healingItem = 0.1f;
  static constexpr float invisibleTime = 5;

  struct RunValues : engine::Service {
    explicit RunValues(engine::World&) {}
    float timeStartLevel = 0;
    int timeDieInLevel = 0;
  };
  // timeStartLevel and timeDieInLevel of this run.
  static RunValues& Run(engine::World& world);

  static constexpr bool IsGunDefault(GunType gunType) {
    for (const GunDefault& d : listGunDefault)
      if (d.gunType == gunType) return true;
    return false;
  }
  // The hero's entry of listGunDefault; none for the heroes without one.
  static constexpr std::optional<GunType> DefaultGunOf(CharacterType characterType) {
    for (const GunDefault& d : listGunDefault)
      if (d.characterType == characterType) return d.gunType;
    return std::nullopt;
  }
  // Campaign-wide index of a level: act × levels per act + level within the act.
  static constexpr int CampaignLevelIndex(int act, int levelInAct) {
    return act * levelAmountInAct + levelInAct;
  }
};

static_assert(StaticValue::coinRate + StaticValue::mysticRate + StaticValue::healthRate +
                      StaticValue::shieldRate + StaticValue::molotovRate +
                      StaticValue::freezeBombRate + StaticValue::invisibleRate ==
                  100,
              "pickup shares must add up to 100");

}  // namespace Valdrin
