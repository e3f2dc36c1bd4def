#pragma once

#include <deque>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/Sentences.h"
#include "game/ui/story/TypeText.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace Valdrin::Story {

class PopupStory;

// Types the story's sentences with the typing sound. After a sentence is typed the next one
// follows by itself a second later, or at once on a tap; a tap cancels that pending advance, so
// one tap never moves on two sentences.
class StoryView : public engine::Behaviour {
 public:
  static constexpr float kAutoAdvanceSeconds = 1.0f;

  engine::Ref<PopupStory> storyController;
  engine::Ref<engine::GameObject> storyPanel;
  engine::Ref<engine::Text> storyContentText;
  // Who speaks the sentence; optional.
  engine::Ref<engine::Text> speakerNameText;
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<engine::AudioSource> keySoundEffect;
  std::deque<Conversations::Sentence> Sentences;

  void ShowStory(const Conversations::SentenceSO& sentences);
  void DisplayNextSentenceStory();
  // Stops the typing, hides the skip button and runs the popup's end action.
  void EndStory();

 protected:
  void OnDisable() override;

 private:
  engine::Routine TypeSentence(std::string text);
  void SetClickable(bool clickable);
  void StopTyping();

  engine::RoutineHandle typing_;
};

}  // namespace Valdrin::Story
