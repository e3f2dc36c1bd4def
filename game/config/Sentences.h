#pragma once

#include <string>
#include <vector>

#include "game/config/MapAndUiEnums.h"

namespace Valdrin::Tutorials {

struct TutorialSentence {
  StepTutorialPlayerControlType type = StepTutorialPlayerControlType::joystick;
  std::string sentenceContent;
  // The same sentence for a keyboard or gamepad player, with "{Control}" where the bound key or
  // button goes ("Press {Jump} to leap"); empty when sentenceContent fits every device.
  std::string sentenceKeys;
};

struct TutorialSentenceSO {
  std::vector<TutorialSentence> sentences;
  const std::vector<TutorialSentence>& Sentences() const { return sentences; }
  // The first sentence of that step; null when none.
  const TutorialSentence* Find(StepTutorialPlayerControlType step) const {
    for (const TutorialSentence& s : sentences)
      if (s.type == step) return &s;
    return nullptr;
  }
  // Content of the first sentence of that step; empty when none.
  std::string ContentFor(StepTutorialPlayerControlType step) const {
    const TutorialSentence* s = Find(step);
    return s ? s->sentenceContent : std::string();
  }
};

}  // namespace Valdrin::Tutorials

namespace Valdrin::Conversations {

struct Sentence {
  CharacterConversation character = CharacterConversation::Character1;
  std::string characterName;
  std::string sentenceContent;
};

struct SentenceSO {
  std::vector<Sentence> sentences;
  const std::vector<Sentence>& Sentences() const { return sentences; }
};

}  // namespace Valdrin::Conversations
