/*
 * Builds the opening story window under a layer and hands its parts to a popup and a view that
 * point at each other. MakeWindow returns the window inactive, so every field set here is in place
 * before the components wake. Later children lie over earlier ones, which puts the scene at the
 * back and the skip button in front.
 */
#include "game/prefabs/StoryPrefabs.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/config/LoadedContent.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/story/PopupStory.h"
#include "game/ui/story/StoryView.h"

namespace Valdrin::Prefabs {

void BuildStory(const UiKit& kit, engine::GameObject* layer) {
  auto* story = MakeWindow<Story::PopupStory>(kit, layer, "PopupStory");
  engine::GameObject* root = &story->gameObject();
  // Full screen: the story fades in and out instead of sliding.
  root->GetComponent<Tessary::UI::InOutUIAnimation>()->useMove = false;
  // Without loaded records the window is still built, and storysContent keeps its default.
  if (auto* loaded = kit.world().TryGet<Content::LoadedContent>())
    story->storysContent = loaded->content.story;

  // The village at night, the forest beyond: the scene the opening lines are spoken in.
  auto* art = kit.Sprite(root, "Scene", "story.scene", {0, 0}, {1920, 1080});
  // Sprite turns pointer hits off; the scene takes them again so that presses don't reach what
  // lies under the story.
  art->raycastTarget = true;

  auto* view = root->AddComponent<Story::StoryView>();
  view->storyController = story;
  story->storyView = view;
  engine::GameObject* panel = &kit.Panel(root, "StoryPanel", {0, 330}, {1560, 300})->gameObject();
  view->storyPanel = panel;
  auto* name = kit.Label(panel, "Speaker", "", {-560, -105}, {400, 60}, 40);
  name->color = engine::Color::Rgb(Style::kGold);
  name->alignment = engine::TextAlign::Left;
  view->speakerNameText = name;
  auto* text = kit.Label(panel, "Sentence", "", {0, 25}, {1460, 190}, 46);
  text->alignment = engine::TextAlign::Left;
  text->wrap = true;
  view->storyContentText = text;

  auto* skip = kit.TextButton(root, "Skip", "Skip", {-170, 90}, false,
                              Call(story, &Story::PopupStory::EndStory), {240, 90});
  // TextButton anchors to the centre, so the anchor moves to the top right corner afterwards: the
  // button's centre sits 170 left of and 90 below it.
  skip->gameObject().GetComponent<engine::UiRect>()->SetAnchors({1, 0}, {1, 0});
  view->skipButton = &skip->gameObject();

  auto* typing = root->AddComponent<engine::AudioSource>();
  typing->clip = "story.typing";
  typing->loop = true;
  view->keySoundEffect = typing;
}

}  // namespace Valdrin::Prefabs
