#include "game/ui/story/PopupStory.h"

#include "game/core/Extentions.h"
#include "game/ui/story/StoryView.h"

namespace Valdrin::Story {

void PopupStory::InitStory(std::function<void()> onEndStory) {
  onEndStory_ = std::move(onEndStory);
  // At the end of the frame: the caller is still in the middle of opening the story (a state
  // change made from inside its own would be undone by it).
  engine::Ref<PopupStory> self = this;
  if (ended_)
    Tessary::Utilities::Extentions::StartActionEndOfFrame(this, [self] {
      if (self) self->StoryEnded();
    });
}

void PopupStory::EndStory() {
  if (storyView)
    storyView->EndStory();
  else
    StoryEnded();
}

void PopupStory::StoryEnded() {
  ended_ = true;
  // Taken first, so a second press during the closing animation starts no second level.
  auto action = std::move(onEndStory_);
  onEndStory_ = nullptr;
  if (action) action();
}

bool PopupStory::OnBack() {
  EndStory();
  return true;
}

void PopupStory::OnEnable() {
  ended_ = false;
  IsClickable = false;
  tap_ = {};
  if (storyView) storyView->ShowStory(storysContent);
}

void PopupStory::Update() {
  if (tap_.Began(world()) && IsClickable && storyView) storyView->DisplayNextSentenceStory();
}

}  // namespace Valdrin::Story
