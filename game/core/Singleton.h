#pragma once

#include <string>
#include <typeindex>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/TypeName.h"

namespace Tessary::DesignPatterns::Singleton {

// The one instance of a manager behaviour, kept in the World's single-instance slot of T. The first
// T to wake up takes the slot and survives scene loads; any later T destroys its own scene object.
// Derived managers that extend Awake call Singleton<T>::Awake() first and can test IsDuplicate().
template <class T>
class Singleton : public engine::Behaviour {
 public:
  // The registered instance; when there is none, an active T of the scene is taken, or a new scene
  // object named after T is created with one. Null only when no World exists.
  static T* Instance() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::Ref<engine::Object>& slot = world->SingleInstance(typeid(T));
    if (!slot) {
      if (T* found = world->FindObjectOfType<T>()) {
        slot = found;
        world->log().Info("[Singleton] {} instance already created: {}", Utilities::ShortTypeName(typeid(T)),
                          found->gameObject().name);
      } else {
        engine::GameObject* object = world->CreateObject(Utilities::ShortTypeName(typeid(T)));
        // Its Awake takes the slot and marks the object to survive scene loads.
        object->AddComponent<T>();
      }
    }
    return static_cast<T*>(slot.Get());
  }

 protected:
  void Awake() override {
    engine::Ref<engine::Object>& slot = world().SingleInstance(typeid(T));
    if (slot && slot.Get() != this) {
      duplicate_ = true;
      world().Destroy(&gameObject());
      return;
    }
    slot = static_cast<T*>(this);
    world().DontDestroyOnLoad(&gameObject());
  }

  // True when this object lost to an earlier instance and is being destroyed.
  bool IsDuplicate() const { return duplicate_; }

 private:
  bool duplicate_ = false;
};

}  // namespace Tessary::DesignPatterns::Singleton

namespace ThirdPartySDK::Utility {

// The advertising code's copy of the same single-instance base.
template <class T>
using Singleton = Tessary::DesignPatterns::Singleton::Singleton<T>;

// Class annotation of the advertising SDK's managers; kept for parity, the game never reads it.
struct SingletonAttribute {
  std::string Name;
  bool IsDontDestroy = false;
};

}  // namespace ThirdPartySDK::Utility
