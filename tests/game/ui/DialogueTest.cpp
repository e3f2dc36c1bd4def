/*
 * Plays a three-line dialogue through its trigger and manager in a bare world, without the rest of
 * the game. The fixture puts two speakers on opposite sides, hands them and the sentences to the
 * trigger and runs one frame. The tests then call the trigger's enter handler, step time or tap,
 * and read the text, the bubble position and the open state back from the manager.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/prefabs/DialoguePrefabs.h"
#include "game/ui/dialogue/DialogueManager.h"
#include "game/ui/dialogue/DialogueTrigger.h"

// A conversation of the map between the hero and the one it meets: the bubble over whoever
// speaks, a tap for the next line, and an area walked into twice.
namespace {

using Valdrin::Conversations::CharacterConversation;
using Valdrin::Conversations::DialogueManager;
using Valdrin::Conversations::DialogueTrigger;

struct Dialogue : ::testing::Test {
  Dialogue() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>()->orthographicSize = 18;
    Valdrin::Prefabs::BuildDialogueManager(world);
    manager = world.FindObjectOfType<DialogueManager>();
    hero = world.CreateObject("Hero");
    hero->tag = "Player";
    heroBox = hero->AddComponent<engine::BoxCollider>();
    hero->transform().SetPosition({-10, 0, 0});
    engine::GameObject* scout = world.CreateObject("Scout");
    scout->transform().SetPosition({10, 0, 0});
    engine::GameObject* area = world.CreateObject("Area");
    trigger = area->AddComponent<DialogueTrigger>();
    trigger->character1 = hero;
    trigger->character2 = scout;
    // The trigger gets no object for Character3, so the third sentence covers a speaker that
    // cannot be located.
    trigger->sentenceSO.sentences = {{CharacterConversation::Character2, "Scout", "Hello."},
                                     {CharacterConversation::Character1, "Luna", "Hi."},
                                     {CharacterConversation::Character3, "Voice", "Psst."}};
    world.RunFrames(1);
  }
  // Holds the button for one frame and releases it for another, so that the next Tap is a new
  // press; a call costs two frames.
  void Tap() {
    auto& input = world.Get<engine::Input>();
    input.SetButton(engine::NavigationControls::kSubmit, true);
    world.RunFrames(1);
    input.SetButton(engine::NavigationControls::kSubmit, false);
    world.RunFrames(1);
  }
  // Converts at 60 frames a second, rounded to the nearest frame: 0.5 s is 30 frames, 0.1 s is 6.
  void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
  std::string Line() { return manager->dialogueText->text; }
  float BubbleX() {
    return manager->dialoguePopup->GetComponent<engine::UiRect>()->anchoredPosition.x;
  }

  engine::World world;
  DialogueManager* manager = nullptr;
  DialogueTrigger* trigger = nullptr;
  engine::GameObject* hero = nullptr;
  engine::BoxCollider* heroBox = nullptr;
};

TEST_F(Dialogue, EnteredTwiceItPlaysOnceAndTheBubbleFollowsTheSpeaker) {
  // The handler is called directly with the hero's collider, so no physics overlap has to be set
  // up.
  trigger->OnTriggerEnter(*heroBox);
  Seconds(0.5f);
  ASSERT_TRUE(manager->IsOpen());
  EXPECT_EQ(Line(), "Hello.");
  float atScout = BubbleX();
  Tap();
  Seconds(0.5f);
  EXPECT_EQ(Line(), "Hi.");
  float atHero = BubbleX();
  EXPECT_LT(atHero, atScout) << "the bubble jumped to the hero on the left";
  trigger->OnTriggerEnter(*heroBox);
  Seconds(0.1f);
  EXPECT_EQ(Line(), "Hi.") << "walking in again does not start it over";
  Tap();
  Seconds(0.5f);
  EXPECT_EQ(Line(), "Psst.");
  EXPECT_FLOAT_EQ(BubbleX(), atHero) << "a speaker with no one in the scene leaves the bubble";
  Tap();
  Seconds(0.5f);
  EXPECT_FALSE(manager->IsOpen());
  EXPECT_FALSE(manager->skipButton->activeSelf());
  trigger->OnTriggerEnter(*heroBox);
  EXPECT_FALSE(manager->IsOpen()) << "once per visit of the section";
}

TEST_F(Dialogue, ATapWhileALineIsTypedDoesNothingAndSkipClosesAtOnce) {
  // Long enough to be unfinished after 12 frames and the tap; the short lines of the test above
  // are complete within half a second.
  trigger->sentenceSO.sentences[0].sentenceContent = std::string(80, 'x');
  trigger->OnTriggerEnter(*heroBox);
  Seconds(0.2f);
  Tap();
  // An advance would show "Hi.", which starts with another letter, and an empty text would fail as
  // well.
  EXPECT_EQ(manager->dialogueText->text.substr(0, 1), "x");
  manager->OnSkip();
  EXPECT_FALSE(manager->IsOpen());
}

}  // namespace
