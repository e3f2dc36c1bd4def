/*
 * Builds the first level's lessons in two parts: the HUD part makes the hidden panel, press ring
 * and finger, and the level part makes the controller with its steps. The level part finds the
 * view by searching the world, so the HUD has to be built first for the two to be linked. The view
 * and the controller then refer to each other, and each step refers to the view.
 */
#include "game/prefabs/TutorialPrefabs.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/config/LoadedContent.h"
#include "game/core/GameManager.h"
#include "game/prefabs/DialoguePrefabs.h"
#include "game/ui/tutorial/TutorialSteps.h"
#include "game/ui/tutorial/TutorialsController.h"
#include "game/ui/tutorial/TutorialsView.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;
using Tutorials::PlayerControl::TutorialsView;
using Type = StepTutorialPlayerControlType;

// Bobs the finger towards what it points at.
class FingerBob : public engine::Behaviour {
 public:
  engine::Ref<engine::UiRect> hand;

 protected:
  void Update() override {
    if (!hand) return;
    // Unscaled time keeps the finger moving while game time is slowed or stopped.
    auto t = static_cast<float>(world().time().UnscaledTime());
    // The absolute sine runs from 0 to 1 and back in pi / 4, about 0.79 seconds. With y down, the
    // hand rises up to 26 units from the point and never drops below it.
    hand->anchoredPosition.y = -std::abs(std::sin(t * 4.0f)) * 26.0f;
  }
};

}  // namespace

void BuildTutorialView(const UiKit& kit, GameObject* hud) {
  GameObject* root = kit.Fill(hud, "Tutorial");
  auto* view = root->AddComponent<TutorialsView>();
  // If no content is loaded, the view keeps its default tutorials.
  if (auto* loaded = kit.world().TryGet<Content::LoadedContent>())
    view->tutorials = loaded->content.tutorial;

  // Below the clock and the gun panel of the HUD's top row.
  auto* panel = kit.Panel(root, "TutorialPanel", {0, 300}, {1120, 170});
  panel->gameObject().GetComponent<engine::UiRect>()->SetAnchors({0.5f, 0}, {0.5f, 0});
  panel->outline = engine::Color::Rgb(Style::kGold);
  panel->raycastTarget = false;
  view->tutorialPanel = &panel->gameObject();
  // Shifted right to leave room for the key cap: the text spans -320 to 540 and the cap -545 to
  // -335, inside a panel from -560 to 560.
  auto* text = kit.Label(&panel->gameObject(), "Sentence", "", {110, 0}, {860, 150}, 40);
  text->alignment = engine::TextAlign::Left;
  text->wrap = true;
  view->tutorialText = text;
  auto* cap = kit.Sprite(&panel->gameObject(), "KeyCap", "tutorial.keycap", {-440, 0}, {210, 110});
  view->keyCap = &cap->gameObject();
  view->keyCapText = kit.Label(&cap->gameObject(), "Key", "", {0, -6}, {200, 90}, 32);
  // The cap needs dark letters without an outline, whereas Label gives light ones with a dark
  // outline.
  view->keyCapText->color = engine::Color::Rgb(Style::kInk);
  view->keyCapText->outlineWidth = 0;

  // Over a real button, a ring that catches the press first.
  GameObject* button = kit.Node(root, "StepButton", {0, 0}, {200, 200}, {0, 0});
  auto* ring = button->AddComponent<engine::Image>();
  ring->spriteId = "tutorial.ring";
  auto* press = button->AddComponent<engine::Button>();
  // Kept out of keyboard and gamepad navigation.
  press->navigable = false;
  engine::Ref<TutorialsView> ref = view;
  press->onClick.AddListener([ref] {
    if (ref) ref->OnStepButton();
  });
  view->stepButton = press;

  // The finger's tip is the node's point; the hand hangs above it, pointing down.
  GameObject* point = kit.Node(root, "Finger", {0, 0}, {10, 10}, {0, 0});
  auto* hand = kit.Sprite(point, "Hand", "tutorial.finger", {0, 0}, {130, 170});
  auto* handRect = hand->gameObject().GetComponent<engine::UiRect>();
  handRect->pivot = {0.5f, 1.0f};
  point->AddComponent<FingerBob>()->hand = handRect;
  view->point = point;

  // Only the three pieces are hidden. The root with the view stays active.
  for (GameObject* o : {&panel->gameObject(), button, point}) o->SetActive(false);
}

void BuildLevelGuides(engine::World& world) {
  BuildDialogueManager(world);
  GameManager* game = GameManager::Existing();
  // Both indices count from 0, so act 0 with level 1 already stops here. The dialogue manager
  // above is built for every level.
  if (!game || game->ActSelected != 0 || game->LevelSelected != 0) return;
  TutorialsView* view = world.FindObjectOfType<TutorialsView>(true);
  // Created inactive so that the controller and steps don't wake before their fields are set; the
  // last line activates them together.
  GameObject* root = world.CreateObject("TutorialsController", nullptr, false);
  auto* controller = root->AddComponent<Tutorials::PlayerControl::TutorialsController>();
  controller->tutorialsView = view;
  if (view) view->tutorialsController = controller;
  // The pointer argument only tells the compiler which step class to create. It is always null and
  // never read.
  auto add = [&]<class Step>(Step*, Type type) {
    auto* step = world.CreateObject(std::string(EnumName(type)), root)->AddComponent<Step>();
    step->stepType = type;
    step->tutorialsView = view;
    controller->tutorialSteps.emplace_back(step);
  };
  // The order of these calls is the order in tutorialSteps. Jump and skill share a class and
  // differ by stepType.
  add(static_cast<Tutorials::PlayerControl::MoveStep*>(nullptr), Type::joystick);
  add(static_cast<Tutorials::PlayerControl::ButtonStep*>(nullptr), Type::jump);
  add(static_cast<Tutorials::PlayerControl::ShootStep*>(nullptr), Type::shoot);
  add(static_cast<Tutorials::PlayerControl::ButtonStep*>(nullptr), Type::skill);
  root->SetActive(true);
}

}  // namespace Valdrin::Prefabs
