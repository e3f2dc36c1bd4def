/*
 * Creates the UI's basic pieces, each a new object with a rectangle and the game's style already
 * applied. The richer builders go through Node or Fill, so placement rules live in those two, and
 * callers adjust the returned component for anything special. The kit keeps only a reference to
 * the world; the objects belong to the scene.
 */
#include "game/prefabs/UiKit.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/ui/Window.h"
#include "game/ui/menus/ToggleSwitch.h"

namespace Valdrin::Prefabs {

using engine::Color;
using engine::GameObject;

// Both anchors are the same point, so `size` is the real size and doesn't follow the parent's. On
// a 1920 x 1080 parent with the default anchor, position 0, 330 lands at 960, 870.
GameObject* UiKit::Node(GameObject* parent, std::string name, glm::vec2 pos, glm::vec2 size,
                        glm::vec2 anchor) const {
  GameObject* o = world_.CreateObject(std::move(name), parent);
  auto* rect = o->AddComponent<engine::UiRect>();
  rect->SetAnchors(anchor, anchor);
  rect->anchoredPosition = pos;
  rect->sizeDelta = size;
  return o;
}

// Stretches with the parent, so unlike Node it takes no size or position.
GameObject* UiKit::Fill(GameObject* parent, std::string name) const {
  GameObject* o = world_.CreateObject(std::move(name), parent);
  o->AddComponent<engine::UiRect>()->Stretch();
  return o;
}

engine::Image* UiKit::Backdrop(GameObject* parent, std::string name, const Color& color) const {
  auto* image = Fill(parent, std::move(name))->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

engine::Image* UiKit::Panel(GameObject* parent, std::string name, glm::vec2 pos,
                            glm::vec2 size) const {
  auto* image = Node(parent, std::move(name), pos, size)->AddComponent<engine::Image>();
  image->color = Color::Rgb(Style::kPanel, Style::kPanelAlpha);
  image->cornerRadius = 24;
  image->outline = Color::Rgb(Style::kInk);
  image->outlineWidth = 3;
  return image;
}

engine::Image* UiKit::WindowBody(GameObject* window, glm::vec2 size) const {
  engine::Image* body = Panel(window, "Panel", {0, 0}, size);
  // Panel sets alpha to 0.85; the body overrides just that and keeps the rest of the style.
  body->color.a = 1;
  return body;
}

// Alignment and wrapping stay at the component's defaults; callers with long or left-aligned text
// set them afterwards.
engine::Text* UiKit::Label(GameObject* parent, std::string name, std::string text, glm::vec2 pos,
                           glm::vec2 size, float fontSize) const {
  auto* label = Node(parent, std::move(name), pos, size)->AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = Color::Rgb(Style::kText);
  label->outline = Color::Rgb(Style::kInk);
  label->outlineWidth = 2;
  return label;
}

engine::Image* UiKit::Sprite(GameObject* parent, std::string name, std::string spriteId,
                             glm::vec2 pos, glm::vec2 size) const {
  auto* image = Node(parent, std::move(name), pos, size)->AddComponent<engine::Image>();
  image->spriteId = std::move(spriteId);
  // Pictures let presses through to what is behind them. A picture that should block them must
  // have this turned on by its caller.
  image->raycastTarget = false;
  return image;
}

engine::Button* UiKit::TextButton(GameObject* parent, std::string name, std::string label,
                                  glm::vec2 pos, bool primary, std::function<void()> onClick,
                                  glm::vec2 size) const {
  GameObject* o = Node(parent, std::move(name), pos, size);
  auto* image = o->AddComponent<engine::Image>();
  image->spriteId = primary ? "ui.button.primary" : "ui.button.secondary";
  auto* button = o->AddComponent<engine::Button>();
  button->onClick.AddListener(std::move(onClick));
  // The label gets the button's full size at a fixed font size, so a longer text doesn't widen the
  // button.
  Label(o, "Label", std::move(label), {0, 0}, size, Style::kLabelSize);
  return primary ? MainAction(button) : button;
}

// Searches upwards from the button, so it must already be parented under an object with the Window
// component; otherwise nothing changes. A later call in the same window replaces the earlier
// choice, so the last primary button wins.
engine::Button* UiKit::MainAction(engine::Button* button) {
  if (auto* window = button->GetComponentInParent<Tessary::UI::Window>())
    window->firstSelected = button;
  return button;
}

// Square, with `size` for both sides. It isn't made the main action; a caller who wants that
// passes the result to MainAction.
engine::Button* UiKit::IconButton(GameObject* parent, std::string name, std::string spriteId,
                                  glm::vec2 pos, std::function<void()> onClick, float size) const {
  GameObject* o = Node(parent, std::move(name), pos, {size, size});
  o->AddComponent<engine::Image>()->spriteId = std::move(spriteId);
  auto* button = o->AddComponent<engine::Button>();
  button->onClick.AddListener(std::move(onClick));
  return button;
}

// Lays out a row from -320 to 320: the icon up to -216, the label from -190 to 110, the track from
// 140 to 300. The sprites placed here are the "on" ones, matching the starting state.
UI::ToggleSwitch* UiKit::Switch(GameObject* parent, std::string name, std::string iconSprite,
                                std::string label, glm::vec2 pos) const {
  GameObject* row = Node(parent, std::move(name), pos, {640, 110});
  // Copied, not moved, because `iconSprite` is needed again for the on and off ids below.
  auto* icon = Sprite(row, "Icon", iconSprite, {-260, 0}, {88, 88});
  Label(row, "Label", std::move(label), {-40, 0}, {300, 80})->alignment = engine::TextAlign::Left;
  GameObject* track = Node(row, "Switch", {220, 0}, {160, 80});
  auto* bg = track->AddComponent<engine::Image>();
  bg->spriteId = "ui.toggle.track.on";
  // The handle rests at +40 (on); off mirrors it to -40.
  auto* handle = Sprite(track, "Handle", "ui.toggle.knob.on", {40, 0}, {64, 64});
  auto* toggle = track->AddComponent<UI::ToggleSwitch>();
  toggle->targetGraphic = bg;
  toggle->switchToggle = handle->gameObject().GetComponent<engine::UiRect>();
  toggle->toggleImage = handle;
  toggle->iconImage = icon;
  toggle->bgImage = bg;
  toggle->onSprite = "ui.toggle.knob.on";
  toggle->offSprite = "ui.toggle.knob.off";
  toggle->onIconSprite = iconSprite;
  // The off icon's id is derived, so each icon used here needs a second sprite with the same id
  // plus ".off".
  toggle->offIconSprite = iconSprite + ".off";
  toggle->onBgSprite = "ui.toggle.track.on";
  toggle->offBgSprite = "ui.toggle.track.off";
  return toggle;
}

}  // namespace Valdrin::Prefabs
