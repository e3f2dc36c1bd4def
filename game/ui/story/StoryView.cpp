#include "game/ui/story/StoryView.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/ui/story/PopupStory.h"

namespace Valdrin::Story {

void StoryView::ShowStory(const Conversations::SentenceSO& sentences) {
  if (storyPanel) storyPanel->SetActive(true);
  if (skipButton) skipButton->SetActive(true);
  Sentences.assign(sentences.Sentences().begin(), sentences.Sentences().end());
  DisplayNextSentenceStory();
}

void StoryView::DisplayNextSentenceStory() {
  SetClickable(false);
  StopTyping();
  if (Sentences.empty()) {
    EndStory();
    return;
  }
  Conversations::Sentence next = std::move(Sentences.front());
  Sentences.pop_front();
  if (speakerNameText) speakerNameText->text = next.characterName;
  // The typing sound is an effect: it follows the player's sound switch.
  if (auto* audio = Tessary::Audio::AudioManager::Existing(); audio && keySoundEffect)
    keySoundEffect->mute = !audio->EnableSfx();
  typing_ = StartRoutine(TypeSentence(std::move(next.sentenceContent)));
}

void StoryView::EndStory() {
  StopTyping();
  SetClickable(false);
  if (skipButton) skipButton->SetActive(false);
  if (storyController) storyController->StoryEnded();
}

void StoryView::OnDisable() {
  StopTyping();
}

engine::Routine StoryView::TypeSentence(std::string text) {
  UI::Typewriter typewriter(world(), storyContentText, std::move(text));
  while (!typewriter.Step()) {
    // Started here rather than with the sentence: the popup's own sound source may not be
    // enabled yet on the frame the popup opens.
    if (keySoundEffect && !keySoundEffect->isPlaying()) keySoundEffect->Play();
    co_await engine::NextFrame{};
  }
  SetClickable(true);
  if (keySoundEffect) keySoundEffect->Stop();
  co_await engine::Wait{kAutoAdvanceSeconds};
  // This routine is done: the next sentence must not stop it while it still runs.
  typing_ = {};
  DisplayNextSentenceStory();
}

void StoryView::SetClickable(bool clickable) {
  if (storyController) storyController->IsClickable = clickable;
}

void StoryView::StopTyping() {
  if (typing_) StopRoutine(typing_);
  typing_ = {};
  if (keySoundEffect) keySoundEffect->Stop();
}

}  // namespace Valdrin::Story
