/*
 * Starts a map conversation when the hero walks in and turns later taps into requests for the next
 * line. The trigger registers itself as the manager's current one, which lets the manager switch
 * its IsClickable flag while a line is typing. Both advancing and closing check that registration
 * first, so a trigger leaves another trigger's conversation alone.
 */
#include "game/ui/dialogue/DialogueTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/CharacterBase.h"
#include "game/ui/dialogue/DialogueManager.h"

namespace Valdrin::Conversations {

void DialogueTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) TriggerDialogue();
}

void DialogueTrigger::TriggerDialogue() {
  if (played_) return;
  if (!dialogueManager) dialogueManager = world().FindObjectOfType<DialogueManager>();
  if (!dialogueManager) return;
  // Set after the manager is found, so an entry without one does not use up the conversation.
  played_ = true;
  if (!character1)
    if (auto* hero = Player::Controller::CharacterBase::instance())
      character1 = &hero->gameObject();
  // Must come before ShowConversation, which reaches IsClickable through this reference.
  dialogueManager->dialogueTrigger = this;
  IsClickable = true;
  // The press that may have been held while walking in is not a tap on the first line.
  tap_ = {};
  dialogueManager->ShowConversation(character1.Get(), character2.Get(),
                                    CharacterConversation::Character1,
                                    CharacterConversation::Character2, sentenceSO);
}

void DialogueTrigger::OnDisable() {
  IsClickable = false;
  if (dialogueManager && dialogueManager->dialogueTrigger.Get() == this &&
      dialogueManager->IsOpen())
    dialogueManager->EndDialogue();
}

void DialogueTrigger::Update() {
  // Read ahead of the guards, so the watch is polled on every update, also while taps are being
  // ignored.
  bool tapped = tap_.Began(world());
  if (!tapped || !IsClickable || !dialogueManager || !dialogueManager->IsOpen()) return;
  if (dialogueManager->dialogueTrigger.Get() != this) return;
  dialogueManager->DisplayNextSentence(character1.Get(), character2.Get(),
                                       CharacterConversation::Character1,
                                       CharacterConversation::Character2);
}

}  // namespace Valdrin::Conversations
