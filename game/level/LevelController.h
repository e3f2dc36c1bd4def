#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/CameraRig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/HeroEnums.h"
#include "game/config/LevelSo.h"
#include "game/core/EventDispatcher.h"
#include "game/level/SectionController.h"

namespace engine {
class Random;
}

namespace Valdrin::Maps {

// Runs one level in the "GamePlay" scene: builds its first section and the hero, swaps sections
// when a gate is crossed, drops pickups where enemies die and applies the pickups collected. The
// level ends elsewhere: at its last gate, a boss's death, or the revive popup.
class LevelController : public engine::Behaviour {
 public:
  static constexpr glm::vec3 kHeroWaitingPosition{3000, 3000, 0};

  engine::Ref<engine::CameraRig> virtualCamera;
  // Pool template of the pickup dropped by enemies, and how a spawned pickup takes its type.
  std::string itemTemplate = "Item";
  Valdrin::Datas::GateBridge* startGateBridge = nullptr;
  std::vector<int> levelShowTryChar2{1, 3};
  std::vector<int> levelShowTryChar3{4, 5, 7};
  engine::Ref<SectionController> currentSection;
  std::vector<int> listIndexSection;
  int currentLevel = 0;
  int currentAct = 0;
  std::vector<std::string> listSection;

  void StartLevel();
  bool CanShowPopupAct(int level, int act) const;
  void TryCharacter();
  void OnTryCharacter(CharacterType type);
  void InstantiateCharacter();
  void StartSection(int indexSection);
  void OnEnemyDie(engine::Component* sender, const std::any& payload);
  void OnGotItem(engine::Component* sender, const std::any& payload);
  void OnCrossGate(engine::Component* sender, const std::any& payload);
  void OnGetCoin();
  void OnGetMystic();
  void OnGetHealth();
  void OnGetShield();
  void OnGetFreezeBomb();
  void OnGetMolotov();
  void OnGetInvisibilityCloak();

  // The drop of a dead enemy: none, or the pickup's type, from two draws of 0..99.
  static std::optional<ItemType> RollDrop(engine::Random& random);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTransitionComplete() { TryCharacter(); }
  SectionController* CreateSection(int index);
  void GiveItem(ItemType type);
  void Listen(bool on);

  bool listening_ = false;
  // The level record's start items, handed to the hero it creates.
  std::vector<Datas::HeroItem> heroItems_;
};

}  // namespace Valdrin::Maps
