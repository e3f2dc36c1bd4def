#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/config/Sentences.h"
#include "game/core/ui/Window.h"
#include "game/ui/story/TypeText.h"

namespace Valdrin::Story {

class StoryView;

// The opening story before the very first level: its view types the sentences one after another
// and the end action (set by GameManager) starts the first level.
class PopupStory : public Tessary::UI::Window {
 public:
  engine::Ref<StoryView> storyView;
  Conversations::SentenceSO storysContent;
  // A tap may advance: the current sentence is typed out.
  bool IsClickable = false;

  // Sets the end action. A story that has already ended (one with no sentences ends as soon as
  // it opens) runs it at once, so the game never sticks on an empty story.
  void InitStory(std::function<void()> onEndStory);
  // Bound to the skip button (and Back): ends the story whatever is being typed.
  void EndStory();
  // Called by the view when the story is over; runs the end action once.
  void StoryEnded();
  bool OnBack() override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  std::function<void()> onEndStory_;
  bool ended_ = false;
  UI::TapWatch tap_;
};

}  // namespace Valdrin::Story
