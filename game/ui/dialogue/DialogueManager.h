#pragma once

#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/Sentences.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace Valdrin::Conversations {

class DialogueTrigger;

// The speech bubble of the level's conversations: it types each line over the head of whoever
// speaks it and waits for a tap before the next. A line of a speaker with no scene object leaves
// the bubble where the previous line put it.
class DialogueManager : public engine::Behaviour {
 public:
  static constexpr std::string_view IsOpenDialogue = "IsOpen";
  static constexpr std::string_view IsCloseDialogue = "IsClose";
  // Seconds the bubble takes to grow in or shrink away.
  static constexpr float kOpenSeconds = 0.2f;

  engine::Ref<DialogueTrigger> dialogueTrigger;
  engine::Ref<engine::GameObject> dialoguePopup;
  engine::Ref<engine::Text> dialogueText;
  engine::Ref<engine::Text> speakerText;
  engine::Ref<engine::GameObject> skipButton;
  // The bubble's canvas: faded out while a popup (pause, revive) is over the level.
  engine::Ref<engine::CanvasGroup> group;
  std::deque<Sentence> Sentences;
  // World units above a speaker's feet where the bubble's tail points.
  float headHeight = 10.5f;

  void ShowConversation(engine::GameObject* pos1, engine::GameObject* pos2,
                        CharacterConversation character1, CharacterConversation character2,
                        const SentenceSO& sentences);
  void DisplayNextSentence(engine::GameObject* pos1, engine::GameObject* pos2,
                           CharacterConversation character1, CharacterConversation character2);
  void EndDialogue();
  // Bound to the skip button: the conversation closes at once.
  void OnSkip();
  bool IsOpen() const { return open_; }
  // Whom the bubble points at now; null when it stays where it is.
  engine::GameObject* Anchor() const { return anchor_.Get(); }

 protected:
  void LateUpdate() override;

 private:
  engine::Routine Type(std::string text);
  void Animate(std::string_view trigger);
  void SetClickable(bool clickable);
  void PlaceBubble();

  engine::Ref<engine::GameObject> anchor_;
  engine::RoutineHandle typing_;
  bool open_ = false;
};

}  // namespace Valdrin::Conversations
