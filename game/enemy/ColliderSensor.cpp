/*
 * Passes trigger contacts on to the callbacks given to Init, once the other collider's layer is
 * found in `includeLayers`. Until Init is called, contacts are dropped.
 */
#include "game/enemy/ColliderSensor.h"

#include "engine/core/GameObject.h"

namespace Valdrin {

void ColliderSensor::Awake() {
  if (!coll) coll = GetComponent<engine::Collider>();
}

void ColliderSensor::Init(Callback trigged, Callback exited, Callback stay) {
  trigged_ = std::move(trigged);
  exited_ = std::move(exited);
  stayed_ = std::move(stay);
}

bool ColliderSensor::Accepts(const engine::Collider& other) const {
  return (includeLayers & engine::LayerBit(other.gameObject().layer)) != 0;
}

// The callback is tested first because calling an empty std::function throws.
void ColliderSensor::OnTriggerEnter(engine::Collider& other) {
  if (trigged_ && Accepts(other)) trigged_(other);
}

void ColliderSensor::OnTriggerStay(engine::Collider& other) {
  if (stayed_ && Accepts(other)) stayed_(other);
}

void ColliderSensor::OnTriggerExit(engine::Collider& other) {
  if (exited_ && Accepts(other)) exited_(other);
}

}  // namespace Valdrin
