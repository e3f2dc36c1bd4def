#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "game/config/HeroEnums.h"
#include "game/config/LevelSo.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Maps {

// What the level runtime asks of the hero: gates freeze it and walk it in and out, platforms read
// its speed and carry it, sections point the camera at it. The hero's controller implements this
// and registers itself with LevelHeroSlot when it is created.
class ILevelHero {
 public:
  virtual ~ILevelHero() = default;
  virtual void DisableAction() = 0;
  virtual void EnableAction() = 0;
  virtual void PlayAnimation(const std::string& animName, bool loop, bool flip) = 0;
  // Set once the hero has finished its start-up and can be moved by a gate.
  virtual bool LoadDone() const = 0;
  virtual glm::vec3 Velocity() const = 0;
  // Where the feet are from the hero's root: gates place the feet, not the root, on their marks.
  virtual glm::vec3 FeetOffset() const { return {0, 0, 0}; }
  // Whether the hero can take a consumable item now, and handing one over; a hero without items
  // takes none.
  virtual bool CanGetItem() const { return false; }
  virtual void OnGotActiveSkill(Valdrin::ItemType /*type*/) {}
  // The items the level's record gives the hero at its start (before its first frame).
  virtual void SetStartItems(const std::vector<Datas::HeroItem>& /*items*/) {}
};

// The running level's one hero, kept weakly: it reads as none once the hero is destroyed.
class LevelHeroSlot : public engine::Service {
 public:
  explicit LevelHeroSlot(engine::World&) {}

  template <class T>
  requires std::derived_from<T, engine::Behaviour> && std::derived_from<T, ILevelHero>
  void Set(T* hero) {
    behaviour_ = hero;
    hero_ = hero;
  }
  void Clear() { behaviour_.Reset(); }
  ILevelHero* Get() const { return behaviour_ ? hero_ : nullptr; }
  engine::GameObject* Object() const;

 private:
  engine::Ref<engine::Behaviour> behaviour_;
  ILevelHero* hero_ = nullptr;
};

ILevelHero* CurrentHero(engine::World& world);
engine::GameObject* CurrentHeroObject(engine::World& world);

}  // namespace Valdrin::Maps
