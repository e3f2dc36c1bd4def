#pragma once

#include <concepts>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/World.h"

namespace Tessary::UI {

// The boss health bar of the gameplay screen, as a boss drives it: shown with the boss's name when
// the boss appears, fed its health, hidden when it is gone. The gameplay HUD provides it while it
// is open; bosses reach it through BossHpBar(world), which is null without a HUD.
class IBossHpBar {
 public:
  virtual ~IBossHpBar() = default;
  virtual void ActiveBossHpSlideBar(const std::string& bossName) = 0;
  virtual void UpdateBossHpSlideBar(int currentHp, int maxHp) = 0;
  virtual void DeactiveBossHpSlideBar() = 0;
};

class BossHpBarSlot : public engine::Service {
 public:
  explicit BossHpBarSlot(engine::World&) {}

  template <class T>
  requires std::derived_from<T, engine::Behaviour> && std::derived_from<T, IBossHpBar>
  void Set(T* bar) {
    behaviour_ = bar;
    bar_ = bar;
  }
  void Clear() { behaviour_.Reset(); }
  IBossHpBar* Get() const { return behaviour_ ? bar_ : nullptr; }

 private:
  engine::Ref<engine::Behaviour> behaviour_;
  IBossHpBar* bar_ = nullptr;
};

inline IBossHpBar* BossHpBar(engine::World& world) {
  return world.Get<BossHpBarSlot>().Get();
}

}  // namespace Tessary::UI
