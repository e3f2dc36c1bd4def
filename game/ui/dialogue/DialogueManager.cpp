/*
 * Plays a queue of sentences in a speech bubble that follows its speaker. Showing a conversation
 * opens the bubble and fills the queue; each advance takes one sentence, points the bubble and
 * starts a typing routine, which turns taps back on once the text is complete. An advance with the
 * queue empty ends the conversation. The anchor and the open flag outlive each step, so the late
 * update can keep the bubble over a moving speaker.
 */
#include "game/ui/dialogue/DialogueManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/dialogue/DialogueTrigger.h"
#include "game/ui/story/TypeText.h"

namespace Valdrin::Conversations {

void DialogueManager::ShowConversation(engine::GameObject* pos1, engine::GameObject* pos2,
                                       CharacterConversation character1,
                                       CharacterConversation character2,
                                       const SentenceSO& sentences) {
  if (skipButton) skipButton->SetActive(true);
  Animate(IsOpenDialogue);
  Sentences.assign(sentences.Sentences().begin(), sentences.Sentences().end());
  DisplayNextSentence(pos1, pos2, character1, character2);
}

void DialogueManager::DisplayNextSentence(engine::GameObject* pos1, engine::GameObject* pos2,
                                          CharacterConversation character1,
                                          CharacterConversation character2) {
  SetClickable(false);
  // The old routine writes to the same text object, so it has to stop before the next line starts
  // typing.
  if (typing_) StopRoutine(typing_);
  typing_ = {};
  if (Sentences.empty()) {
    EndDialogue();
    return;
  }
  Sentence next = std::move(Sentences.front());
  Sentences.pop_front();
  if (next.character == character1 && pos1)
    anchor_ = pos1;
  else if (next.character == character2 && pos2)
    anchor_ = pos2;
  if (speakerText) speakerText->text = next.characterName;
  PlaceBubble();
  typing_ = StartRoutine(Type(std::move(next.sentenceContent)));
}

void DialogueManager::EndDialogue() {
  if (typing_) StopRoutine(typing_);
  typing_ = {};
  Sentences.clear();
  SetClickable(false);
  Animate(IsCloseDialogue);
  if (skipButton) skipButton->SetActive(false);
}

void DialogueManager::OnSkip() {
  if (open_) EndDialogue();
}

void DialogueManager::LateUpdate() {
  // A covering popup changes just the alpha and the raycasts, so the conversation stays open and
  // shows again when the popup goes.
  if (group) {
    GameManager* game = GameManager::Existing();
    bool covered = game && game->uiManager && game->uiManager->AnyPopUpOpen();
    group->alpha = covered ? 0.0f : 1.0f;
    group->blocksRaycasts = !covered;
  }
  if (open_) PlaceBubble();
}

engine::Routine DialogueManager::Type(std::string text) {
  UI::Typewriter typewriter(world(), dialogueText, std::move(text));
  while (!typewriter.Step()) co_await engine::NextFrame{};
  // This routine is about to end, so its handle is dropped before a tap can ask for the next line.
  typing_ = {};
  SetClickable(true);
}

void DialogueManager::Animate(std::string_view trigger) {
  if (!dialoguePopup) return;
  auto& tweens = world().Get<engine::Tweens>();
  engine::Transform& t = dialoguePopup->transform();
  // A closing animation may still be running; its completion would hide a bubble that has just
  // been reopened.
  tweens.Kill(*dialoguePopup);
  // Set before the shrinking starts, so IsOpen() is already false while the bubble is still
  // visible.
  open_ = trigger == IsOpenDialogue;
  if (open_) {
    dialoguePopup->SetActive(true);
    t.SetLocalScale(glm::vec3(0.2f));
    tweens.Scale(t, 1.0f, kOpenSeconds).SetEase(engine::Ease::OutBack);
    return;
  }
  if (!dialoguePopup->activeSelf()) return;
  engine::Ref<engine::GameObject> bubble = dialoguePopup;
  tweens.Scale(t, 0.2f, kOpenSeconds).SetEase(engine::Ease::InQuad).OnComplete([bubble] {
    if (bubble) bubble->SetActive(false);
  });
}

void DialogueManager::SetClickable(bool clickable) {
  if (dialogueTrigger) dialogueTrigger->IsClickable = clickable;
}

void DialogueManager::PlaceBubble() {
  if (!anchor_ || !dialoguePopup) return;
  engine::Camera* camera = world().Get<engine::Renderer>().MainCamera();
  auto* rect = dialoguePopup->GetComponent<engine::UiRect>();
  if (!camera || !rect) return;
  glm::vec3 feet = anchor_->transform().Position();
  glm::vec2 view = camera->WorldToViewport({feet.x, feet.y + headHeight});
  // Viewport height grows upward and the canvas position downward, hence the flip: a view of (0.5,
  // 0.75) becomes (960, 270).
  glm::vec2 at{view.x * 1920.0f, (1.0f - view.y) * 1080.0f};
  // Kept whole on the screen, also when the speaker walks near its edge.
  glm::vec2 half = rect->sizeDelta * 0.5f;
  // A bubble 600 wide keeps x between 320 and 1600. The width must stay within 1880, or the lower
  // limit passes the upper one.
  at.x = std::clamp(at.x, half.x + 20, 1920 - half.x - 20);
  at.y = std::clamp(at.y, rect->sizeDelta.y + 20, 1060.0f);
  rect->anchoredPosition = at;
}

}  // namespace Valdrin::Conversations
