/*
 * Builds the common pieces of a code-made screen: positioned nodes, sprites, panels, labels,
 * buttons and the canvas root. Screen makes the root, and the other helpers hang children under
 * the parent they are given. Sprite, Panel, Label and TextButton all place themselves through
 * Node, so a change to its anchoring moves every one of them. The world owns the creation of the
 * objects; the helpers return plain pointers for further set-up.
 */
#include "game/services/ScreenLayout.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace ThirdPartySDK {

using engine::Color;
using engine::GameObject;

GameObject* ScreenLayout::Node(GameObject* parent, std::string name, glm::vec2 pos, glm::vec2 size,
                               glm::vec2 anchor) const {
  GameObject* o = world.CreateObject(std::move(name), parent);
  auto* rect = o->AddComponent<engine::UiRect>();
  // Both anchors are the same point, so the rect is pinned there and does not stretch with its
  // parent.
  rect->SetAnchors(anchor, anchor);
  rect->anchoredPosition = pos;
  rect->sizeDelta = size;
  return o;
}

GameObject* ScreenLayout::Fill(GameObject* parent, std::string name) const {
  GameObject* o = world.CreateObject(std::move(name), parent);
  o->AddComponent<engine::UiRect>()->Stretch();
  return o;
}

engine::Image* ScreenLayout::Sprite(GameObject* parent, std::string name, std::string spriteId,
                                    glm::vec2 pos, glm::vec2 size) const {
  auto* image = Node(parent, std::move(name), pos, size)->AddComponent<engine::Image>();
  image->spriteId = std::move(spriteId);
  // Sprites are decoration and must not catch the pointer in front of a control. Panel leaves this
  // setting at its default.
  image->raycastTarget = false;
  return image;
}

engine::Image* ScreenLayout::Panel(GameObject* parent, std::string name, glm::vec2 pos,
                                   glm::vec2 size) const {
  auto* image = Node(parent, std::move(name), pos, size)->AddComponent<engine::Image>();
  image->color = Color::Rgb(kPanel, 0.95f);
  image->cornerRadius = 24;
  image->outline = Color::Rgb(kInk);
  image->outlineWidth = 3;
  return image;
}

engine::Text* ScreenLayout::Label(GameObject* parent, std::string name, std::string text,
                                  glm::vec2 pos, glm::vec2 size, float fontSize,
                                  std::uint32_t rgb) const {
  auto* label = Node(parent, std::move(name), pos, size)->AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = Color::Rgb(rgb);
  label->outline = Color::Rgb(kInk);
  label->outlineWidth = 2;
  return label;
}

engine::Button* ScreenLayout::TextButton(GameObject* parent, std::string name, std::string text,
                                         glm::vec2 pos, bool primary, std::function<void()> onClick,
                                         glm::vec2 size) const {
  GameObject* o = Node(parent, std::move(name), pos, size);
  // The image shares the button's object, so the picture and the click handling cover the same
  // rect.
  o->AddComponent<engine::Image>()->spriteId =
      primary ? "ui.button.primary" : "ui.button.secondary";
  auto* button = o->AddComponent<engine::Button>();
  button->onClick.AddListener(std::move(onClick));
  // The caption is a child with the button's own size, centred on it by the zero offset, so a
  // custom size carries over to the text area.
  Label(o, "Label", std::move(text), {0, 0}, size, 40);
  return button;
}

// The root is created inactive so a screen can be filled before it appears. The caller has to call
// SetActive(true) on it when it is ready, as BuildLoadingScene does.
GameObject* ScreenLayout::Screen(std::string name, int sortOrder, float dim,
                                 bool keepAcrossScenes) const {
  GameObject* root = world.CreateObject(std::move(name), nullptr, false);
  if (keepAcrossScenes) world.DontDestroyOnLoad(root);
  root->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
  root->AddComponent<engine::CanvasGroup>();
  // Added before the root is returned, so the backdrop comes ahead of whatever the caller adds.
  // `dim` is passed as the opacity: the loading screen uses 1 for a solid backdrop.
  Fill(root, "Backdrop")->AddComponent<engine::Image>()->color = Color::Rgb(kNight, dim);
  return root;
}

}  // namespace ThirdPartySDK
