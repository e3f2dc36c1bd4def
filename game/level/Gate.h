#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/physics/Collider.h"
#include "game/config/LevelSo.h"

namespace engine {
class World;
}

namespace Valdrin::Enviroments {

// The one GateBridge record of the game, shared by the level controller and every gate.
class GateBridgeRecord : public engine::Service {
 public:
  explicit GateBridgeRecord(engine::World&) {}
  Valdrin::Datas::GateBridge record;
  // The gate of the new section that brings the hero in, taken by the first one to start.
  engine::Ref<engine::Behaviour> arrival;
};

// A door between sections. Walking in plays a short scripted walk, then moves the level to
// `nextSection` (EventID::crossGate) or, at the level's last gate, wins. In a section built after
// a crossing, the entry gate walks the hero out.
class Gate : public engine::Behaviour {
 public:
  std::string player_tag = "Player";
  engine::Ref<engine::GameObject> posPlayerIn;
  engine::Ref<engine::GameObject> posPlayerOut;
  bool endLevel = false;
  bool startLevel = false;
  bool landfall = false;
  bool hideOnOut = false;
  Valdrin::Datas::GateBridge* gateBridge = nullptr;
  int nextSection = 0;
  engine::Ref<engine::GameObject> fxGate;
  engine::Ref<engine::Collider> coll;

  void CharacterGoInGate();
  void CharacterGoOutGate();

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Arrival();
  glm::vec3 PointOf(const engine::Ref<engine::GameObject>& point) const;

  bool walkingIn_ = false;
};

}  // namespace Valdrin::Enviroments
