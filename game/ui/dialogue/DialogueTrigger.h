#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/Sentences.h"
#include "game/ui/story/TypeText.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Valdrin::Conversations {

class DialogueManager;

// A conversation of the map: the hero walking into its area starts it, once per visit of the
// section (walking through again, or back and forth, does not start it over).
class DialogueTrigger : public engine::Behaviour {
 public:
  engine::Ref<DialogueManager> dialogueManager;
  // The hero (found when the conversation starts, when unset) and the one it talks to.
  engine::Ref<engine::GameObject> character1;
  engine::Ref<engine::GameObject> character2;
  SentenceSO sentenceSO;
  bool IsClickable = false;

  void TriggerDialogue();
  bool Played() const { return played_; }
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Update() override;
  // Leaving the section (or the level) closes its conversation: nothing would advance it.
  void OnDisable() override;

 private:
  bool played_ = false;
  UI::TapWatch tap_;
};

}  // namespace Valdrin::Conversations
