/*
 * Runs a window's opening and closing tweens on its canvas group and rectangle. WindowIn and
 * WindowOut both kill the tweens still in `running_`, put the components at their start values and
 * then start a fade, a move or both, which share one completion. The item pops run in a routine
 * beside them and add their tweens to the same list, so KillTweens reaches those as well.
 */
#include "game/core/ui/InOutUIAnimation.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"

namespace Tessary::UI {

glm::vec3 InOutUIAnimation::StartPosition(StartTo startTo) {
  switch (startTo) {
    case StartTo::top:
      return {0, 1500, 0};
    case StartTo::down:
      return {0, -1500, 0};
    case StartTo::left:
      return {3000, 0, 0};
    case StartTo::right:
      return {-3000, 0, 0};
  }
  return {0, 0, 0};
}

glm::vec2 InOutUIAnimation::StartAnchored() const {
  glm::vec3 p = StartPosition(startTo);
  return {p.x, -p.y};
}

void InOutUIAnimation::Awake() {
  TakeComponents();
}

void InOutUIAnimation::TakeComponents() {
  // Fills only references left unset. WindowIn and WindowOut call this again, so they do not
  // depend on Awake having run first.
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!rectTransform) rectTransform = GetComponent<engine::UiRect>();
}

void InOutUIAnimation::OnDisable() {
  KillTweens();
}

void InOutUIAnimation::KillTweens() {
  for (const engine::Tween& t : running_) t.Kill();
  running_.clear();
  goingOut_ = false;
}

bool InOutUIAnimation::IsGoingOut() const {
  // Only KillTweens clears the flag, so it stays set after the closing tweens have ended; the
  // check for an active tween tells a running close from a finished one.
  return goingOut_ && std::any_of(running_.begin(), running_.end(),
                                  [](const engine::Tween& t) { return t.IsActive(); });
}

InOutUIAnimation::Action InOutUIAnimation::Once(Action complete) {
  // The flag is shared through the heap because the fade and the move each get their own copy of
  // the callable. With a plain captured bool, each copy would call `complete` once.
  auto called = std::make_shared<bool>(false);
  return [called, complete = std::move(complete)] {
    if (*called) return;
    *called = true;
    if (complete) complete();
  };
}

void InOutUIAnimation::WindowIn(Action complete) {
  TakeComponents();
  auto& tweens = world().Get<engine::Tweens>();
  // A closing cut short by this opening may have left the group without input.
  if (canvasGroup) canvasGroup->interactable = true;
  KillTweens();
  Action done = Once(std::move(complete));
  if (useFade && canvasGroup) {
    canvasGroup->alpha = 0;
    running_.push_back(tweens.Fade(*canvasGroup, 1, animTime).SetUnscaled().OnComplete(done));
  }
  if (useMove && rectTransform) {
    rectTransform->anchoredPosition = StartAnchored();
    running_.push_back(tweens.AnchorPos(*rectTransform, EndAnchored(), animTime)
                           .SetEase(engine::Ease::OutBack)
                           .SetUnscaled()
                           .OnComplete(done));
  }
  // With no tween started, nothing else would report completion.
  if (running_.empty()) done();
  if (rootItem) {
    // Ends an item sequence from an earlier opening, which would otherwise go on scaling the same
    // children beside the new one.
    StopAllRoutines();
    StartRoutine(ItemShow());
  }
}

void InOutUIAnimation::WindowOut(Action complete) {
  TakeComponents();
  auto& tweens = world().Get<engine::Tweens>();
  KillTweens();
  Action done = Once(std::move(complete));
  // Held as a Ref and tested when the tween ends, because the group may be gone by then.
  engine::Ref<engine::CanvasGroup> group = canvasGroup;
  auto reenable = [group, done] {
    if (group) group->interactable = true;
    done();
  };
  if (useFade && canvasGroup) {
    canvasGroup->alpha = 1;
    // Blocks input on the way out; `reenable` restores it just before the completion runs, so the
    // group is usable again afterwards.
    canvasGroup->interactable = false;
    running_.push_back(tweens.Fade(*canvasGroup, 0, animTime).SetUnscaled().OnComplete(reenable));
  }
  if (useMove && rectTransform) {
    if (canvasGroup) canvasGroup->interactable = false;
    rectTransform->anchoredPosition = EndAnchored();
    running_.push_back(tweens.AnchorPos(*rectTransform, StartAnchored(), animTime)
                           .SetEase(engine::Ease::OutBack)
                           .SetUnscaled()
                           .OnComplete(reenable));
  }
  if (running_.empty()) {
    // Nothing to animate: closed at once, or the window would stay up, unseen, for good.
    reenable();
    return;
  }
  goingOut_ = true;
}

void InOutUIAnimation::ItemShowAgain() {
  if (!rootItem || !gameObject().activeInHierarchy()) return;
  StopAllRoutines();
  StartRoutine(ItemShow());
}

engine::Routine InOutUIAnimation::ItemShow() {
  auto& tweens = world().Get<engine::Tweens>();
  std::vector<engine::Ref<engine::GameObject>> items;
  if (rootItem)
    for (engine::Transform* child : rootItem->transform().Children()) {
      // All children shrink to 0 before the first wait, so none shows before its turn. With a step
      // of 0.1 seconds the third one starts popping about 0.2 seconds in.
      child->SetLocalScale(glm::vec3(0));
      items.emplace_back(&child->gameObject());
    }
  for (auto& item : items) {
    // A child may be destroyed during the waits; its pop is skipped but its time step stays.
    if (item)
      running_.push_back(tweens.Scale(item->transform(), 1.0f, animTime)
                             .SetEase(engine::Ease::OutBounce)
                             .SetUnscaled());
    co_await engine::WaitRealtime{itemShowTime};
  }
  co_await engine::WaitRealtime{itemShowTime};
}

}  // namespace Tessary::UI
