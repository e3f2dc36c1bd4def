#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/SoundID.h"

namespace engine {
class Collider;
}

namespace Valdrin {
class ColliderSensor;
}

namespace Valdrin::Player::Controller {

// Sergeant Steel's ship: it flies across the camera's view from left to right and blasts every
// enemy its sensor (a trigger as tall as the view) touches, once per entry. Its flight keys the
// three moments: on screen (the sensor is switched on), leaving it (off), and the end, which hands
// back to the hero and puts the ship away.
class ShipSkill : public engine::Behaviour {
 public:
  engine::Ref<ColliderSensor> colliderSensor;
  std::string fxExplosion = "fx.shipBlast";
  std::string damageText = "DamageText";
  Tessary::Audio::SoundID sfxExplosion = Tessary::Audio::SoundID::BulletExplosion;
  int damage = 500;
  std::function<void()> onEndSkill;

  // The flight, in seconds from the start: on screen, leaving it, the end.
  float moveToScreenAt = 0.3f;
  float exitScreenAt = 2.1f;
  float endAt = 2.4f;
  // Beyond the view's edges where the flight starts and ends.
  float margin = 8;

  void InitSkill(std::function<void()> onEnd) { onEndSkill = std::move(onEnd); }
  void OnShipMoveToScreen();
  void OnShipExitScreen();
  void OnEndSkill();
  void OnSenserTriger(engine::Collider& other);
  float FlightTime() const { return time_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void SetSensor(bool on);
  void PlaceOnFlight();

  float time_ = 0;
  // Without a camera the flight crosses where the ship was switched on.
  glm::vec3 startCenter_{0, 0, 0};
  bool onScreen_ = false;
  bool exited_ = false;
};

}  // namespace Valdrin::Player::Controller
