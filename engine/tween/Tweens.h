#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/render/Color.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class SpriteRenderer;
class Transform;
class UiRect;
class World;

// Runs every tween of a World in the Animate phase (after Update and the routines). A tween
// animates one property of one target from its value when the tween starts (after any delay) to
// an end value, with the OutQuad easing unless told otherwise. The target of a transform tween is
// its GameObject; of any other tween, the component. A destroyed target ends its tweens without
// any callback. Tweens created during the Animate phase (in callbacks) start on the next frame.
class Tweens : public System {
 public:
  explicit Tweens(World& world);
  ~Tweens() override;

  Tween Move(Transform& transform, glm::vec3 to, float duration);
  Tween MoveX(Transform& transform, float to, float duration);
  Tween MoveY(Transform& transform, float to, float duration);
  Tween MoveLocal(Transform& transform, glm::vec3 to, float duration);
  Tween MoveLocalX(Transform& transform, float to, float duration);
  Tween MoveLocalY(Transform& transform, float to, float duration);
  Tween AnchorPos(UiRect& rect, glm::vec2 to, float duration);
  Tween AnchorPosX(UiRect& rect, float to, float duration);
  Tween AnchorPosY(UiRect& rect, float to, float duration);
  Tween Scale(Transform& transform, glm::vec3 to, float duration);
  Tween Scale(Transform& transform, float to, float duration) { return Scale(transform, glm::vec3(to), duration); }
  Tween ColorTo(Graphic& graphic, const Color& to, float duration);
  Tween ColorTo(SpriteRenderer& sprite, const Color& to, float duration);
  Tween Fade(Graphic& graphic, float alpha, float duration);
  Tween Fade(SpriteRenderer& sprite, float alpha, float duration);
  Tween Fade(CanvasGroup& group, float alpha, float duration);
  Tween Fill(Image& image, float amount, float duration);
  // Swings the scale towards start + punch and back `vibrato` times, dying out; `elasticity` 0..1
  // is how far each swing goes past the start. Ends exactly at the start scale.
  Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
  // Jitters the scale around its start by up to `strength` (in x and y), `vibrato` moves per
  // second, each turning by 180 +- `randomness` degrees from the last; dies out when fadeOut.
  // Uses the World's random generator, so runs repeat exactly.
  Tween ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
  // A float from `from` to `to`, handed to `onValue` each update. With a target the tween belongs
  // to it (kill, pause, destruction); a null target makes a free tween.
  Tween Value(Object* target, float from, float to, float duration, std::function<void(float)> onValue);

  // Every tween of a target. A GameObject also covers the tweens of its components. Return how
  // many tweens were affected.
  int Kill(const Object& target, bool complete = false);
  int Pause(const Object& target);
  int Play(const Object& target);
  int CountOf(const Object& target) const;
  void KillAll(bool complete = false);
  size_t ActiveCount() const { return liveCount_; }

  void Animate() override;

 private:
  friend class Tween;
  enum class Property : std::uint8_t {
    Position,
    LocalPosition,
    AnchoredPosition,
    Scale,
    GraphicColor,
    SpriteColor,
    GroupAlpha,
    Fill,
    Value,
    PunchScale,
    ShakeScale,
  };
  // Fields read every frame come first, so a frame touches as little memory per tween as it can.
  struct Slot {
    bool live = false;
    bool started = false;
    bool paused = false;
    bool unscaled = false;
    bool snapping = false;
    // Only some components are animated (MoveX, Fade): the others are read back before writing.
    bool partial = false;
    Property property = Property::Value;
    std::uint8_t mask = 0;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    std::uint32_t generation = 1;
    int loops = 1;
    float duration = 0;
    float delay = 0;
    double elapsed = 0;
    void* subject = nullptr;
    LifeToken* alive = nullptr;  // the target's token, kept alive by `token`
    glm::vec4 from{0}, change{0};
    std::function<void()> onUpdate;
    std::function<void(float)> onValue;

    glm::vec4 to{0};
    bool relative = false;
    bool hasFrom = false;
    bool fadeOut = true;
    int vibrato = 10;
    float elasticity = 1;
    float randomness = 90;
    const Object* key = nullptr;
    const GameObject* owner = nullptr;
    std::shared_ptr<LifeToken> token;
    std::shared_ptr<LifeToken> link;
    std::vector<glm::vec3> shake;
    std::function<void()> onComplete;
  };
  static constexpr std::uint32_t kChunkBits = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

  Tween Create(Property property, void* subject, const Object* key, const GameObject* owner,
               glm::vec4 to, float duration, std::uint8_t mask, bool partial = false);
  static Slot* SlotOf(const Tween& handle);
  Slot* Find(const Tween& handle);
  const Slot* Find(const Tween& handle) const;
  bool Matches(const Slot& slot, const Object& target) const;
  // Whether the target still exists (enough to write to it) and whether callbacks may run.
  static bool TargetExists(const Slot& slot) { return !slot.alive || slot.alive->alive; }
  bool Alive(const Slot& slot) const;
  Slot& At(std::uint32_t index) { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
  const Slot& At(std::uint32_t index) const { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
  glm::vec4 Read(const Slot& slot) const;
  void Write(Slot& slot, glm::vec4 value);
  void Begin(Slot& slot);
  glm::vec4 Sample(const Slot& slot, double elapsed, bool finished) const;
  // Applies the value for `elapsed` and runs the callbacks; frees the slot when it finishes.
  void Step(std::uint32_t index, double elapsed, bool finished);
  void Free(Slot& slot);
  void Compact();
  void SetFrom(const Tween& handle, glm::vec4 value);
  void KillSlot(std::uint32_t index, bool complete);

  World& world_;
  // Fixed-size chunks, so a callback that starts new tweens never moves the slot whose callback
  // is running.
  std::vector<std::unique_ptr<Slot[]>> chunks_;
  std::uint32_t slotCount_ = 0;
  std::vector<std::uint32_t> active_;
  std::vector<std::uint32_t> free_;
  size_t liveCount_ = 0;
  bool dirty_ = false;
  bool animating_ = false;
};

}  // namespace engine
