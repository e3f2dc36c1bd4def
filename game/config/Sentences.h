#pragma once

#include <string>
#include <vector>

#include "game/config/MapAndUiEnums.h"

namespace Valdrin::Tutorials {

struct TutorialSentence {
  StepTutorialPlayerControlType type = StepTutorialPlayerControlType::joystick;
  std::string sentenceContent;
};

struct TutorialSentenceSO {
  std::vector<TutorialSentence> sentences;
  const std::vector<TutorialSentence>& Sentences() const { return sentences; }
  // Content of the first sentence of that step; empty when none.
  std::string ContentFor(StepTutorialPlayerControlType step) const {
    for (const TutorialSentence& s : sentences)
      if (s.type == step) return s.sentenceContent;
    return {};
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
