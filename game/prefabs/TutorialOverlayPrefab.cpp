/*
 * Lays a guided tour over a menu: a full-screen catcher, a dialog box, a finger and one copied
 * button for each step that has a real one. Each copy holds a Mirror that follows the real
 * button's children, and a press on it runs the step's action or is passed on to the real button.
 * The finished list goes to TutorialUI, which gets everything hidden. Creation order matters,
 * since later siblings cover earlier ones.
 */
#include "game/prefabs/TutorialOverlayPrefab.h"

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ui/menus/TutorialUI.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;

// Keeps a copy's labels, icons and their shown state as the menu's own button has them now (its
// price and icon change with the hero shown).
class Mirror : public engine::Behaviour {
 public:
  // In all three lists the menu's object comes first and its copy second. They are Refs because
  // either side can be destroyed while the overlay lives.
  std::vector<std::pair<engine::Ref<engine::Text>, engine::Ref<engine::Text>>> texts;
  std::vector<std::pair<engine::Ref<engine::Image>, engine::Ref<engine::Image>>> images;
  std::vector<std::pair<engine::Ref<GameObject>, engine::Ref<GameObject>>> nodes;

 protected:
  void LateUpdate() override {
    // The object's own flag is copied, not whether its parents are shown: a hidden parent is
    // mirrored by its own pair.
    for (auto& [from, to] : nodes)
      if (from && to) to->SetActive(from->activeSelf());
    for (auto& [from, to] : texts)
      if (from && to) {
        to->text = from->text;
        to->gameObject().SetActive(from->gameObject().activeSelf());
      }
    for (auto& [from, to] : images)
      if (from && to) {
        to->spriteId = from->spriteId;
        to->gameObject().SetActive(from->gameObject().activeSelf());
      }
  }
};

// Walks the tree depth first and makes one copy per child, registering each pair in `mirror`. Only
// styling that is taken once is set here; strings and sprite ids stay empty until Mirror's
// LateUpdate fills them.
void CopyChildren(const UiKit& kit, GameObject& from, GameObject& to, Mirror& mirror) {
  for (engine::Transform* child : from.transform().Children()) {
    GameObject& c = child->gameObject();
    auto* rect = c.GetComponent<engine::UiRect>();
    // A child without a rectangle gets position 0 and a size of 100 x 100.
    GameObject* copy = kit.Node(&to, c.name, rect ? rect->anchoredPosition : glm::vec2(0),
                                rect ? rect->sizeDelta : glm::vec2(100));
    if (rect) {
      // Node anchors to the parent's centre, so the real anchors and pivot are put back. A
      // stretched child would otherwise take its sizeDelta as its whole size.
      auto* r = copy->GetComponent<engine::UiRect>();
      r->anchorMin = rect->anchorMin;
      r->anchorMax = rect->anchorMax;
      r->pivot = rect->pivot;
    }
    mirror.nodes.emplace_back(&c, copy);
    // An object with both a text and an image is copied as text only.
    if (auto* text = c.GetComponent<engine::Text>()) {
      auto* t = copy->AddComponent<engine::Text>();
      t->fontSize = text->fontSize;
      t->color = text->color;
      t->alignment = text->alignment;
      t->outline = text->outline;
      t->outlineWidth = text->outlineWidth;
      t->wrap = text->wrap;
      mirror.texts.emplace_back(text, t);
    } else if (auto* image = c.GetComponent<engine::Image>()) {
      auto* i = copy->AddComponent<engine::Image>();
      i->color = image->color;
      i->cornerRadius = image->cornerRadius;
      // Icons take no pointer hits, which leaves presses to the image on the copy's root.
      i->raycastTarget = false;
      mirror.images.emplace_back(image, i);
    }
    CopyChildren(kit, c, *copy, mirror);
  }
}

// The overlay's copy of a menu button: its art and labels over the dark panel, ringed in gold.
engine::Button* CopyOf(const UiKit& kit, GameObject* overlay, engine::Button& real,
                       std::function<void()> action, size_t index) {
  auto* realRect = real.gameObject().GetComponent<engine::UiRect>();
  glm::vec2 size = realRect ? realRect->sizeDelta : glm::vec2(200, 120);
  // Anchored to the overlay's corner at 0, 0; the place of the real button travels separately as
  // the step's btnPos.
  GameObject* o = kit.Node(overlay, "Step" + std::to_string(index), {0, 0}, size, {0, 0});
  auto* image = o->AddComponent<engine::Image>();
  if (auto* realImage = real.gameObject().GetComponent<engine::Image>()) {
    image->spriteId = realImage->spriteId;
    image->color = realImage->color;
    image->cornerRadius = realImage->cornerRadius;
  }
  image->outline = engine::Color::Rgb(Style::kGold);
  image->outlineWidth = 6;
  // The Mirror tracks children only. The root's own sprite and colours are those read above, at
  // build time.
  CopyChildren(kit, real.gameObject(), *o, *o->AddComponent<Mirror>());
  auto* button = o->AddComponent<engine::Button>();
  if (action) {
    button->onClick.AddListener(std::move(action));
  } else {
    // The listener holds a Ref, so a press after the menu's button is gone does nothing.
    engine::Ref<engine::Button> target = &real;
    button->onClick.AddListener([target] {
      if (target) target->Press();
    });
  }
  return button;
}

}  // namespace

// Tests each child before its descendants, and a whole branch before the next sibling; `root`
// itself is not tested. An object with the right name but no Button doesn't end the search.
engine::Button* FindButton(GameObject& root, std::string_view name) {
  for (engine::Transform* child : root.transform().Children()) {
    GameObject& c = child->gameObject();
    if (c.name == name)
      if (auto* button = c.GetComponent<engine::Button>()) return button;
    if (auto* found = FindButton(c, name)) return found;
  }
  return nullptr;
}

UI::TutorialUI* BuildTutorialOverlay(const UiKit& kit, GameObject* menu,
                                     const std::vector<OverlayStep>& steps, std::string dialogEnd) {
  GameObject* root = kit.Fill(menu, "TutorialUI");
  auto* overlay = root->AddComponent<UI::TutorialUI>();
  // The darkening catches every press, so only the highlighted button can be pressed.
  auto* panel = kit.Fill(root, "Panel")->AddComponent<engine::Image>();
  // The panel starts with alpha 0, fully transparent, yet still lies over the menu.
  panel->color = engine::Color::Rgb(0x000000, 0);
  overlay->panel = panel;

  auto* box = kit.Panel(root, "Dialog", {0, 150}, {1100, 130});
  // Measured from the top centre instead of the middle, so the box's centre is 150 below the top
  // edge.
  box->gameObject().GetComponent<engine::UiRect>()->SetAnchors({0.5f, 0}, {0.5f, 0});
  box->outline = engine::Color::Rgb(Style::kGold);
  box->raycastTarget = false;
  auto* text = kit.Label(&box->gameObject(), "Text", "", {0, 0}, {1040, 110}, 38);
  text->wrap = true;
  overlay->dialogTxt = text;
  overlay->dialogEnd = std::move(dialogEnd);

  for (size_t i = 0; i < steps.size(); ++i) {
    // Steps whose button wasn't found are dropped, so FindButton's null can be passed straight in.
    // Names keep the original index: with the second of three missing, the copies are Step0 and
    // Step2, while listBtnStep has two entries.
    if (!steps[i].button) continue;
    UI::BtnToFinger step;
    step.btnStep = CopyOf(kit, root, *steps[i].button, steps[i].action, i);
    step.btnPos = steps[i].button->gameObject().GetComponent<engine::UiRect>();
    step.dialog = steps[i].dialog;
    step.btnStep->gameObject().SetActive(false);
    overlay->listBtnStep.push_back(std::move(step));
  }

  // Created after the copies so that the finger is drawn over them.
  GameObject* finger = kit.Node(root, "Finger", {0, 0}, {10, 10}, {0, 0});
  auto* hand = kit.Sprite(finger, "Hand", "tutorial.finger", {0, 0}, {110, 144});
  // With y down, a pivot of 1 is the bottom edge: the hand's lowest point sits on the node, and
  // moving the node moves the tip.
  hand->gameObject().GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
  overlay->finger = finger->GetComponent<engine::UiRect>();
  finger->SetActive(false);
  root->SetActive(false);
  return overlay;
}

}  // namespace Valdrin::Prefabs
